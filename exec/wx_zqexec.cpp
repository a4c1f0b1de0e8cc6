#include "exec/wx_zqexec.h"

#include <wx/event.h>

#include "console/console_ids.h"
#include "console/definput_wx.h"
#include "console/defoutput_wx.h"
#include "console/output_display.h"
#include "exec/error_display.h"
#include "exec/exec_ids.h"
#include "exec/program_editor.h"
#include "exec/run_modes.h"

namespace {

void post(wxEvtHandler* to, int id, int value = 0, const wxString& text = {}) {
    auto* event = new wxCommandEvent(wxEVT_COMMAND_ENTER, id);
    event->SetInt(value);
    event->SetString(text);
    to->QueueEvent(event);
}

// A message for the GUI thread to show: the worker never opens a dialog.
void post_error(ProgramEditor* editor, const wxString& text) {
    post(editor->window()->GetEventHandler(), ID_RUN_ERROR_MSG, 0, text);
}

}  // namespace

WX_ZQExec::WX_ZQExec(OutputDisplay* output, ErrorDisplay* errors, ProgramEditor* editor)
    : ZQExec(0),
      win_input(std::make_unique<ZQ_DefInput_WX>(this, output)),
      win_output(std::make_unique<ZQ_DefOutput_WX>(this, output)),
      display(output),
      editor(editor),
      errors(errors) {
    set_def_stdin(win_input.get());
    set_def_stdout(win_output.get());
}

WX_ZQExec::~WX_ZQExec() {
    // The channels go before the base, which would flush them when it stops.
    stop();
}

bool WX_ZQExec::stop_requested() const {
    return display->stop_requested();
}

void WX_ZQExec::set_breakpoint(unsigned line, bool on) {
    breakpoint_marks.set(line, on);
    interrupt();
}

bool WX_ZQExec::enter_running() {
    // Sequentially consistent, as are the stop flag, the breakpoints' flag and interrupt():
    // either this thread sees a request recorded by the GUI, or the GUI's interrupt() finds
    // the machine running and calls the loop back.
    state.store(st_RUNNING);
    if (stop_requested()) {
        setAbortReason(ar_USER_CANCEL);
        setState(st_STOPPED);
        return false;
    }
    if (breakpoint_marks.apply_changes(*this)) code_changed();
    return true;
}

bool WX_ZQExec::exec(int mode, unsigned caret_line) {
    if (getState() == st_ABORTED) return false;
    post(display->GetEventHandler(), ID_DISABLE_EXEC);
    step_mode = mode;
    step_caret = caret_line;
    // A step over pauses in the frame it starts from or in one of its callers, whose frames
    // lie below it: at a start, the main program's, whose link lands on the globals' first
    // cell less one.
    step_frame = getState() == st_STOPPED ? getGB() - 1 : getFP();
    set_line_pause(this, mode != MODE_RUN);
    while (enter_running()) {
        run_loop();
        // Paused at the marker just run.
        if (getState() == st_PAUSED) current_line = static_cast<unsigned>(getLine());
        if (getState() != st_INTERRUPTED) break;
    }
    if (getState() == st_ABORTED) {
        reportError();
        stop();
    }
    post(display->GetEventHandler(), ID_ENABLE_EXEC);
    return getAbortReason() == ar_NONE;
}

bool WX_ZQExec::pause_at(const ZQExec&, const INST& marker) {
    if (marker.opcode == i_LINE_BREAK) return true;
    switch (step_mode) {
        case MODE_TRACE_INTO:
            return true;
        case MODE_STEP_OVER:
            return getFP() <= step_frame;
        case MODE_RUN_TO_CURSOR:
            return marker.op2 == step_caret;
        default:
            return false;
    }
}

void WX_ZQExec::reportError() {
    // A user stop is not an error.
    if (stop_requested()) return;
    note_abort();
    own_error.setLineNumber(getLine());
    own_error.setColNumber(1);
    const char* text = get_abort_descrip(static_cast<abort_reason>(getAbortReason()));
    own_error.setMessage(std::string(text ? text : "").substr(0, 302).c_str(), nullptr);
    // The help book has one page for each abort code.
    own_error.setContext(("ejecucion." + std::to_string(getAbortReason())).c_str());
    own_error.setNote(getAbortNote());
    errors->addMessage(own_error);
    post(editor->window()->GetEventHandler(), ID_SHOW_ERROR, ERROR_MODE_RUN);
    win_input->flush();
}

bool WX_ZQExec::input_from_file() {
    if (open_def_stdin(input_file.c_str())) return true;
    post_error(editor, "No se puede abrir el archivo `" +
                           wxString(input_file.c_str(), *wxConvFileName) + L"' para leer de él.");
    return false;
}

bool WX_ZQExec::output_to_file() {
    if (open_def_stdout(output_file.c_str(), "w")) return true;
    post_error(editor, "No se puede abrir el archivo `" +
                           wxString(output_file.c_str(), *wxConvFileName) +
                           L"' para grabar en él.");
    return false;
}

void WX_ZQExec::close_input_channel() {
    set_def_stdin(win_input.get());
}

void WX_ZQExec::close_output_channel() {
    set_def_stdout(win_output.get());
}
