// The main window's side of running programs: the execution window's command, the run
// commands, the stop command and the start and end of runs as the execution window announces
// them.
#include "app/child_frame.h"
#include "app/parent_frame.h"
#include "console/output_display.h"
#include "debugger/watch_list.h"
#include "ui/ids.h"

void ParentFrame::OnKill(wxCommandEvent&) {
    wxWindow* running = output_display ? output_display->executing_window() : nullptr;
    // A checking is no run of the execution window: the active editor window stops its own.
    if (ChildFrame* child = GetCurrentChild(); !running && child && child->comprobando())
        running = child;
    if (!running) return;
    wxCommandEvent terminate(wxEVT_MENU, ID_TERMINATE);
    terminate.SetEventObject(running);
    running->GetEventHandler()->ProcessEvent(terminate);
}

void ParentFrame::start_exec(wxCommandEvent&) {
    toolbar->EnableTool(ID_TERMINAR, true);
    update_active_controls();
}

void ParentFrame::start_deb(wxCommandEvent&) {
    toolbar->EnableTool(ID_TERMINAR, true);
    if (ChildFrame* child = GetCurrentChild()) child->iniciar_depuracion();
}

void ParentFrame::end_exec(wxCommandEvent&) {
    exec_finished();
    update_active_controls();
}

void ParentFrame::exec_finished() {
    toolbar->EnableTool(ID_TERMINAR, false);
    toolbar->EnableTool(ID_EJECUTAR, true);
    if (watch) watch->Update();
}

void ParentFrame::update_active_controls() {
    ChildFrame* child = GetCurrentChild();
    if (!child) return;
    wxCommandEvent update(wxEVT_COMMAND_ENTER, ID_UPDATE_CONTROLS);
    child->GetEventHandler()->ProcessEvent(update);
}

void ParentFrame::detener_programas() {
    for (wxWindow* w : GetClientWindow()->GetChildren())
        if (auto* child = dynamic_cast<ChildFrame*>(w); child && child->programa_en_ejecucion())
            child->terminar_y_esperar();
}

// A user who hides the window keeps it hidden while the program prints.
void ParentFrame::showOutscreen(wxCommandEvent&) {
    if (!output_display) return;
    output_display->show_win(!output_display->visible());
    output_display->set_show_on_output(output_display->visible());
}

void ParentFrame::enable_ver_outscreen(bool shown) {
    menu_bar->Check(ID_SHOW_OUTSCREEN, shown);
    toolbar->ToggleTool(ID_SHOW_OUTSCREEN, shown);
    if (ChildFrame* child = GetCurrentChild()) child->menus()->Check(ID_SHOW_OUTSCREEN, shown);
}

namespace {

// The four run commands and the run tool change together.
void set_run_commands(ParentFrame& main, bool on) {
    main.tool_bar()->EnableTool(ID_EJECUTAR, on);
    for (const int id : {ID_EJECUTAR, ID_STEP_OVER, ID_TRACE_INTO, ID_RUN_TO_CURSOR}) {
        main.main_menu_bar()->Enable(id, on);
        if (ChildFrame* child = main.GetCurrentChild()) child->menus()->Enable(id, on);
    }
}

}  // namespace

void ParentFrame::EnableExec() {
    set_run_commands(*this, true);
}

void ParentFrame::DisableExec() {
    set_run_commands(*this, false);
}
