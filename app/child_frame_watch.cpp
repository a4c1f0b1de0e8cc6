// The editor window's side of the debugger's windows: its expression window and its paused
// program as they read it.
#include "app/child_frame.h"
#include "app/mytext.h"
#include "app/parent_frame.h"
#include "debugger/expr_win.h"
#include "exec/exec_mgr.h"
#include "exec/wx_zqexec.h"

void ChildFrame::expr_win() {
    if (!expr_window) expr_window = new ExprWin(this, this);
    expr_window->abrir(display_name());
}

ParkedProgram ChildFrame::parked_program() {
    ParkedProgram p;
    if (!exec_mgr || !exec_mgr->has_thread()) return p;
    WX_ZQExec* machine = exec_mgr->GetExec();
    if (exec_mgr->is_parked() && machine->getState() == st_PAUSED && exec_mgr->loaded_table()) {
        p.exec = machine;
        p.table = exec_mgr->loaded_table();
        p.line = static_cast<int>(machine->CurrentLine());
        p.run = exec_mgr->run_number();
        p.call = parent->llamada_elegida();
    } else {
        // Resumed but not yet under way, or called back to its worker for a moment, is
        // running too; only a reset machine has ended.
        const int state = machine->getState();
        p.running = state == st_RUNNING || state == st_PAUSED || state == st_INTERRUPTED;
    }
    return p;
}

void ChildFrame::mostrar_llamada(int line) {
    editor()->mark_call_line(line - 1);
}
