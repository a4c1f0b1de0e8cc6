#include "debugger/deb_line_pause.h"

#include "lang/zqexec.h"

int run_to_line_pause(ZQExec* exec, const std::set<int>& lines) {
    const int s = exec->getState();
    if (s != st_STOPPED && s != st_PAUSED) return s;
    if (!exec->getTopPtr() || !exec->getPC()) return s;
    exec->setState(st_RUNNING);
    if (!exec->chkstk(0)) return exec->getState();
    while (exec->getState() == st_RUNNING) {
        const INST* pc = exec->getPC();
        if ((pc->opcode == i_LINE || pc->opcode == i_LINE_BREAK) &&
            (lines.empty() || lines.count(static_cast<int>(pc->op2))))
            exec->setState(st_PAUSED);
        exec->execOneInst();
    }
    return exec->getState();
}
