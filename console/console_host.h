// The main window as the execution window sees it: the parts of its menus and tools that
// follow the execution window and the runs. The main window implements it.
#pragma once

class ConsoleHost {
  public:
    virtual ~ConsoleHost() = default;

    // Checks or unchecks the command that shows the execution window.
    virtual void enable_ver_outscreen(bool shown) = 0;
    // The run commands, enabled while no program executes.
    virtual void EnableExec() = 0;
    virtual void DisableExec() = 0;
};
