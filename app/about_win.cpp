/*
 * Builds the about dialog: a banner band across the top, the program's picture, name and version,
 * the notes with the build date, and a Close button. The constructor stacks everything in one
 * vertical sizer and then fits the dialog to that sizer.
 */
#include "app/about_win.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "app/banner.h"
#include "app/build_date.h"
#include "ui/pictures.h"

namespace {
enum { ID_CERRAR_DIALOGO = 10 };
}

// Replace swaps every double blank it finds, and the loop runs until a pass changes nothing, so
// any run of blanks ends as one: "Dec  9 2026" becomes "Dec 9 2026".
wxString build_date() {
    // The compiler's date pads one-digit days with a blank; the box shows single blanks.
    wxString date = ZQE_BUILD_DATE;
    while (date.Replace("  ", " ")) {
    }
    return date;
}

AboutWin::AboutWin(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Acerca de ZQE", wxDefaultPosition, wxDefaultSize, wxCAPTION) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(banner_band(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 2);

    auto* product = new wxBoxSizer(wxHORIZONTAL);
    product->Add(new wxStaticBitmap(this, wxID_ANY, dibujo("zqe", 40)), 0, wxRIGHT, 10);
    auto* name = new wxStaticText(this, wxID_ANY, L"ZQE\nVersión 2 - Año 2003");
    name->SetFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS).Bold());
    product->Add(name, 0, wxALIGN_CENTER_VERTICAL);
    column->Add(product, 0, wxLEFT | wxTOP, 25);
    column->AddSpacer(35);

    // The rules run across the box, whatever width the texts give it.
    const auto rule = [&](int flags) {
        // The 350-pixel width is the rule's minimum, so together with its margins it sets the
        // narrowest the dialog can be; wxEXPAND stretches the rule when the texts are wider.
        column->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxSize(350, 1)), 0,
                    wxEXPAND | wxLEFT | wxRIGHT | flags, 25);
    };
    // The first rule sits right under the spacer; the second one, at rule(wxTOP), also takes the
    // 25-pixel margin above it to keep it clear of the texts.
    rule(0);
    auto* texts = new wxBoxSizer(wxVERTICAL);
    texts->Add(new wxStaticText(this, wxID_ANY,
                                L"ZQE, entorno de programación para el lenguaje ZQ.\n"
                                L"Hecho por el proyecto ZQE como software libre.\n"
                                L"La licencia está en \"Créditos\" y en el archivo LICENSE."));
    texts->Add(new wxStaticText(this, wxID_ANY, L"Fecha de compilación: " + build_date()));
    auto* indented = new wxBoxSizer(wxHORIZONTAL);
    // The texts are indented 60 pixels on the left and keep 25 pixels on the right.
    indented->AddSpacer(60);
    indented->Add(texts);
    indented->AddSpacer(25);
    column->AddSpacer(10);
    column->Add(indented);
    rule(wxTOP);

    auto* close = new wxButton(this, ID_CERRAR_DIALOGO, "Cerrar");
    close->SetDefault();
    column->Add(close, 0, wxALIGN_CENTER | wxALL, 8);
    // Esc and the default action both end the dialog through this one button id.
    SetEscapeId(ID_CERRAR_DIALOGO);
    SetAffirmativeId(ID_CERRAR_DIALOGO);
    // The dialog takes the sizer's minimum size, so the widest text or rule decides its width.
    SetSizerAndFit(column);
    close->SetFocus();
}
