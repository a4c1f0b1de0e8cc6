// The virtual machine as the environment runs it: window channels for input and output, the
// base's plain loop for every mode, pausing through its hook at breakpoints and where the
// debugger's modes stop, and run-time errors reported through the editor window's error dialog.
//
// Other threads reach a running loop only through the state word: a user stop or a breakpoint
// change is recorded first, then interrupt() calls the loop back; the worker, re-entering,
// stops or applies the change.
#pragma once

#include <memory>
#include <string>

#include "compiler/zqerrorinfo.h"
#include "console/stoppable_run.h"
#include "exec/breakpoints.h"
#include "lang/zqexec.h"

class ErrorDisplay;
class OutputDisplay;
class ProgramEditor;
class ZQ_DefInput_WX;
class ZQ_DefOutput_WX;

class WX_ZQExec : public ZQExec, public StoppableRun, private LinePause {
  public:
    WX_ZQExec(OutputDisplay* output, ErrorDisplay* errors, ProgramEditor* editor);
    ~WX_ZQExec() override;

    void reportError() override;
    // The base's entry runs the IDE's loops too.
    int exec(unsigned mode, unsigned line) override { return exec(static_cast<int>(mode), line); }
    // Runs from the current instruction until the machine pauses, stops or aborts. line is the
    // caret's 1-based line, the target of MODE_RUN_TO_CURSOR. true when no abort is left.
    virtual bool exec(int mode, unsigned line);
    // GUI thread: a breakpoint toggled while the program is loaded (line 1-based); a running
    // loop is called back to apply it.
    void set_breakpoint(unsigned line, bool on);
    // GUI thread, at a user stop: a running loop is called back to see it.
    void interrupt_run() override { interrupt(); }

    unsigned CurrentLine() const { return current_line; }
    // Redirection of the current run: the file is the run's default channel, which the
    // program's own redirections come back to. On failure the GUI thread is asked to show the
    // message.
    bool input_from_file();
    bool output_to_file();
    // The window channels become the default ones again; a file of the environment closes.
    void close_input_channel();
    void close_output_channel();
    std::string input_file, output_file;

    ZQ_DefInput_WX* window_input() const { return win_input.get(); }
    ZQ_DefOutput_WX* window_output() const { return win_output.get(); }
    OutputDisplay* output() const { return display; }
    Breakpoints& breakpoints() { return breakpoint_marks; }

  private:
    bool stop_requested() const;
    // (Re-)enters st_RUNNING; false, the run stopped, when the user has stopped it.
    bool enter_running();
    // The debugger's modes and the breakpoints, at a line marker of the plain loop.
    bool pause_at(const ZQExec& exec, const INST& marker) override;

    int step_mode = 0;       // the run mode of the current exec
    unsigned step_caret = 0;  // its caret line, for MODE_RUN_TO_CURSOR
    int step_frame = 0;       // the frame a step over started in

    unsigned current_line = static_cast<unsigned>(-1);
    std::unique_ptr<ZQ_DefInput_WX> win_input;
    std::unique_ptr<ZQ_DefOutput_WX> win_output;
    OutputDisplay* display;
    ProgramEditor* editor;
    ErrorDisplay* errors;
    Breakpoints breakpoint_marks;
    ZQErrorInfo own_error{1};
};
