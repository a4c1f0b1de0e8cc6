// The IDE started for compile and run tests: source files in editor windows, the execution
// window's screen and input, and an answerer for the error dialog.
#pragma once

#include <memory>
#include <string>
#include <vector>
#include <wx/timer.h>

#include "../gui/shell_fixture.h"
#include "console/output_display.h"
#include "exec/error_display.h"

struct ErrorShown {
    wxString title, message;
    wxSize client_size;          // as the dialog stood on screen when answered
    bool closed_by_key = false;  // with answer_key set: the key alone ended it
};

class RunTest : public ShellTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the source beside the others and opens it as the only editor window.
    ChildFrame* open_program(const std::string& name, const std::string& source);
    OutputDisplay* output() const { return main->execution_window(); }
    // The screen's rows up to the last non-empty one, each ended by a newline.
    std::string screen_text() const;
    bool running() const { return active() && active()->programa_en_ejecucion(); }
    bool wait_run_end(int timeout_ms = 10000);
    // Types a line into the input box and presses Enter.
    void type_line(const wxString& line);
    void press_key(int code);
    // Runs a command of the active editor window (F6, Ctrl-F9, F7 ...).
    void editor_command(int id) { command(active(), id); }
    int current_line() const { return active()->editor()->current_line(); }
    static int thread_count();

    // Every error dialog shown; each is answered with "Ver fuente", or, when answer_key is set,
    // by that key typed through the X server once the dialog is on screen and active.
    std::vector<ErrorShown> errors_shown;
    int answer_key = 0;
    // Whether a dialog answered by key is still being watched for its end.
    bool answering_by_key() const { return keyed != nullptr; }

  private:
    void answer_error_dialogs();
    static void click_ver_fuente(ErrorDisplay* dialog);
    std::unique_ptr<wxTimer> dialog_timer;
    // The dialog being answered by key, and the timer ticks it has been waited on (to be
    // active, then to close).
    ErrorDisplay* keyed = nullptr;
    int keyed_ticks = 0;
};

// The same start-up for a test run once per parameter.
template <class T>
class RunParamTest : public RunTest, public ::testing::WithParamInterface<T> {};
