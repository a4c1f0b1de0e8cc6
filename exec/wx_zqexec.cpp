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
    pause_at_breakpoints = true;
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
    breakpoint_marks.apply_changes(*this);
    return true;
}

bool WX_ZQExec::exec(int mode, unsigned caret_line) {
    if (getState() == st_ABORTED) return false;
    post(display->GetEventHandler(), ID_DISABLE_EXEC);
    int depth = 0;
    // Only a start checks the margin: a resume adds no check that the plain run does not make.
    bool starts = getState() == st_STOPPED;
    while (enter_running()) {
        if (starts && !chkstk(0)) break;
        starts = false;
        if (mode == MODE_RUN) {
            run_loop();
            // Paused by a breakpoint, at the marker just run.
            if (getState() == st_PAUSED) current_line = static_cast<unsigned>(getLine());
        } else {
            step(mode, caret_line, depth);
        }
        if (getState() != st_INTERRUPTED) break;
    }
    if (getState() == st_ABORTED) {
        reportError();
        stop();
    }
    post(display->GetEventHandler(), ID_ENABLE_EXEC);
    return getAbortReason() == ar_NONE;
}

void WX_ZQExec::step(int mode, unsigned caret_line, int& depth) {
    while (getState() == st_RUNNING) {
        const INST* pc = getPC();
        switch (pc->opcode) {
            case i_CALL:
                if (mode == MODE_STEP_OVER) ++depth;
                break;
            case i_RET:
                if (mode == MODE_STEP_OVER) --depth;
                break;
            case i_LINE:
            case i_LINE_BREAK:
                current_line = pc->op2;
                if (pc->opcode == i_LINE_BREAK || mode == MODE_TRACE_INTO ||
                    (mode == MODE_STEP_OVER && depth <= 0) ||
                    (mode == MODE_RUN_TO_CURSOR && pc->op2 == caret_line))
                    setState(st_PAUSED);
                break;
            default:
                break;
        }
        // A pause takes effect after the marker has run, so a resume does not stop at it
        // again.
        execOneInst();
    }
}

void WX_ZQExec::reportError() {
    // A user stop is not an error.
    if (stop_requested()) return;
    own_error.setLineNumber(getLine());
    own_error.setColNumber(1);
    const char* text = get_abort_descrip(static_cast<abort_reason>(getAbortReason()));
    own_error.setMessage(std::string(text ? text : "").substr(0, 302).c_str(), nullptr);
    // The help book has one page for each abort code.
    own_error.setContext(("ejecucion." + std::to_string(getAbortReason())).c_str());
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
