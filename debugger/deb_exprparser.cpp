// The grammar of debug expressions: the compiler's expressions without calls and composite
// literals, evaluated as they are read.
#include "debugger/deb_exprparser.h"

#include <algorithm>
#include <string>

#include "compiler/tablemgr.h"
#include "debugger/deb_call_stack.h"
#include "debugger/deb_zqexec.h"
#include "lang/fpu.h"

namespace {

// Deeper nesting than a readable expression has; it bounds the recursion.
constexpr int kMaxNesting = 200;

// Error texts written as the result: kNoDisponible when a value cannot be read, kNoAplicable when
// an operator or selector meets the wrong kind of value.
const char* const kNoDisponible = "<no disponible>";
const char* const kNoAplicable = "<no aplicable>";
const char* const kUnexpected = "**tipo basico inesperado**";

// The tag of a simple type, or 0 for a structured one.
int simple_code(TipoDato* t) {
    auto* s = dynamic_cast<TDSimple*>(t);
    return s ? s->getTipoSimple() : 0;
}

}  // namespace

DEB_ExprParser::DEB_ExprParser() = default;

DEB_ExprParser::~DEB_ExprParser() {
    // terminate makes the companion drop its reference to the debugged machine before it is
    // destroyed.
    terminate();
}

void DEB_ExprParser::init(ZQExec* debugged, TableMgr* table, char* buffer, unsigned bytes) {
    // init may be repeated; any previous companion is released first.
    terminate();
    tables = table;
    result = buffer;
    size = buffer ? bytes : 0;
    length = 0;
    // With no machine or no table there is no companion, so can_evaluate is false and eval gives
    // kNoDisponible.
    if (!debugged || !table) return;
    cx = std::make_unique<DEB_ZQExec>();
    cx->init(debugged);
}

void DEB_ExprParser::terminate() {
    if (!cx) return;
    cx->anular_ref_objeto_depurado();
    cx.reset();
}

bool DEB_ExprParser::can_evaluate() const {
    return cx && cx->target_paused();
}

void DEB_ExprParser::raiseError(int, int, const char*, const char*, const char*, ...) {
    // Scanner errors only set the flag; the next abort then writes "error de sintaxis" in place of
    // its own text.
    syntax_error = true;
}

int DEB_ExprParser::eval(const char* text) {
    // The result, the flag and the depth are reset, so nothing from the previous evaluation
    // remains.
    setResult("", s_NADA);
    syntax_error = false;
    nesting = 0;
    if (!can_evaluate()) {
        abort(kNoDisponible);
        return 0;
    }
    // The program's own rounding, so an expression computes what the program would.
    const FpuRounding up(FPU_RC_UP);
    // The abort reason is cleared before anything runs, because checked treats any other reason as
    // a failure of this evaluation.
    cx->setAbortReason(ar_NONE);
    cx->refreshRunningEnv();
    int type = kFailed;
    // The selected call is entered first, so the routine that is looked up is that call's; an
    // index past the chain or an unknown routine gives kNoDisponible.
    proc_index = enter_call() ? locate_proc(cx->getRoutine()) : -1;
    if (proc_index < 0) {
        abort(kNoDisponible);
    } else {
        set(text ? text : "");
        skip();
        type = expresion();
        // A syntax error reported by the scanner still fails an expression the grammar accepted.
        if (type != kFailed && syntax_error) type = abort("");
        if (type != kFailed && tokenKind != tk_EOLN && tokenKind != tk_EOF)
            type = abort("se espera fin de linea");
        if (type > 0) addOneResultValue(cx->getTopPtr());
    }
    // The companion's stack is released on success and on failure alike.
    cx->liberar_pila();
    return type != kFailed;
}

int DEB_ExprParser::elementos(const char* text) {
    // counting makes expr_convertir_a_cadena count elements instead of writing the value. counted
    // stays -1 unless a structured array sets it, and any failure resets it.
    counting = true;
    counted = -1;
    if (eval(text) == 0) counted = -1;
    counting = false;
    return counted;
}

void DEB_ExprParser::skip() {
    nextToken();
    // The flag turns the token into tk_ERROR, which no grammar rule accepts.
    if (syntax_error) tokenKind = tk_ERROR;
}

bool DEB_ExprParser::enter_call() {
    // Call 0 is the machine's current state, used without walking the stack.
    if (call == 0) return true;
    const std::vector<DEB_Call> calls = llamadas_activas(cx->debugged(), tables);
    if (calls.empty() || call >= static_cast<int>(calls.size())) return false;
    // Indexes count from the innermost call, so 1 is the caller of the paused routine.
    const DEB_Call& c = call == kOutermost ? calls.back() : calls[static_cast<size_t>(call)];
    // The companion takes that call's frame, routine and line, so reads of locals see that frame.
    cx->setFP(c.fp);
    cx->setRoutine(c.routine);
    cx->setLine(c.line);
    return true;
}

int DEB_ExprParser::locate_proc(int routine_address) const {
    for (int i = tables->getProcCount() - 1; i >= 0; --i) {
        const ProcInfo* p = tables->procAt(i);
        if (p->is_local_zq() && p->address() == routine_address) return i;
    }
    return -1;
}

BaseSimb* DEB_ExprParser::find_ident(const char* name) {
    // The current procedure is switched to the call's routine for the lookup, then restored so the
    // tables are left as they were found.
    ProcInfo* const saved = tables->curProc();
    tables->setCurProc(tables->procAt(proc_index));
    BaseSimb* s = tables->find(name, ss_ALL);
    tables->setCurProc(saved);
    return s;
}

int DEB_ExprParser::binary(int left, int (DEB_ExprParser::*operand)(), i_set op,
                           TipoSimple required) {
    skip();
    // The operator is skipped before the check, so the right side starts at its first token.
    // Example: 3 + "a" fails because the right side is s_STR, not s_NUM.
    if (left != required) return abort(kNoAplicable);
    const int right = (this->*operand)();
    if (right == kFailed) return kFailed;
    if (right != required) return abort(kNoAplicable);
    // The operator works on the two values on the stack. The result has the required type, and
    // expr_rel replaces that with s_BOOL.
    return exec(op) == kFailed ? kFailed : required;
}

int DEB_ExprParser::expresion() {
    int t = expr_and();
    while (t != kFailed && tokenKind == tk_OR)
        t = binary(t, &DEB_ExprParser::expr_and, i_OR, s_BOOL);
    return t;
}

// Both sides are always evaluated, whichever form the operator is written in.
int DEB_ExprParser::expr_and() {
    int t = expr_rel();
    while (t != kFailed && tokenKind == tk_AND)
        t = binary(t, &DEB_ExprParser::expr_rel, i_AND, s_BOOL);
    return t;
}

int DEB_ExprParser::expr_rel() {
    const int t = expr_simple();
    i_set op;
    switch (tokenKind) {
        case tk_EQ:
            op = i_EQ;
            break;
        case tk_GT:
            op = i_GT;
            break;
        case tk_GE:
            op = i_GE;
            break;
        case tk_LT:
            op = i_LT;
            break;
        case tk_LE:
            op = i_LE;
            break;
        case tk_NE:
            op = i_NE;
            break;
        default:
            return t;
    }
    // Comparisons do not chain. In a < b < c, the second < is left over, and eval ends with "se
    // espera fin de linea".
    if (t == kFailed) return t;
    // Structured values cannot be compared; the operator is skipped first, so this is the error
    // reported.
    if (t == kStructured) {
        skip();
        return abort(kNoAplicable);
    }
    // The required type is the left side's, so numbers, strings and booleans compare only with
    // their own kind.
    const int type = binary(t, &DEB_ExprParser::expr_simple, op, static_cast<TipoSimple>(t));
    return type == kFailed ? kFailed : s_BOOL;
}

int DEB_ExprParser::expr_simple() {
    int t = expr_termino();
    while (t != kFailed && (tokenKind == tk_PLUS || tokenKind == tk_MINUS)) {
        const bool plus = tokenKind == tk_PLUS;
        // + on two strings concatenates. - on a string fails, since the required type there is
        // s_NUM.
        const bool strings = plus && t == s_STR;
        t = binary(t, &DEB_ExprParser::expr_termino,
                   strings ? i_CONCAT
                   : plus  ? i_ADD
                           : i_SUB,
                   strings ? s_STR : s_NUM);
    }
    return t;
}

int DEB_ExprParser::expr_termino() {
    int t = expr_factor();
    while (t != kFailed &&
           (tokenKind == tk_STAR || tokenKind == tk_DIV || tokenKind == tk_PERCENT)) {
        const i_set op = tokenKind == tk_STAR ? i_MUL : tokenKind == tk_DIV ? i_DIV : i_MOD;
        t = binary(t, &DEB_ExprParser::expr_factor, op, s_NUM);
    }
    return t;
}

int DEB_ExprParser::expr_factor() {
    // Depth raises the count on every entry and lowers it on every exit, early returns included.
    // Every parenthesis, sign or power passes through here, which bounds the recursion.
    struct Depth {
        int& n;
        explicit Depth(int& n) : n(++n) {}
        ~Depth() { --n; }
    } depth(nesting);
    if (nesting > kMaxNesting) return abort("expresion demasiado anidada");
    int t = kFailed;
    switch (tokenKind) {
        case tk_NUMCONST:
        case tk_STRCONST: {
            const TipoSimple ts = tokenKind == tk_NUMCONST ? s_NUM : s_STR;
            const std::string text = getTokenString();
            skip();
            // The constant is built from its token text; checked catches a failed push.
            cx->push_const(ts, text.c_str());
            if (checked() == kFailed) return kFailed;
            t = ts;
            break;
        }
        case tk_LPAREN:
            skip();
            t = expresion();
            if (t == kFailed) return t;
            if (tokenKind != tk_RPAREN) return abort("se espera )");
            skip();
            break;
        case tk_MINUS:
        case tk_PLUS: {
            const bool minus = tokenKind == tk_MINUS;
            skip();
            t = expr_factor();
            if (t == kFailed) return t;
            if (t != s_NUM) return abort(kNoAplicable);
            // A sign applies to a whole factor, power included, so -2^2 gives -4; returning here
            // skips the power check below, whose caret was already consumed.
            return minus ? (exec(i_NEG) == kFailed ? kFailed : t) : t;
        }
        case tk_NOT:
            skip();
            // no takes a comparison, so no a = b negates a = b.
            t = expr_rel();
            if (t == kFailed) return t;
            if (t != s_BOOL) return abort("expresion debe ser booleana");
            return exec(i_NOT) == kFailed ? kFailed : t;
        case tk_IDENT:
            t = expr_factor_ident();
            break;
        default:
            return abort("se espera factor");
    }
    // The right side is another factor, so 2^3^2 groups as 2^(3^2) = 512.
    if (t == kFailed || tokenKind != tk_CARET) return t;
    skip();
    if (t != s_NUM) return abort(kNoAplicable);
    const int right = expr_factor();
    if (right == kFailed) return right;
    if (right != s_NUM) return abort(kNoAplicable);
    return exec(i_POW) == kFailed ? kFailed : s_NUM;
}

int DEB_ExprParser::expr_factor_ident() {
    BaseSimb* s = find_ident(std::string(getTokenString()).c_str());
    if (!s) return abort(kNoDisponible);
    // Names that are not variables, such as named constants, are not applicable.
    if (s->tipo() != to_VAR) return abort(kNoAplicable);
    auto* v = static_cast<Var*>(s);
    TipoDato* t = v->getType();
    if (!t) return abort(kNoDisponible);
    // The token is consumed only after the lookup, because getTokenString still held the name
    // then.
    skip();
    const int code = simple_code(t);
    if (tokenKind != tk_LBRACKET && tokenKind != tk_DOT) {
        // A structured variable with no selector is written whole, starting from its address.
        if (code == 0) {
            if (!cx->push_addr(v)) return abort(kNoDisponible);
            if (checked() == kFailed) return kFailed;
            return expr_convertir_a_cadena(t);
        }
        if (!cx->push_var(v)) return abort(kNoDisponible);
        return loaded(code);
    }
    // A string variable takes [ as a character index; a . after it fails in expr_selector_cadena.
    if (code == s_STR) {
        if (!cx->push_var(v)) return abort(kNoDisponible);
        if (loaded(s_STR) == kFailed) return kFailed;
        return expr_selector_cadena();
    }
    return expr_selector(v);
}

int DEB_ExprParser::expr_selector(Var* v) {
    // Only the address moves through the selectors; the value is read once, at the end, with
    // i_LD_INDIRECT.
    if (!cx->push_addr(v)) return abort(kNoDisponible);
    if (checked() == kFailed) return kFailed;
    TipoDato* t = v->getType();
    while (tokenKind == tk_LBRACKET || tokenKind == tk_DOT) {
        int step;
        if (auto* a = dynamic_cast<TDArray*>(t)) {
            step = expr_selector_array(a, &t);
        } else if (auto* r = dynamic_cast<TDRec*>(t)) {
            step = expr_selector_registro(r, &t);
        } else if (simple_code(t) == s_STR) {
            cx->exec(i_LD_INDIRECT, 0, 1);
            if (loaded(s_STR) == kFailed) return kFailed;
            return expr_selector_cadena();
        } else if (simple_code(t) != 0) {
            return abort(kNoDisponible);
        } else {
            return abort("**estructura desconocida**");
        }
        if (step == kFailed) return kFailed;
    }
    const int code = simple_code(t);
    // When the selectors end on a structured part, that part is written whole.
    if (code == 0) return expr_convertir_a_cadena(t);
    cx->exec(i_LD_INDIRECT, 0, 1);
    return loaded(code);
}

// One bracket group: a[i] or, for the dimensions of a matriz, a[i, j].
int DEB_ExprParser::expr_selector_array(TDArray* a, TipoDato** current) {
    if (tokenKind != tk_LBRACKET) return abort("se espera [");
    // The comma continues into the element type when that is itself an array, so a[i, j] reads as
    // a[i][j]; a comma past the last array level fails at the null check.
    do {
        skip();
        if (!a) return abort(kNoDisponible);
        const int index = expr_simple();
        if (index == kFailed) return kFailed;
        if (index != s_NUM) return abort(kNoDisponible);
        TipoDato* elements = a->getElementsType();
        if (!elements) return abort("**estructura desconocida**");
        if (exec(i_INDEX, 0, static_cast<unsigned>(elements->getSize())) == kFailed) return kFailed;
        *current = elements;
        a = dynamic_cast<TDArray*>(elements);
    } while (tokenKind == tk_COMMA);
    if (tokenKind != tk_RBRACKET) return abort("se espera ]");
    skip();
    return 0;
}

int DEB_ExprParser::expr_selector_registro(TDRec* r, TipoDato** current) {
    if (tokenKind != tk_DOT) return abort("se espera .");
    skip();
    if (tokenKind != tk_IDENT) return abort("se espera identificador");
    const std::string name = getTokenString();
    // A field's offset is the sum of the sizes of the fields before it. Example: with x of size 1
    // and y of size 2, z is at offset 3; the first field needs no addition.
    int offset = 0;
    for (int i = 0; i < r->fieldCount(); ++i) {
        Var* f = r->findField(i);
        if (name == f->getName()) {
            if (offset > 0 && (exec(i_LD_INT, offset) == kFailed || exec(i_ADDR_ADD) == kFailed))
                return kFailed;
            skip();
            *current = f->getType();
            return 0;
        }
        offset += f->getType()->getSize();
    }
    // No field has that name.
    return abort(kNoDisponible);
}

// The string on top, indexed: the character as a string, empty when out of range.
int DEB_ExprParser::expr_selector_cadena() {
    if (tokenKind != tk_LBRACKET) return abort(kNoDisponible);
    skip();
    const int index = expresion();
    if (index == kFailed) return kFailed;
    if (index != s_NUM) return abort(kNoAplicable);
    if (tokenKind != tk_RBRACKET) return abort("se espara ']'");
    skip();
    // The 1 pushed is the length given to the substring function, so a single character is taken.
    if (exec(i_LD_NUM, 1) == kFailed || exec_stdf(sf_SUBSTR) == kFailed) return kFailed;
    return s_STR;
}

// The structured value whose address is on top, written whole.
int DEB_ExprParser::expr_convertir_a_cadena(TipoDato* t) {
    if (counting) {
        const ZQVal* v = cx->getTopPtr()->addr;
        auto* a = dynamic_cast<TDArray*>(t);
        TipoDato* elements = a ? a->getElementsType() : nullptr;
        if (elements && v->tipo == s_CLUSTER)
            counted = v->cluster ? v->cluster->get_size() / std::max(elements->getSize(), 1) : 0;
        return kStructured;
    }
    addResultVar(t, cx->getTopPtr()->addr);
    return kStructured;
}

// A value read from the program has the tag of its declared type, or it is not the
// variable's value (cells of a call in progress, before the later globals exist) and no
// operation may treat it as one.
int DEB_ExprParser::loaded(int code) {
    if (checked() == kFailed) return kFailed;
    return cx->getTopPtr()->tipo == code ? code : abort(kUnexpected);
}

// Every operation goes through checked, so the first abort reason stops the parse with the
// machine's own description.
int DEB_ExprParser::exec(i_set op, int op1, unsigned op2) {
    cx->exec(op, op1, op2);
    return checked();
}

int DEB_ExprParser::exec_stdf(STDF_ID id) {
    return exec(i_CALL_STDF, id, 0);
}

int DEB_ExprParser::checked() {
    if (cx->getAbortReason() == ar_NONE) return 0;
    setErrorDescrip();
    return kFailed;
}

int DEB_ExprParser::abort(const char* text) {
    // A pending syntax error replaces the specific text.
    setResult(syntax_error ? "error de sintaxis" : text, s_NADA);
    return kFailed;
}

void DEB_ExprParser::setErrorDescrip() {
    const auto code = static_cast<abort_reason>(cx->getAbortReason());
    // No instruction records code 22; the companion uses it for its own impossibility.
    const char* text = code == ar_NOT_ZQX ? "Error interno del depurador. (push_var): sz > 1"
                                          : get_abort_descrip(code);
    setResult(text ? text : "", s_NADA);
}
