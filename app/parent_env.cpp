// The main window's side of the execution environment: its dialog and the redirection names
// every editor window runs with.
#include "app/child_frame.h"
#include "app/parent_frame.h"
#include "exec/exec_mgr.h"
#include "exec/redir_win.h"

void ParentFrame::on_exec_env(wxCommandEvent&) {
    redir_win->CentreOnScreen();
    redir_win->ShowModal();
}

void ParentFrame::set_input_filename(const wxString& name) {
    input_file_name = name;
    if (ChildFrame* child = ChildFrame::current_child)
        child->exec_manager()->set_input_filename(name);
}

void ParentFrame::set_output_filename(const wxString& name) {
    output_file_name = name;
    if (ChildFrame* child = ChildFrame::current_child)
        child->exec_manager()->set_output_filename(name);
}

ProgramEditor* ParentFrame::current_program() {
    return ChildFrame::current_child;
}
