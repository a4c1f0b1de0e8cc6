#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "lang/abort_note.h"
#include "lang/abort_reason.h"
#include "lang/definput.h"
#include "lang/defoutput.h"
#include "lang/fused_code.h"
#include "lang/retired_blocks.h"
#include "lang/rtstack.h"
#include "lang/sandbox.h"
#include "lang/stdf_id.h"
#include "lang/zqcode.h"

// Run states. Other threads write the state word to pause or stop a run; the loop reads it
// anew after every instruction.
enum run_state {
    st_RUNNING = 0,
    st_PAUSED = 1,
    st_ABORTED = 2,
    st_STOPPED = 3,
    // Another thread called the loop back to its host (interrupt), which looks at why and
    // goes on; exec continues from here as from a pause.
    st_INTERRUPTED = 4,
};

class ZQExec;

// The host's say, at each line marker where a run may pause (i_LINE, i_LINE_BREAK), whether it
// pauses there: stepping, breakpoints, running to a line, a desk check all pause through it.
class LinePause {
  public:
    virtual ~LinePause() = default;
    // The run has reached marker, whose line and routine are now the machine's; true pauses
    // the run just past the marker, so that a resume goes on from there.
    virtual bool pause_at(const ZQExec& exec, const INST& marker) = 0;
};

// The virtual machine: owns the code segment and the run-time stack of one program.
// The environment derives its IDE machine and the debugger its evaluator from it.
class ZQExec : public ZQCode, public ZQ_RTStack {
  protected:
    INST* code_start = nullptr;
    std::atomic<int> state{st_STOPPED};
    int FP = 0;       // stack index of the current frame link
    int line = 0;     // source line of the last line marker
    int routine = 0;  // code address of the routine of that line
    abort_reason abort_code = ar_NONE;
    int GB = 0;  // stack index of global address 0
    INST* PC = nullptr;
    ZQ_DefInput_File* cur_stdin = nullptr;
    ZQ_DefOutput_File* cur_stdout = nullptr;
    ZQ_DefInput_File* def_stdin = nullptr;
    ZQ_DefOutput_File* def_stdout = nullptr;
    int console = 0;  // set once the run's first screen operation called initConsole
    char** argv = nullptr;
    int argc = 0;
    bool owns_def_stdin = false;  // created here rather than installed by the host
    bool owns_def_stdout = false;
    FusedCode fused;        // the plain loop's form of the code
    bool fused_stale = true;  // the code has changed since fused was built from it
    bool fused_for_every_marker = false;
    // Set by initExec: only the run's first entry into the loop checks the spare cells. A
    // resumed run goes on exactly as the plain run would have, which made no check there.
    bool unstarted = false;
    RetiredBlocks retired;  // blocks that stores replaced, kept while addressed
    // Asked at every i_LINE_BREAK, and at every i_LINE too while every_marker is set; without
    // it a marker never pauses.
    LinePause* line_pause = nullptr;
    bool every_marker = false;
    Sandbox* sandbox = nullptr;  // set while the program is checked against an exercise
    LoadNamer load_namer;
    std::string abort_note_text;

  public:
    explicit ZQExec(int code_capacity = 0);
    ~ZQExec() override;

    virtual int initExec(char** argv, int argc);
    virtual int exec(unsigned, unsigned);
    virtual void reportError();
    // Sets the console flag; an override prepares the display and calls this one.
    virtual void initConsole();
    void abort(abort_reason r) override;

    // Executes the instruction at PC and advances PC. For the debugger's evaluator.
    void execOneInst();

    // The host's pause hook (null: none), asked at every line marker or only at breakpoints.
    void set_line_pause(LinePause* hook, bool at_every_marker) {
        line_pause = hook;
        every_marker = at_every_marker;
    }
    // The host has rewritten loaded code in place (a breakpoint): the next run reads it anew.
    void code_changed() { fused_stale = true; }
    // Runs from PC until the run pauses, ends or fails, leaving a failure recorded and
    // unreported.
    void run_from_pc() {
        setState(st_RUNNING);
        run_loop();
    }

    void exec_stdf(STDF_ID id);
    int exec_stdf_leer(ZQVal* first, int count);
    int exec_stdf_imprimir(ZQVal* first, int count, int depth);

    // 1 when at least n + 100 cells are free above the top and no failure is recorded.
    int chkstk(unsigned n) {
        if (!room_for(top, n)) abort(ar_NO_MEMORY);
        return abort_code == ar_NONE;
    }
    void stop();

    int getAbortReason() const { return abort_code; }
    // Names the variables of failure notes; set by a host that has the program's symbols.
    void setLoadNamer(LoadNamer namer) { load_namer = std::move(namer); }
    // Keeps the note of the failure recorded now, while the machine holds it as it failed;
    // every reportError does so before it reports.
    void note_abort() { abort_note_text = abort_note(*this, load_namer); }
    const std::string& getAbortNote() const { return abort_note_text; }
    void setAbortReason(abort_reason r) { abort_code = r; }
    int getState() const { return state.load(std::memory_order_relaxed); }
    void setState(int s) { state.store(s, std::memory_order_relaxed); }
    // Another thread: a running loop returns to its host after the current instruction, in
    // st_INTERRUPTED. False, nothing written, when the machine is not running: a pause, an end
    // or a failure that the loop itself wrote is never overwritten.
    bool interrupt() {
        int running = st_RUNNING;
        return state.compare_exchange_strong(running, st_INTERRUPTED);
    }
    INST* getPC() const { return PC; }
    void setPC(INST* pc) { PC = pc; }
    INST* getCodeStart() const { return code_start; }
    int getFP() const { return FP; }
    void setFP(int fp) { FP = fp; }
    int getGB() const { return GB; }
    void setGB(int gb) { GB = gb; }
    int getLine() const { return line; }
    void setLine(int l) { line = l; }
    int getRoutine() const { return routine; }
    void setRoutine(int r) { routine = r; }
    char** getArgv() const { return argv; }
    int getArgc() const { return argc; }
    int getConsoleFlag() const { return console; }

    // The host installs its own default channels (not deleted here, and flushed when a run
    // stops, so they must outlive the machine or be replaced first); missing ones are
    // created on standard input and output.
    void set_def_stdin(ZQ_DefInput_File* in);
    void set_def_stdout(ZQ_DefOutput_File* out);
    // A host's redirection of its runs: a channel on the file, owned here, becomes the
    // default, which a program that redirects and comes back with an empty name finds where
    // it left it. 0 when the file cannot be opened (nothing changes).
    int open_def_stdin(const char* path);
    int open_def_stdout(const char* path, const char* mode);
    ZQ_DefInput_File* get_def_stdin() const { return def_stdin; }
    ZQ_DefOutput_File* get_def_stdout() const { return def_stdout; }
    ZQ_DefInput_File* get_cur_stdin() const { return cur_stdin; }
    ZQ_DefOutput_File* get_cur_stdout() const { return cur_stdout; }
    void create_default_io_channels();
    // Redirection; an empty path returns to the default channel. 0 when the file cannot
    // be opened (nothing changes).
    int set_stdin(const char* path);
    int set_stdout(const char* path, const char* mode);

    // A checked program reaches nothing outside its case (the host keeps the sandbox).
    void set_sandbox(Sandbox* s) { sandbox = s; }
    // True when the program is being checked and may not do what (a Latin-1 text saying
    // what it asked for): the run stops and the sandbox keeps the reason.
    bool refuses(const std::string& what);

    using ZQ_RTStack::shallowCopy;
    using ZQCode::shallowCopy;
    void shallowCopy(const ZQExec* other);

  protected:
    // The plain loop from PC until the state word leaves st_RUNNING, on the fused form of the
    // code, built anew after a change (code_changed, initExec) or of the pause hook's reach. A
    // run's first entry ends at once, the failure recorded, when the spare cells are missing.
    void run_loop();

  private:
    // chkstk's test for a top held elsewhere: no failure recorded, room for n + 100 cells.
    bool room_for(const ZQVal* t, unsigned n) const {
        return stack_size - (t - base) >= static_cast<long>(n) + 100 && abort_code == ar_NONE;
    }
    // A failed space check ends the run, with the failure already recorded (an external
    // routine may record one without stopping the run) or for want of room.
    void end_for_space() { abort(abort_code != ar_NONE ? abort_code : ar_NO_MEMORY); }
    template <bool Loop>
    void run();
    void push_copy(const ZQVal* v);
    void push_cells(const ZQVal* first, uint32_t k);
    void store(uint32_t k);
    void replicate(int32_t n, uint32_t k);
    void dim(uint32_t k);
    void lib_load(const ZQVal* name);
    void lib_sym(const ZQVal* name, const ZQVal* handle);
    void call_ext(void* entry);
    // The file a redirection opens: path itself, or its place in the sandbox's folder;
    // null when the sandbox refuses it.
    const char* confined(const char* routine, const char* path, std::string& held);
};

void set_current_zqexec(ZQExec* e);
ZQExec* get_current_zqexec();
int fpu_is_avail();
// Rounding toward plus infinity for the program's arithmetic, every exception masked (a
// trap would end the whole environment; invalid results are detected after the operation).
void fpu_reset();
void FPE_handler(int, int);
