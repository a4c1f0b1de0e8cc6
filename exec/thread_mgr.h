// The interpreter's worker thread: runs the program of one editor window through its execution
// manager, and parks at every debugger stop until it is resumed or stopped.
#pragma once

#include <atomic>
#include <wx/thread.h>

#include "util/wait_slot.h"

class ExecMgr;
class ProgramEditor;

// Joinable and owned by the execution manager, which joins it once the run's end has been
// announced: nothing the thread uses can be freed while it still runs.
class ThreadMgr : public wxThread {
  public:
    ThreadMgr(ProgramEditor* editor, ExecMgr* mgr, int mode);

    // GUI thread: resumes a parked thread with a new mode. false when it was not parked.
    bool resume(int mode);
    // A user stop (GUI thread): releases a debugger park, now or when the worker reaches it.
    void release_waits();
    // From the moment the park is published, before the stop is announced.
    bool is_parked() const { return park_slot.waiting(); }
    int mode() const { return run_mode; }

  protected:
    ExitCode Entry() override;
    void OnExit() override;

  private:
    // Worker: at a debugger stop, parks until resumed; the park is published before the stop
    // is announced, so a step or a stop that arrives meanwhile is never lost.
    void park();

    ExecMgr* mgr;
    std::atomic<int> run_mode;
    ProgramEditor* editor;
    WaitSlot park_slot;
};
