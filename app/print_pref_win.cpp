/*
 * Builds the printing page: an explanation and one checkbox whose state comes from the
 * IMPRIMIR_COLOR option when the page is constructed. PrefWin reads the box back through
 * en_colores on accept.
 */
#include "app/print_pref_win.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/settings_table.h"

PrintPrefWin::PrintPrefWin(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
    auto* explanation = new wxStaticText(
        this, wxID_ANY,
        L"Marcando la opción \"Imprimir en colores\", el texto impreso\ntendrá los mismos "
        L"colores que en la pantalla, si su impresora\nimprime en colores.\nSi su impresora "
        L"imprime en blanco y negro, se imprimirá en\nescala de grises, es decir, igual se leerá "
        L"bien.\nEn general, es preferible dejar marcada esta opción.");
    colour = new wxCheckBox(this, wxID_ANY, "Imprimir en colores");
    // Only "1" checks the box; an unset option or any other value leaves it clear.
    colour->SetValue(opcion("IMPRIMIR_COLOR") == "1");
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(explanation, 0, wxALL, 25);
    page->Add(colour, 0, wxLEFT | wxRIGHT | wxBOTTOM, 25);
    SetSizerAndFit(page);
}
