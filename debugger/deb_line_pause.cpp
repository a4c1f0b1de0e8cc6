#include "debugger/deb_line_pause.h"

#include "lang/zqexec.h"

namespace {

// The marker that starts a statement's code; i_LINE_RET only restores the line after a call.
bool pauses_here(const INST& inst) {
    return inst.opcode == i_LINE || inst.opcode == i_LINE_BREAK;
}

// Pauses at the markers of the lines given, or at every marker when there are none.
class LinesPause : public LinePause {
  public:
    explicit LinesPause(const std::set<int>& lines) : lines(lines) {}
    bool pause_at(const ZQExec&, const INST& marker) override {
        return lines.empty() || lines.count(static_cast<int>(marker.op2));
    }

  private:
    const std::set<int>& lines;
};

}  // namespace

int run_to_line_pause(ZQExec* exec, const std::set<int>& lines) {
    const int s = exec->getState();
    if (s != st_STOPPED && s != st_PAUSED) return s;
    if (!exec->getTopPtr() || !exec->getPC()) return s;
    LinesPause hook(lines);
    exec->set_line_pause(&hook, true);
    exec->run_from_pc();
    exec->set_line_pause(nullptr, false);
    return exec->getState();
}

bool line_has_code(const ZQCode& code, int line) {
    for (int i = 0; i < code.nextAddr(); ++i) {
        const INST* inst = code.getInst(i);
        if (pauses_here(*inst) && static_cast<int>(inst->op2) == line) return true;
    }
    return false;
}
