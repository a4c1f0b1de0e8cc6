// The editor window's compile, run and debug commands, its error dialog, and the window as
// its compile and run machinery sees it.
#include <wx/evtloop.h>

#include "app/child_frame.h"
#include "app/editor_ids.h"
#include "app/mytext.h"
#include "app/parent_frame.h"
#include "app/text_search.h"
#include "console/output_display.h"
#include "exec/check_run.h"
#include "exec/compmgr.h"
#include "exec/error_display.h"
#include "exec/exec_mgr.h"
#include "exec/run_modes.h"
#include "exec/wx_zqexec.h"
#include "ui/ids.h"
#include "ui/questions.h"

namespace {
const int RUN_COMMANDS[] = {ID_EJECUTAR, ID_TRACE_INTO, ID_STEP_OVER, ID_RUN_TO_CURSOR};
}

void ChildFrame::create_exec_parts() {
    errors = new ErrorDisplay(this, wxID_ANY, L"Error de compilación", this);
    comp = std::make_unique<CompMgr>(errors, this);
    exec_mgr = std::make_unique<ExecMgr>(parent->execution_window(), this, comp.get(), errors);
}

ChildFrame::~ChildFrame() {
    // A checking that outlives its window would never give the run commands back.
    if (comprobando()) {
        check_run.reset();
        if (!parent->is_closing()) {
            parent->exec_finished();
            parent->EnableExec();
        }
    }
    if (current_child == this) current_child = nullptr;
}

bool ChildFrame::programa_en_ejecucion() const {
    return exec_mgr && exec_mgr->has_thread();
}

void ChildFrame::marcar_modificado() {
    if (comp && !programa_en_ejecucion()) comp->compiled = false;
}

void ChildFrame::terminar() {
    if (comprobando()) {
        check_run->cancel();
        return;
    }
    OutputDisplay* output = parent->execution_window();
    output->set_terminate_in_progress(true);
    DoKill();
    parent->exec_finished();
    tell(this, "Mensaje", L"Ejecución interrumpida por usuario");
    output->set_terminate_in_progress(false);
}

void ChildFrame::terminar_y_esperar() {
    terminar();
    exec_mgr->wait_for_end();
}

void ChildFrame::DoKill() {
    if (!programa_en_ejecucion()) return;
    text->SetReadOnly(false);
    HideLastLine();
    exec_mgr->stop();
}

void ChildFrame::compilar() {
    guardar();
    comp->compilar(true);
}

void ChildFrame::ejecutar() {
    text->SetReadOnly(true);
    exec_mgr->llamarInterprete(MODE_RUN);
}

void ChildFrame::iniciar_depuracion() {
    debugging = true;
    menu_bar->Enable(ID_TERMINAR, true);
    for (const int id : {ID_EJECUTAR, ID_TRACE_INTO, ID_STEP_OVER}) menu_bar->Enable(id, false);
}

void ChildFrame::step_command(int mode) {
    text->SetReadOnly(true);
    text->HideLastLine();
    iniciar_depuracion();
    exec_mgr->llamarInterprete(mode);
}

void ChildFrame::trace_into() {
    step_command(MODE_TRACE_INTO);
}

void ChildFrame::step_over() {
    step_command(MODE_STEP_OVER);
}

void ChildFrame::run_to_cursor() {
    text->SetReadOnly(true);
    exec_mgr->llamarInterprete(MODE_RUN_TO_CURSOR);
}

void ChildFrame::break_point() {
    const bool modified = text->IsModified();
    const bool was_compiled = comp->compiled;
    const int line = text->GetCurrentLine();
    const bool on = !text->isMarked(line);
    if (on)
        text->AddBreakPoint(line);
    else
        text->DelBreakPoint(line);
    // A breakpoint is not an edit.
    if (!modified) text->SetSavePoint();
    exec_mgr->set_breakpoint(line + 1, on);
    comp->compiled = was_compiled;
}

void ChildFrame::ver_ultimo_error() {
    if (!errors->getLastError()) {
        tell(this, "Mensaje", "No hay mensaje que mostrar");
        return;
    }
    errors->Show(errors->last_mode());
}

void ChildFrame::show_error(wxCommandEvent& event) {
    errors->Show(event.GetInt());
    DoKill();
}

void ChildFrame::OnAsk(wxCommandEvent& event) {
    // A stopped run's worker has already been let go with a No, also one stopped while the
    // question was shown: nothing is compiled for it.
    if (!exec_mgr->asking()) return;
    int answer = ask(this, L"Atención!", event.GetString(), wxYES_NO);
    if (!exec_mgr->asking()) return;
    if (answer == wxYES && !(comp->compilar(false) && !comp->LastError())) answer = wxNO;
    if (answer == wxNO) DoKill();
    exec_mgr->answer(answer);
}

void ChildFrame::HideLastLine() {
    GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_COMMAND_ENTER, ID_HIDE_LAST_LINE));
}

void ChildFrame::HideLastLineMsg(wxCommandEvent&) {
    const bool was_compiled = comp->compiled;
    text->HideLastLine();
    comp->compiled = was_compiled;
}

void ChildFrame::ShowCurrentLine() {
    text->ShowLine(static_cast<int>(exec_mgr->GetExec()->CurrentLine()) - 1);
}

void ChildFrame::deb_end() {
    gui_slot.wait([this] {
        GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_COMMAND_ENTER, ID_DEB_END));
    });
}

void ChildFrame::fin_ejecucion() {
    text->SetReadOnly(false);
    text->mark_call_line(-1);
    fin_depuracion();
}

void ChildFrame::fin_depuracion() {
    if (!debugging) return;
    debugging = false;
    for (const int id : RUN_COMMANDS) menu_bar->Enable(id, true);
    parent->tool_bar()->EnableTool(ID_EJECUTAR, true);
}

// Only the queued message answers the worker's deb_end; a direct call of the same work
// (fin_depuracion) never releases a wait it was not asked for.
void ChildFrame::msg_deb_end(wxCommandEvent&) {
    fin_depuracion();
    // A plain run stopped at a breakpoint has the execution window in front: the stop is
    // shown here, and the student's next keys (F7, F8, Ctrl-F9) are this window's.
    parent->Raise();
    Activate();
    focus_text();
    parent->watch_at_pause();
    gui_slot.answer();
}

void ChildFrame::OnExecEnd(wxCommandEvent&) {
    text->HideLastLine();
    fin_ejecucion();
}

void ChildFrame::UpdateExecUI() {
    for (const int id : RUN_COMMANDS) menu_bar->Enable(id, parent->main_menu_bar()->IsEnabled(id));
}

wxString ChildFrame::file_name() const {
    return text->getFileName();
}

bool ChildFrame::is_blank() const {
    return text->GetLength() == 0 && text->getFileName().empty();
}

bool ChildFrame::is_modified() const {
    return text->IsModified();
}

bool ChildFrame::save() {
    return text->SaveFile();
}

int ChildFrame::line_count() const {
    return text->GetLineCount();
}

wxString ChildFrame::line_text(int line) const {
    return text->GetLine(line);
}

int ChildFrame::caret_line() const {
    return text->GetCurrentLine();
}

std::set<unsigned> ChildFrame::breakpoint_lines() const {
    std::set<unsigned> lines;
    for (int l = text->MarkerNext(0, 1 << MARKER_BREAKPOINT); l != -1;
         l = text->MarkerNext(l + 1, 1 << MARKER_BREAKPOINT))
        lines.insert(static_cast<unsigned>(l + 1));
    return lines;
}

void ChildFrame::set_read_only(bool on) {
    text->SetReadOnly(on);
}

void ChildFrame::show_error_at(int line, int column) {
    const int pos = text->PositionFromLine(line) + column - 1;
    text->SetFocus();
    text->GotoPos(pos);
    text->ShowErrorLine(line);
}

void ChildFrame::hide_error_line() {
    text->HideErrorLine();
}

void ChildFrame::hide_exec_line() {
    text->HideLastLine();
}

// The editor takes the keys back from the program's window or an error dialog; the output
// stays in view above the main window.
void ChildFrame::focus_text() {
    text->SetFocus();
    if (OutputDisplay* screen = parent->execution_window()) screen->mantener_visible();
}

void ChildFrame::show_help(const wxString& entry) {
    parent->ShowHelp(entry);
}
