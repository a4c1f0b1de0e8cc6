#include "debugger/deb_line_pause.h"

#include "lang/zqexec.h"

namespace {

// The marker that starts a statement's code; i_LINE_RET only restores the line after a call.
bool pauses_here(const INST& inst) {
    return inst.opcode == i_LINE || inst.opcode == i_LINE_BREAK;
}

}  // namespace

int run_to_line_pause(ZQExec* exec, const std::set<int>& lines) {
    const int s = exec->getState();
    if (s != st_STOPPED && s != st_PAUSED) return s;
    if (!exec->getTopPtr() || !exec->getPC()) return s;
    exec->setState(st_RUNNING);
    // Only a start checks the margin: a resume adds no check that the plain run does not make.
    if (s == st_STOPPED && !exec->chkstk(0)) return exec->getState();
    while (exec->getState() == st_RUNNING) {
        const INST* pc = exec->getPC();
        if (pauses_here(*pc) && (lines.empty() || lines.count(static_cast<int>(pc->op2))))
            exec->setState(st_PAUSED);
        exec->execOneInst();
    }
    return exec->getState();
}

bool line_has_code(const ZQCode& code, int line) {
    for (int i = 0; i < code.nextAddr(); ++i) {
        const INST* inst = code.getInst(i);
        if (pauses_here(*inst) && static_cast<int>(inst->op2) == line) return true;
    }
    return false;
}
