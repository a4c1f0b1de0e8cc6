// The "Ambiente de ejecución" dialog: a file to read the program's input from instead of the
// keyboard, a file for its output instead of the screen, and the program's arguments. One
// dialog, created hidden with the main window, for every editor window.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

class EnvironmentHost;

class Redir_win : public wxDialog {
  public:
    enum {
        ID_ELEGIR_INPUT = 10,
        ID_ELEGIR_OUTPUT = 20,
        ID_INPUT = 50,
        ID_OUTPUT = 60,
        ID_ARGUMENTS = 70,
        ID_ACEPTAR = 80,
        ID_CANCELAR = 90
    };
    // Modes of IsOk.
    enum { FOR_WRITING = 1, FOR_READING = 2 };

    Redir_win(wxWindow* parent, EnvironmentHost* host);

    // The chosen file, or an empty string.
    wxString get_filename(bool for_saving);
    // Whether the file can be read (FOR_READING), or created or written (FOR_WRITING).
    static bool IsOk(int mode, const wxString& name);
    // Whether the two names reach one file, however they are spelled.
    static bool same_file(const wxString& a, const wxString& b);

    const wxString& input_name() const { return accepted_input; }
    const wxString& output_name() const { return accepted_output; }
    const wxString& arguments() const { return accepted_arguments; }
    wxTextCtrl* input_field() const { return input; }
    wxTextCtrl* output_field() const { return output; }
    wxTextCtrl* arguments_field() const { return args; }

  private:
    void on_elegir_input(wxCommandEvent&);
    void on_elegir_output(wxCommandEvent&);
    void on_aceptar(wxCommandEvent&);
    void on_cancelar(wxCommandEvent&);
    void on_close(wxCloseEvent&);
    // The fields back to what was last accepted, and the dialog closed.
    void restore_and_close();

    EnvironmentHost* host;
    wxTextCtrl* input = nullptr;
    wxTextCtrl* output = nullptr;
    wxTextCtrl* args = nullptr;
    wxString last_input, last_output;
    wxString accepted_input, accepted_output, accepted_arguments;
};
