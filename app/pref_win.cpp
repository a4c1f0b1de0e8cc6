/*
 * Builds the preferences dialog with three notebook pages (text font, output font, printing) and
 * accept and cancel buttons. ShowWin reloads the main window's current fonts into the two font
 * pages each time before showing the dialog modally, so they start from what is in use. Accepting
 * tries the output font first; only if the main window takes it are the text font and the colour
 * option applied and the dialog closed with wxID_OK. Cancelling closes with wxID_CANCEL and
 * changes nothing.
 */
#include "app/pref_win.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "app/dialog_keys.h"
#include "app/font_win.h"
#include "app/parent_frame.h"
#include "app/print_pref_win.h"
#include "ui/questions.h"
#include "ui/settings_table.h"

PrefWin::PrefWin(ParentFrame* main_)
    : wxDialog(main_, wxID_ANY, "Preferencias", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      main(main_) {
    auto* panel = new wxPanel(this);
    notebook = new wxNotebook(panel, wxID_ANY);
    texto = new FontWin(notebook);
    salida = new FontWin(notebook);
    // The printing page reads its option only when built here; ShowWin does not reload it.
    impresion = new PrintPrefWin(notebook);
    notebook->AddPage(texto, "Fuente del texto", true);
    notebook->AddPage(salida, "Fuente de salida");
    notebook->AddPage(impresion, L"Impresión");
    auto* aceptar = new wxButton(panel, ID_ACEPTAR, "Aceptar");
    auto* cancelar = new wxButton(panel, ID_CANCELAR, "Cancelar");

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(aceptar, 0, wxRIGHT, 10);
    buttons->Add(cancelar);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(notebook, 1, wxEXPAND | wxALL, 10);
    column->Add(buttons, 0, wxALIGN_CENTRE | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    panel->SetSizer(column);
    auto* whole = new wxBoxSizer(wxVERTICAL);
    whole->Add(panel, 1, wxEXPAND);
    SetSizerAndFit(whole);

    Bind(wxEVT_BUTTON, &PrefWin::on_aceptar, this, ID_ACEPTAR);
    Bind(wxEVT_BUTTON, &PrefWin::on_cancelar, this, ID_CANCELAR);
    teclas_de_dialogo(*this, ID_ACEPTAR, ID_CANCELAR);
}

void PrefWin::ShowWin() {
    texto->InitFont(main->text_font());
    salida->InitFont(main->output_font());
    notebook->SetSelection(0);
    texto->Refresh();
    // Focus goes to the face list, so the keyboard works on the text font page selected just
    // above.
    texto->face_list()->SetFocus();
    show_modal(*this);
}

void PrefWin::on_aceptar(wxCommandEvent&) {
    if (!main->SetOutputFont(salida->GetSelectedFont())) {
        tell(this, "Error", L"El tamaño de fuente de salida es muy chico");
        return;
    }
    main->SetTextFont(texto->GetSelectedFont());
    // Stored as "1" or "0", the values PrintPrefWin compares against.
    poner_opcion("IMPRIMIR_COLOR", impresion->en_colores() ? "1" : "0");
    terminar_dialogo(*this, wxID_OK);
}

void PrefWin::on_cancelar(wxCommandEvent&) {
    terminar_dialogo(*this, wxID_CANCEL);
}
