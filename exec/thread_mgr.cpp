/*
 * Runs one editor window's program on a joinable worker thread. Entry runs the machine through the
 * manager and parks on a wait slot each time the machine is left paused. The GUI thread's resume
 * answers the slot with a new mode, and a user stop releases it. When the loop ends, OnExit
 * classifies the end, resets the program and posts the thread-end event.
 */
#include "exec/thread_mgr.h"

#include <wx/window.h>

#include "console/output_display.h"
#include "exec/exec_ids.h"
#include "exec/exec_mgr.h"
#include "exec/program_editor.h"
#include "exec/wx_zqexec.h"

ThreadMgr::ThreadMgr(ProgramEditor* editor, ExecMgr* mgr, int mode)
    : wxThread(wxTHREAD_JOINABLE), mgr(mgr), run_mode(mode), editor(editor) {}

bool ThreadMgr::resume(int mode) {
    return park_slot.answer([this, mode] { run_mode = mode; });
}

void ThreadMgr::release_waits() {
    park_slot.stop();
}

void ThreadMgr::park() {
    park_slot.wait([this] {
        editor->ShowCurrentLine();
        editor->deb_end();
    });
}

wxThread::ExitCode ThreadMgr::Entry() {
    WX_ZQExec* machine = mgr->GetExec();
    for (;;) {
        mgr->llamarThread(run_mode);
        if (machine->getState() != st_PAUSED) break;
        park();
    }
    return nullptr;
}

void ThreadMgr::OnExit() {
    WX_ZQExec* machine = mgr->GetExec();
    OutputDisplay* output = machine->output();
    RunEnd end = RunEnd::terminado;
    // A user stop wins over an abort reason, because a stopped run also carries ar_USER_CANCEL.
    if (output->stop_requested())
        end = RunEnd::interrumpido;
    else if (machine->getAbortReason() != ar_NONE)
        end = RunEnd::error;
    mgr->programReset();
    output->EndExec(this, end);
    // Last of all: the editor window joins this thread when it gets the message.
    editor->window()->GetEventHandler()->QueueEvent(
        new wxCommandEvent(wxEVT_COMMAND_ENTER, ID_THREAD_END));
}
