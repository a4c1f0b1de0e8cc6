/*
 * Builds the credits dialog: a banner band above a read-only, word-wrapped text box holding the
 * credits and then the licence, and one "Cerrar" button. The licence's line breaks are joined into
 * paragraphs by unwrapped, so the box wraps them to its own width. The button's id is both the
 * affirmative and the escape id, so Enter, Escape and the button all end the dialog.
 */
#include "app/credits_win.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/panel.h>
#include <wx/arrstr.h>
#include <wx/textctrl.h>

#include "app/banner.h"
#include "app/license_text.h"

namespace {
enum { ID_CERRAR_DIALOGO = 10 };
// Between the credits box's border and its text.
constexpr int CREDITS_MARGIN = 8;

// The licence file is wrapped for a terminal; the dialog's box wraps paragraphs itself.
wxString unwrapped(const wxString& text) {
    wxString out;
    // The '\0' escape character means none: backslashes stay in the text. For "a\n  b\n\nc" the
    // result is "a b\n\nc": the indent is trimmed, lines are joined with a space, and the empty
    // line becomes a paragraph break.
    for (const wxString& paragraph : wxSplit(text, '\n', '\0')) {
        if (paragraph.empty()) {
            out += "\n\n";
        } else {
            // No space goes after a paragraph break or at the very start.
            if (!out.empty() && !out.EndsWith("\n")) out += ' ';
            out += wxString(paragraph).Trim(false);
        }
    }
    // Drops the trailing break that a final empty line leaves.
    return out.Trim();
}

}  // namespace

wxString credits_text() {
    return wxString::FromUTF8(
               "CRÉDITOS\n\n"
               "ZQE es un entorno de programación para el lenguaje ZQ, pensado para un primer "
               "curso de programación: un editor con colores para el lenguaje, un compilador, "
               "una ventana de ejecución que emula una consola de texto de 80 x 25 en dieciséis "
               "colores y un depurador con puntos de parada, ejecución paso a paso y expresiones "
               "vigiladas.\n\n"
               "Lo diseñan y desarrollan los autores del proyecto ZQE. Funciona en escritorios "
               "Linux con GTK 3; el programa zq compila y ejecuta los mismos programas desde la "
               "línea de órdenes.\n\n"
               "LICENCIA\n\n") +
           unwrapped(wxString::FromUTF8(ZQE_LICENSE_TEXT));
}

CreditsWin::CreditsWin(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, L"Créditos", wxDefaultPosition, wxDefaultSize, wxCAPTION) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(banner_band(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 2);
    // GTK's multi-line box draws its text against its border and takes no margins: the border
    // is a frame's, with the box inside it.
    auto* frame = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME);
    // Smaller by the margin on each side: 358 x 284, so that with the sizer's 8-pixel margins the
    // frame's content is 374 x 300.
    auto* text = new wxTextCtrl(frame, wxID_ANY, credits_text(), wxDefaultPosition,
                                wxSize(374 - 2 * CREDITS_MARGIN, 300 - 2 * CREDITS_MARGIN),
                                wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP | wxBORDER_NONE);
    // The margin takes the text's colour and so looks part of the box.
    frame->SetBackgroundColour(text->GetBackgroundColour());
    auto* inside = new wxBoxSizer(wxVERTICAL);
    inside->Add(text, 1, wxEXPAND | wxALL, CREDITS_MARGIN);
    frame->SetSizer(inside);
    column->Add(frame, 1, wxEXPAND | wxALL, 10);
    auto* close = new wxButton(this, ID_CERRAR_DIALOGO, "Cerrar");
    close->SetDefault();
    column->Add(close, 0, wxALIGN_CENTER | wxBOTTOM, 10);
    SetEscapeId(ID_CERRAR_DIALOGO);
    SetAffirmativeId(ID_CERRAR_DIALOGO);
    SetSizerAndFit(column);
    close->SetFocus();
}
