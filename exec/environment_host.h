// The main window as the execution-environment dialog sees it: where the accepted redirection
// names go, and the editor window that takes the accepted arguments. The main window
// implements it.
#pragma once

#include <wx/string.h>

class ProgramEditor;

class EnvironmentHost {
  public:
    virtual ~EnvironmentHost() = default;

    // Empty: the program reads from the execution window (prints on its screen).
    virtual void set_input_filename(const wxString& name) = 0;
    virtual void set_output_filename(const wxString& name) = 0;
    // The editor window activated last, or null.
    virtual ProgramEditor* current_program() = 0;
};
