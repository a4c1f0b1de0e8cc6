/*
 * Turns each expression of a list into its display text through a single DEB_ExprParser, which
 * writes into this object's buffer. set_exec_env must come before any text can be read. set_call
 * may come before or after it, because the index is kept and handed to each new evaluator.
 */
#include "debugger/deb_expr_eval.h"

#include <cstring>

#include "debugger/deb_exprparser.h"
#include "debugger/deb_display_text.h"

ExprEval::ExprEval() = default;

ExprEval::~ExprEval() = default;

void ExprEval::set_exec_env(ZQExec* exec, TableMgr* tables) {
    evaluator.reset();
    if (!exec || !tables) return;
    evaluator = std::make_unique<DEB_ExprParser>();
    // The evaluator writes each result into buffer, given the buffer's whole size.
    evaluator->init(exec, tables, buffer, sizeof buffer);
    evaluator->set_call(call);
}

void ExprEval::set_call(int index) {
    call = index;
    if (evaluator) evaluator->set_call(index);
}

EvalOutcome ExprEval::getText(char* out, int i, short size) {
    // With no room, nothing is written, not even the terminator.
    if (size <= 0) return ev_NONE;
    // Terminated first, so every ev_NONE and ev_NOT_PAUSED return leaves an empty text.
    out[0] = '\0';
    if (i < 0 || i >= ItemCount() || !evaluator) return ev_NONE;
    if (!evaluator->can_evaluate()) return ev_NOT_PAUSED;
    const int ok = evaluator->eval(line_of(i).c_str());
    const std::string shown =
        display_text(buffer, evaluator->was_cut(), static_cast<size_t>(size - 1));
    std::memcpy(out, shown.c_str(), shown.size() + 1);
    return ok ? ev_VALUE : ev_ERROR;
}

EvalOutcome ExprEval::getText(int i, std::string* text) {
    char out[kBufSize];
    const EvalOutcome outcome = getText(out, i, kBufSize);
    *text = out;
    return outcome;
}

int ExprEval::elementos(int i) {
    if (i < 0 || i >= ItemCount() || !evaluator || !evaluator->can_evaluate()) return -1;
    return evaluator->elementos(line_of(i).c_str());
}

std::string ExprEval::line_of(int i) const {
    // 254 characters plus the line break and the terminator fill the 256-byte work area exactly.
    return GetExpression(i).substr(0, kBufSize - 2) + '\n';
}
