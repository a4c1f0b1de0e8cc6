// The display texts of a list of expressions against a paused program. The watch panel, the
// expression window and zq's trace are each a list of expressions over this one path, so
// they show the same text for the same expression at the same pause.
#pragma once

#include <memory>
#include <string>

class DEB_ExprParser;
class TableMgr;
class ZQExec;

// What getText found.
enum EvalOutcome {
    ev_ERROR = 0,       // the text is an error text of the evaluator
    ev_VALUE = 1,       // the text is the value
    ev_NONE = 2,        // no program attached, or no such expression: the text is empty
    ev_NOT_PAUSED = 3,  // the program runs or has ended: nothing was read, the text is empty
};

class ExprEval {
  public:
    // The evaluator's work area: an expression is cut to it, and so is its result.
    static constexpr int kBufSize = 256;

    ExprEval();
    ExprEval(const ExprEval&) = delete;
    ExprEval& operator=(const ExprEval&) = delete;
    virtual ~ExprEval();

    // The text of expression i, in the language's Latin-1.
    virtual std::string GetExpression(int i) const = 0;
    virtual int ItemCount() const = 0;

    // Replaces the evaluator; with a null machine or table none is left, and every text
    // is empty until the next call.
    void set_exec_env(ZQExec* exec, TableMgr* tables);
    bool has_evaluator() const { return evaluator != nullptr; }
    // The active call expressions are evaluated in (DEB_ExprParser::set_call), kept across
    // evaluators.
    void set_call(int index);
    // The display text of expression i in out (size bytes, always terminated when size is
    // above 0): the value or the error text on one line, with tab, carriage return and line
    // break written as \t, \r and \n. Reads the program only while it is paused.
    EvalOutcome getText(char* out, int i, short size);
    EvalOutcome getText(int i, std::string* text);
    // The number of elements of the array expression i names (DEB_ExprParser::elementos); -1
    // when it names none or the program is not paused.
    int elementos(int i);

  private:
    // Expression i as the evaluator reads it: cut to the work area, ended by a line break.
    std::string line_of(int i) const;

    std::unique_ptr<DEB_ExprParser> evaluator;
    char buffer[kBufSize] = {};
    int call = 0;
};
