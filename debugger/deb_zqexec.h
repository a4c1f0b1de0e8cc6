// The debugger's companion machine: it runs single instructions directly on the stack of a
// paused program, reading its variables in place and keeping its temporaries above that
// program's top.
#pragma once

#include "lang/zqexec.h"

class Var;

class DEB_ZQExec : public ZQExec {
  public:
    DEB_ZQExec();
    ~DEB_ZQExec() override;

    // Binds to the paused machine; the companion's own code segment holds the one
    // instruction it runs at a time.
    void init(ZQExec* debugged);
    // Takes the debugged machine's registers and stack description anew: each evaluation
    // sees the current pause point.
    void refreshRunningEnv();
    // Runs one instruction; failures come back as the abort code. (The machine's own exec
    // stays visible beside it.)
    using ZQExec::exec;
    void exec(i_set op, int op1 = 0, unsigned op2 = 0);
    // A literal: a number written as the compiler reads it, or a string.
    void push_const(TipoSimple ts, const char* text);
    // The value of a one-cell variable, or the address of any variable, loaded as the
    // compiler's code would load it. false, nothing pushed, for a variable whose cells the
    // paused program has not allocated yet (a pause inside a call made by an initializer)
    // and for the address of a named constant, which has none.
    bool push_var(const Var* v);
    bool push_addr(const Var* v);
    // Pops (releasing) every cell above the debugged machine's top.
    void liberar_pila();
    // Forgets the borrowed stack, so that destroying the companion leaves it alone.
    void anular_ref_objeto_depurado();

    void reportError() override {}
    ZQExec* debugged() const { return target; }
    // True when the debugged machine is paused with a live stack: the only time its cells
    // may be read.
    bool target_paused() const;

  private:
    bool allocated(const Var* v, int size) const;

    ZQExec* target = nullptr;
};
