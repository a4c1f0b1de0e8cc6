/*
 * Builds the execution-environment dialog and checks what the user enters before passing it on.
 * The constructor lays out two file fields, each with a chooser button, and an argument field,
 * then binds the buttons and the close box. Accepting validates the input file and then the output
 * file, handing each to the host as soon as it passes, and finally gives the arguments to the
 * current editor. Cancelling or closing puts the fields back to the last accepted values. The same
 * dialog is reused, whether it is shown modally or not.
 */
#include "exec/redir_win.h"

#include <sys/stat.h>
#include <unistd.h>

#include <wx/bmpbuttn.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "exec/environment_host.h"
#include "exec/program_editor.h"
#include "ui/questions.h"
#include "ui/pictures.h"
#include "ui/settings_table.h"
#include "util/filenames.h"

namespace {

// Trim works in place, so a copy is trimmed at both ends and the caller's string stays as it was.
wxString trimmed(const wxString& s) {
    wxString t = s;
    return t.Trim(true).Trim(false);
}

// A text field with its chooser button to its right.
wxSizer* file_row(wxWindow* parent, wxTextCtrl* field, int button_id) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(field, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    row->Add(new wxBitmapButton(parent, button_id, dibujo("abrir", 16)), 0,
             wxALIGN_CENTER_VERTICAL);
    return row;
}

// A name that stat cannot reach, such as a file not yet created, counts as no directory, so IsOk
// goes on to its own checks.
bool is_directory(const wxString& name) {
    struct stat st {};
    return stat(name.fn_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

Redir_win::Redir_win(wxWindow* parent, EnvironmentHost* host)
    : wxDialog(parent, wxID_ANY, L"Ambiente de ejecución", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      host(host) {
    auto* files =
        new wxStaticBoxSizer(wxVERTICAL, this, L"Definición de archivos de entrada y salida");
    wxWindow* box = files->GetStaticBox();
    files->Add(new wxStaticText(box, wxID_ANY,
                                L"Leer los datos del siguiente archivo, en vez de pedirlos por "
                                L"teclado:\n(Si deja en blanco, el programa pedirá los datos "
                                L"por teclado)"),
               0, wxALL, 4);
    input = new wxTextCtrl(box, ID_INPUT);
    files->Add(file_row(box, input, ID_ELEGIR_INPUT), 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
    files->Add(new wxStaticText(box, wxID_ANY,
                                L"Enviar al siguiente archivo las impresiones, en vez de mostrar "
                                L"en la\npantalla: (Si deja en blanco, el programa imprimirá en "
                                L"la pantalla)"),
               0, wxALL, 4);
    output = new wxTextCtrl(box, ID_OUTPUT);
    files->Add(file_row(box, output, ID_ELEGIR_OUTPUT), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM,
               4);

    auto* arguments_box =
        new wxStaticBoxSizer(wxVERTICAL, this, L"Argumentos de la línea de comandos");
    box = arguments_box->GetStaticBox();
    arguments_box->Add(
        new wxStaticText(box, wxID_ANY, L"Pasar los siguientes argumentos al programa ZQ:"), 0,
        wxALL, 4);
    args = new wxTextCtrl(box, ID_ARGUMENTS);
    args->SetMaxLength(4096);
    arguments_box->Add(args, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
    arguments_box->Add(
        new wxStaticText(box, wxID_ANY,
                         L"Para mayor información sobre el paso de argumentos puede ver en\nla "
                         L"ayuda el uso de las funciones paramval() y pcount()"),
        0, wxALL, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, ID_ACEPTAR, "Aceptar");
    buttons->Add(ok, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, ID_CANCELAR, "Cancelar"));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(files, 0, wxEXPAND | wxALL, 8);
    top->Add(arguments_box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);

    // Enter anywhere accepts, Escape cancels.
    ok->SetDefault();
    // With these ids, Enter and Escape go through the same handlers as the buttons, so the checks
    // and the restoring also happen from the keyboard.
    SetAffirmativeId(ID_ACEPTAR);
    SetEscapeId(ID_CANCELAR);

    Bind(wxEVT_BUTTON, &Redir_win::on_elegir_input, this, ID_ELEGIR_INPUT);
    Bind(wxEVT_BUTTON, &Redir_win::on_elegir_output, this, ID_ELEGIR_OUTPUT);
    Bind(wxEVT_BUTTON, &Redir_win::on_aceptar, this, ID_ACEPTAR);
    Bind(wxEVT_BUTTON, &Redir_win::on_cancelar, this, ID_CANCELAR);
    // The close handler neither skips the event nor destroys the window, so the one dialog
    // survives to be shown again.
    Bind(wxEVT_CLOSE_WINDOW, &Redir_win::on_close, this);
}

wxString Redir_win::get_filename(bool for_saving) {
    // An empty result means the user gave up, and the handlers below then leave the field
    // unchanged.
    return choose_file(this, "Abrir archivo", opcion("CWD"), "*", for_saving);
}

void Redir_win::on_elegir_input(wxCommandEvent&) {
    if (const wxString name = get_filename(false); !name.empty()) input->SetValue(name);
}

// A file to be written need not exist yet: the save form of the dialog lets a new name be
// typed.
void Redir_win::on_elegir_output(wxCommandEvent&) {
    if (const wxString name = get_filename(true); !name.empty()) output->SetValue(name);
}

bool Redir_win::IsOk(int mode, const wxString& name) {
    // An empty name or a folder is refused in both modes.
    if (name.empty() || is_directory(name)) return false;
    const wxScopedCharBuffer path = name.fn_str();
    if (mode == FOR_READING) return access(path.data(), R_OK) == 0;
    // A missing file is judged by its folder, which must exist and take new files.
    return file_is_writable(path.data());
}

bool Redir_win::same_file(const wxString& a, const wxString& b) {
    struct stat sa {
    }, sb{};
    // When both names exist, device and inode decide, so a link or another spelling of the same
    // file still matches.
    if (stat(a.fn_str(), &sa) == 0 && stat(b.fn_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // If either file is missing, both names are passed through expand_fname and the results are
    // compared as text. If that fails too, the raw strings are compared.
    char ca[FN_MAXPATH], cb[FN_MAXPATH];
    if (expand_fname(a.fn_str(), ca) && expand_fname(b.fn_str(), cb))
        return std::string(ca) == std::string(cb);
    return a == b;
}

void Redir_win::on_aceptar(wxCommandEvent&) {
    // The trimmed names are what get checked and given to the host. last_input and last_output
    // keep the raw field text that restoring puts back.
    const wxString in = trimmed(input->GetValue()), out = trimmed(output->GetValue());
    // This check comes before anything is stored, so refusing here changes nothing.
    if (!in.empty() && !out.empty() && same_file(in, out)) {
        tell(this, "Error", "Los archivos de entrada y salida no pueden ser el mismo archivo");
        return;
    }
    // What "Cancelar" restores is what was accepted, step by step.
    if (!in.empty() && !IsOk(FOR_READING, in)) {
        tell(this, "Error",
             "El archivo seleccionado para entrada\nno puede ser abierto para lectura");
        return;
    }
    last_input = input->GetValue();
    accepted_input = in;
    host->set_input_filename(in);
    // Example: a readable input with an unwritable output. The host gets the new input, the
    // message shows, and the dialog stays open; Cancelar would then restore the new input with the
    // old output and arguments.
    if (!out.empty() && !IsOk(FOR_WRITING, out)) {
        tell(this, "Error",
             "El archivo seleccionado para salida\nno puede ser abierto para escritura");
        return;
    }
    last_output = output->GetValue();
    accepted_output = out;
    host->set_output_filename(out);
    accepted_arguments = args->GetValue();
    // With no current program, the arguments are only kept here. parameters() reports a malformed
    // string by itself.
    if (ProgramEditor* editor = host->current_program()) editor->parameters(accepted_arguments);
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}

void Redir_win::restore_and_close() {
    // ChangeValue, unlike SetValue, sends no text-changed event while the fields are put back.
    input->ChangeValue(last_input);
    output->ChangeValue(last_output);
    args->ChangeValue(accepted_arguments);
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}

void Redir_win::on_cancelar(wxCommandEvent&) {
    restore_and_close();
}

void Redir_win::on_close(wxCloseEvent&) {
    restore_and_close();
}
