// Evaluates an expression written in ZQ against a paused program: the expression is parsed
// with the language's scanner and each operation runs at once on a companion machine that
// works on the paused program's stack. The result, a value or an error text, is written into
// a buffer the caller owns.
#pragma once

#include <memory>

#include "compiler/zqscanner.h"
#include "lang/stdf_id.h"
#include "lang/zqcode.h"
#include "lang/zqval.h"

class DEB_ZQExec;
class TableMgr;
class TipoDato;
class TDArray;
class TDRec;
class Var;
class BaseSimb;
class ZQExec;

class DEB_ExprParser : public ZQScanner {
  public:
    DEB_ExprParser();
    ~DEB_ExprParser() override;

    // The buffer must outlive the evaluator; nothing is ever written beyond size bytes.
    void init(ZQExec* debugged, TableMgr* tables, char* buffer, unsigned size);
    // 1 when a value was produced, 0 for an error text; the buffer holds the text either
    // way. The text ends at a line break or at its end. Nothing is read from a machine that
    // is not paused ("<no disponible>"), and its stack is left exactly as it was.
    int eval(const char* text);
    void terminate();
    // Whether the debugged machine is paused, the one state in which it may be read.
    bool can_evaluate() const;
    // Whether the last text did not fit the buffer and lost its end.
    bool was_cut() const { return cut; }
    // The active call evaluations read: 0 the paused one, 1 its caller and so on, kOutermost
    // the main program's. A call the paused program does not have gives "<no disponible>".
    static constexpr int kOutermost = -1;
    void set_call(int index) { call = index; }
    // The number of elements of the array an expression names (its first dimension), 0 for
    // one without storage, -1 when the expression is not an array of the paused program.
    int elementos(const char* text);
    int selected_call() const { return call; }

    int lineNumber() override { return 0; }
    int getNextLine(char*, int) override { return 0; }
    // Every scanner error reads "error de sintaxis".
    void raiseError(int line, int col, const char* topic, const char* sourceLine,
                    const char* format, ...) override __attribute__((format(printf, 6, 7)));

  private:
    // Expression types: a structured value already written as text, or a simple tag.
    static constexpr int kStructured = 0;
    static constexpr int kFailed = -1;

    int locate_proc(int routine_address) const;
    // Points the companion at the selected call's frame; false when there is no such call.
    bool enter_call();
    BaseSimb* find_ident(const char* name);
    int expresion();
    int expr_and();
    int expr_rel();
    int expr_simple();
    int expr_termino();
    int expr_factor();
    int expr_factor_ident();
    int expr_selector(Var* v);
    int expr_selector_array(TDArray* a, TipoDato** current);
    int expr_selector_registro(TDRec* r, TipoDato** current);
    int expr_selector_cadena();
    int expr_convertir_a_cadena(TipoDato* t);
    // A binary operator of one level: both operands of the type the level asks for.
    int binary(int left, int (DEB_ExprParser::*operand)(), i_set op, TipoSimple required);

    void addResultVar(TipoDato* t, const ZQVal* v);
    void addOneResultValue(const ZQVal* v);
    void append(const char* text, size_t n);
    void append(const char* text);
    void setResult(const char* text, TipoSimple ts);
    int abort(const char* text);
    int exec(i_set op, int op1 = 0, unsigned op2 = 0);
    int exec_stdf(STDF_ID id);
    // kFailed, with the description in the buffer, once the companion recorded an abort.
    int checked();
    int loaded(int code);
    void setErrorDescrip();
    bool full() const { return length + 1 >= size; }

    void skip();

    TableMgr* tables = nullptr;
    int proc_index = -1;  // the paused routine in the table's routine list
    std::unique_ptr<DEB_ZQExec> cx;
    char* result = nullptr;
    unsigned size = 0;
    unsigned length = 0;
    bool cut = false;
    bool syntax_error = false;
    int nesting = 0;
    int call = 0;
    // Set while elementos asks: a structure is counted instead of written.
    bool counting = false;
    int counted = -1;
};
