// The editor window's share of the execution environment: the program arguments and the
// redirection names its runs start with.
#include "app/child_frame.h"
#include "app/parent_frame.h"
#include "console/latin1.h"
#include "exec/exec_mgr.h"
#include "exec/redir_win.h"
#include "exec/rt_parameters.h"

namespace {
constexpr size_t MAX_ARGUMENTS = 4096;
}

void ChildFrame::parameters(const wxString& text) {
    tomar_argumentos(text, true);
}

void ChildFrame::tomar_argumentos(const wxString& text, bool report) {
    argumentos = to_latin1(text).substr(0, MAX_ARGUMENTS);
    int count = 0;
    char** vector = nullptr;
    if (report)
        build_rt_parameters(argumentos.c_str(), &count, &vector);
    else
        count = build_argv(argumentos.c_str(), &vector);
    exec_mgr->set_arguments(count, vector);
}

void ChildFrame::tomar_ambiente() {
    tomar_argumentos(parent->environment_dialog()->arguments(), false);
    exec_mgr->set_input_filename(parent->input_filename());
    exec_mgr->set_output_filename(parent->output_filename());
}
