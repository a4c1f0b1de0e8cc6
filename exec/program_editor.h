// The editor window as the compile and run machinery sees it: the source text with its caret
// and markers, and the window that receives the machinery's messages. The editor window
// implements it; exec/ never sees the window's class.
#pragma once

#include <set>
#include <wx/string.h>

#include "util/wait_slot.h"

class wxWindow;

class ProgramEditor {
  public:
    virtual ~ProgramEditor() = default;

    // The editor window itself: parent of messages and dialogs, target of posted events.
    // Safe to call from the interpreter thread (it only returns a pointer).
    virtual wxWindow* window() = 0;

    // --- GUI thread ---
    virtual wxString file_name() const = 0;
    // No text and no file: nothing to compile or run.
    virtual bool is_blank() const = 0;
    virtual bool is_modified() const = 0;
    // Saves the text (asking for a name when it has none); false when it was not saved.
    virtual bool save() = 0;
    virtual int line_count() const = 0;
    // Line `line` (0-based) with its line end, as the editor holds it.
    virtual wxString line_text(int line) const = 0;
    // 0-based line of the caret.
    virtual int caret_line() const = 0;
    // 1-based lines that carry a breakpoint marker.
    virtual std::set<unsigned> breakpoint_lines() const = 0;
    virtual void set_read_only(bool on) = 0;
    // Caret to 0-based `line` and 1-based `column`, the error-line marker on that line.
    virtual void show_error_at(int line, int column) = 0;
    virtual void hide_error_line() = 0;
    // Removes the current-line marker of a paused run.
    virtual void hide_exec_line() = 0;
    virtual void focus_text() = 0;
    // Opens the help book at an index entry: a compile error's topic or "ejecucion.N".
    virtual void show_help(const wxString& entry) = 0;
    // The end of a run, or a start that did not happen: text writable, run commands back.
    virtual void fin_ejecucion() = 0;
    // Takes the program-argument string of the execution environment; a malformed one is
    // reported and leaves the program without arguments.
    virtual void parameters(const wxString& text) = 0;

    // --- interpreter thread: each returns once the GUI thread has done it, or at a stop ---
    // Marks the paused program's line.
    virtual void ShowCurrentLine() = 0;
    // Announces a debugger stop.
    virtual void deb_end() = 0;
    // The wait of both on this window's GUI thread: the execution manager stops it with its
    // run and resets it before the next.
    virtual WaitSlot& gui_waits() = 0;
};
