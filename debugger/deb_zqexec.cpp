/*
 * Runs single instructions for the debugger on a paused program's stack. init puts a halt after a
 * one-instruction slot, and refreshRunningEnv copies the paused machine's registers and stack
 * bounds. Then exec, push_const, push_var and push_addr each place one step in code[0] and run it,
 * so temporaries pile up above the paused top. liberar_pila pops them back to that top, and
 * anular_ref_objeto_depurado drops the borrowed stack. Once an abort reason is recorded, every
 * step does nothing, so the first failure is the one that stays.
 */
#include "debugger/deb_zqexec.h"

#include <cassert>

#include "compiler/simbolos.h"
#include "lang/zqval.h"

namespace {

// Room a literal asks for, beyond the machine's own margin.
constexpr unsigned kLiteralRoom = 10;

}  // namespace

DEB_ZQExec::DEB_ZQExec() : ZQExec(2) {}

DEB_ZQExec::~DEB_ZQExec() {
    anular_ref_objeto_depurado();
}

void DEB_ZQExec::init(ZQExec* debugged) {
    target = debugged;
    // exec only ever rewrites code[0]; code[1] stays a halt behind it.
    code[1] = INST{i_HALT, 0, 0};
    code_start = code;
}

bool DEB_ZQExec::target_paused() const {
    return target && target->getState() == st_PAUSED && target->getTopPtr() &&
           target->getInternalStackPtr();
}

void DEB_ZQExec::refreshRunningEnv() {
    // The paused stack's base becomes this machine's base, so FP and GB offsets index the paused
    // program's cells directly.
    base = target->getInternalStackPtr();
    top = target->getTopPtr();
    stack_size = target->getStackSize();
    constants_size = target->getConstantsSize();
    setFP(target->getFP());
    setGB(target->getGB());
    setLine(target->getLine());
    setRoutine(target->getRoutine());
}

void DEB_ZQExec::exec(i_set op, int op1, unsigned op2) {
    if (getAbortReason() != ar_NONE) return;
    code[0] = INST{op, op1, op2};
    setPC(code);
    execOneInst();
}

void DEB_ZQExec::push_const(TipoSimple ts, const char* text) {
    if (getAbortReason() != ar_NONE) return;
    // The literal's room plus the margin of 100 is checked first; a shortage aborts with
    // ar_STACK_OVERFLOW before anything is pushed.
    if (!has_room(static_cast<int>(kLiteralRoom) + 100)) return abort(ar_STACK_OVERFLOW);
    if (ts == s_NUM) {
        const long double x = str2num(text);
        return push_num(&x);
    }
    if (ts == s_STR) return push_str(text);
    abort(ar_UNKNOWN_TYPE);
}

// Computes a variable's cell range on the paused stack. Example: FP 40, address 3, size 1 gives
// first and last 43, which counts as allocated only when the paused top is at least 43 cells above
// base.
bool DEB_ZQExec::allocated(const Var* v, int size) const {
    long first = 0;
    switch (v->getAddrScope()) {
        case as_GLOBAL:
            if (v->getTipoVida() == tv_CONST)
                return v->address() >= 0 && v->address() < constants_size;
            first = getGB() + v->address();
            break;
        default:
            first = getFP() + v->address();
            break;
    }
    const long last = first + (v->getAddrScope() == as_PARAM_REF ? 1 : size) - 1;
    const ZQVal* debugged_top = target->getTopPtr();
    if (first < 0 || last > debugged_top - base) return false;
    // A reference parameter counts as allocated only once its one cell holds an s_ADDR value.
    return v->getAddrScope() != as_PARAM_REF || base[first].tipo == s_ADDR;
}

bool DEB_ZQExec::push_var(const Var* v) {
    if (getAbortReason() != ar_NONE) return true;
    const int size = v->getType() ? v->getType()->getSize() : 1;
    // A variable over one cell aborts with ar_NOT_ZQX yet returns true; false is kept for cells
    // not yet allocated.
    if (size > 1) {
        abort(ar_NOT_ZQX);
        return true;
    }
    if (!allocated(v, size)) return false;
    if (!has_room(1 + 100)) {
        abort(ar_STACK_OVERFLOW);
        return true;
    }
    const unsigned k = static_cast<unsigned>(size);
    switch (v->getAddrScope()) {
        // The local cell holds the referenced address, and the indirect load then fetches k cells
        // from it.
        case as_PARAM_REF:
            exec(i_LD_LOCAL, v->address(), 1);
            exec(i_LD_INDIRECT, 0, k);
            break;
        case as_GLOBAL:
            if (v->getTipoVida() == tv_CONST)
                exec(i_LD_CONST, v->address(), 1);
            else
                exec(i_LD_GLOBAL, v->address(), k);
            break;
        default:
            exec(i_LD_LOCAL, v->address(), k);
            break;
    }
    return true;
}

bool DEB_ZQExec::push_addr(const Var* v) {
    if (getAbortReason() != ar_NONE) return true;
    const int size = v->getType() ? v->getType()->getSize() : 1;
    if (v->getTipoVida() == tv_CONST || !allocated(v, size)) return false;
    switch (v->getAddrScope()) {
        // The parameter's local cell already holds the address, so loading that cell pushes it.
        case as_PARAM_REF:
            exec(i_LD_LOCAL, v->address(), 1);
            break;
        case as_GLOBAL:
            exec(i_LD_ADDR_GLOBAL, v->address());
            break;
        default:
            exec(i_LD_ADDR_LOCAL, v->address());
            break;
    }
    return true;
}

void DEB_ZQExec::liberar_pila() {
    if (!base || !target) return;
    // Nothing is popped when unbound or after anular_ref_objeto_depurado cleared base.
    const ZQVal* debugged_top = target->getTopPtr();
    // Every instruction the evaluator runs takes its operands from its own temporaries.
    assert(top >= debugged_top);
    while (top > debugged_top) pop();
}

// Only the stack description is cleared; target stays bound.
void DEB_ZQExec::anular_ref_objeto_depurado() {
    base = nullptr;
    top = nullptr;
    stack_size = 0;
    constants_size = 0;
}
