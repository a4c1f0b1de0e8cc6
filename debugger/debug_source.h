// The program the debugger's windows look at, as the window that runs it sees it. The
// editor window (and, for the panel, the main window on behalf of the executing editor)
// implements it; the debugger's windows never see those classes.
#pragma once

class TableMgr;
class ZQExec;

struct ParkedProgram {
    // Set only while the worker is parked at a debugger stop: the machine cannot move until
    // the GUI thread resumes it, so its stack may be read.
    ZQExec* exec = nullptr;
    TableMgr* table = nullptr;
    int line = 0;
    // Which load of a program this is: a new number is a new run.
    unsigned run = 0;
    // A program executes and is not parked: nothing may be read, results stay as they are.
    bool running = false;
    // The active call the user chose to read in (DEB_ExprParser::set_call): 0 the paused one.
    int call = 0;
};

class DebugSource {
  public:
    virtual ~DebugSource() = default;
    // GUI thread.
    virtual ParkedProgram parked_program() = 0;
    // Marks the line a chosen call is at in the program's editor; 0 takes the mark away.
    virtual void mostrar_llamada(int line) = 0;
};
