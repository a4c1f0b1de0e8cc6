/*
 * Reads the chain of active calls from a paused machine's stack, and gives the texts the debugger
 * shows for a call: its routine's name, its variables and their types. llamadas_activas starts
 * from the machine's current frame, routine and line. It looks up each routine with rutina_en and
 * follows the frame links down until a cell does not look as a call writes it. nombre_rutina,
 * variables_de and texto_tipo then turn each found routine into display text.
 */
#include "debugger/deb_call_stack.h"

#include "compiler/tablemgr.h"
#include "lang/zqexec.h"

const ProcInfo* rutina_en(const TableMgr* tables, int address) {
    // The search runs from the last table entry down, so when two entries share an address the
    // later one is taken; only entries whose is_local_zq holds can match.
    for (int i = tables->getProcCount() - 1; i >= 0; --i) {
        const ProcInfo* p = tables->procAt(i);
        if (p->is_local_zq() && p->address() == address) return p;
    }
    return nullptr;
}

// A frame holds its caller's frame link at fp and the address of the call below it; the
// call's next instruction is the caller's line marker, which tells its routine and line.
std::vector<DEB_Call> llamadas_activas(const ZQExec* exec, const TableMgr* tables) {
    std::vector<DEB_Call> calls;
    const ZQVal* base = exec ? exec->getInternalStackPtr() : nullptr;
    if (!base || !tables || exec->getState() != st_PAUSED || !exec->getTopPtr()) return calls;
    // A frame at or below this cell belongs to the main program, so the walk pushes it and stops
    // there.
    const int main_fp = exec->getConstantsSize();
    const int top = static_cast<int>(exec->getTopPtr() - base);
    DEB_Call call{exec->getFP(), exec->getRoutine(), exec->getLine(), nullptr};
    while (true) {
        call.proc = rutina_en(tables, call.routine);
        calls.push_back(call);
        const int fp = call.fp;
        // These checks guard the two reads below: fp must lie inside the live stack and above the
        // main frame, and both its cell and the one below must hold numbers.
        if (fp <= main_fp || fp > top || base[fp].tipo != s_NUM || base[fp - 1].tipo != s_NUM)
            break;
        const int link = base[fp].raw;
        const int from = base[fp - 1].raw;
        const INST* marker =
            from >= 0 && from + 1 < exec->nextAddr() ? exec->getInst(from + 1) : nullptr;
        // The caller's frame must lie strictly below this one, so each step moves down and the
        // walk ends. Example: a frame at 40 holding link 25 and return address 100, whose
        // instruction 101 is i_LINE_RET, yields the caller frame 25 with that marker's routine and
        // line.
        if (link < main_fp || link >= fp || !marker || marker->opcode != i_LINE_RET) break;
        call = DEB_Call{link, marker->op1, static_cast<int>(marker->op2), nullptr};
    }
    return calls;
}

std::string nombre_rutina(const DEB_Call& call) {
    if (!call.proc) return "?";
    if (call.proc->is_main() && call.proc->nameView().starts_with('$')) return "principal";
    return call.proc->getName();
}

std::vector<const Var*> variables_de(const ProcInfo* proc) {
    std::vector<const Var*> vars;
    if (!proc) return vars;
    for (int i = 0; i < proc->getSymbCount(); ++i) {
        const BaseSimb* s = proc->paramAt(i);
        if (s->tipo() != to_VAR) continue;
        const auto* v = static_cast<const Var*>(s);
        // Named constants and variables without a type are skipped.
        if (v->getTipoVida() != tv_CONST && v->getType()) vars.push_back(v);
    }
    return vars;
}

std::string texto_tipo(TipoDato* type) {
    if (!type) return "";
    if (!type->is_anonymous()) return type->getName();
    if (auto* a = dynamic_cast<TDArray*>(type)) {
        std::string dims;
        TipoDato* t = a;
        int count = 0;
        // The dimensions of a matriz are arrays nested in one declaration.
        for (auto* d = a; d && (count == 0 || d->is_anonymous()) && count < 2;
             d = dynamic_cast<TDArray*>(d->getElementsType())) {
            dims += (count ? ", " : "") +
                    (d->isOpen() ? std::string("*") : std::to_string(d->getDim()));
            t = d->getElementsType();
            ++count;
        }
        return (count == 2 ? "matriz [" : "vector [") + dims + "] " + texto_tipo(t);
    }
    if (dynamic_cast<TDRec*>(type)) return "registro";
    return type->getName();
}
