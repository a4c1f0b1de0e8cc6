// The execution manager of an editor window: turns its run and debug commands into runs of the
// virtual machine on a worker thread, and resumes that thread at debugger stops.
#pragma once

#include <atomic>
#include <memory>
#include <wx/string.h>

#include "exec/argv.h"
#include "exec/compmgr.h"
#include "util/wait_slot.h"

class ErrorDisplay;
class OutputDisplay;
class ProgramEditor;
class ThreadMgr;
class WX_ZQExec;
class wxGUIEventLoop;

class ExecMgr {
  public:
    ExecMgr(OutputDisplay* output, ProgramEditor* editor, CompMgr* comp, ErrorDisplay* errors);
    ~ExecMgr();

    // GUI thread: start, or resume, a run in the given mode.
    void llamarInterprete(int mode);
    // Worker thread: prepare and perform one machine run.
    void llamarThread(int mode);
    // Worker thread: true when the current object file exists; name receives its path.
    bool codeReadyToRun(std::string* name);
    // Loads an object file into the machine; an abort code, 0 on success.
    int init_exec(const char* object, const char* input, const char* output, int cells);
    // Worker thread: the breakpoints into the loaded code's line markers.
    void marcar_breakpoints();
    // GUI thread: records the change; a running program gets it at once, a paused one when
    // resumed, a later run at its start.
    void set_breakpoint(int line, bool on);
    // Stops the machine, frees its code and stack and lets go of the program's symbol table.
    void programReset();

    WX_ZQExec* GetExec() const { return machine.get(); }
    int GetExecMode() const;
    // The symbol table of the loaded program, kept alive while the program is.
    TableMgr* loaded_table() const { return program_table ? &program_table->table : nullptr; }
    void ShowMsg(const wxString& text);

    // GUI thread: whether this window has a worker thread (running or parked).
    bool has_thread() const { return thread != nullptr; }
    // GUI thread: whether the worker is parked at a debugger stop; only the GUI thread
    // resumes it, so the program stays as it is meanwhile.
    bool is_parked() const;
    // Counts the programs loaded, so a debugger view tells one run from the next.
    unsigned run_number() const { return runs; }
    // GUI thread: the user's stop of this window's run. Releases every wait of its worker.
    void stop();
    // GUI thread: runs events until this window's worker has ended (a closing window).
    void wait_for_end();
    // Worker thread: the worker's yes/no question (ID_ASK), answered through answer(); a
    // stopped run's question is answered No.
    int ask(const wxString& text);
    // GUI thread: whether the worker waits for the question's answer.
    bool asking() const { return ask_slot.waiting(); }
    void answer(int a);

    // GUI thread: the program arguments and the redirection names of the next fresh run. The
    // manager takes the vector over; a program already loaded keeps its own.
    void set_arguments(int count, char** vector);
    void set_input_filename(const wxString& name) { input_name = name; }
    void set_output_filename(const wxString& name) { output_name = name; }

  private:
    // GUI thread, on ID_THREAD_END: joins the ended worker and forgets it.
    void thread_ended();
    // Worker: redirection of a fresh run from the main window's file names.
    bool redirigir();
    std::unique_ptr<WX_ZQExec> machine;
    OutputDisplay* output;
    ProgramEditor* editor;
    CompMgr* comp;
    std::unique_ptr<ThreadMgr> thread;
    WaitSlot ask_slot;
    int answer_value = 0;
    // The arguments for the next start, and those of the loaded program.
    std::shared_ptr<ArgVector> arguments;
    std::shared_ptr<ArgVector> next_arguments;
    std::shared_ptr<ArgVector> program_arguments;
    wxString input_name, output_name;
    // The table of the last compile before a start; the loaded program's own table.
    std::shared_ptr<CompiledTable> next_table;
    std::shared_ptr<CompiledTable> program_table;
    unsigned caret_line = 0;
    std::atomic<unsigned> runs{0};
    wxGUIEventLoop* end_waiter = nullptr;
};
