/*
 * Builds the zoom dialog: a caption, a spin control that takes -100 to 100 and starts at 1, a line
 * of explanation and the accept and cancel buttons, all in one column with 20-pixel margins.
 */
#include "app/zoom_win.h"

#include <algorithm>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/dialog_keys.h"

ZoomWin::ZoomWin(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Zoom", wxDefaultPosition, wxDefaultSize, wxCAPTION) {
    auto* label = new wxStaticText(this, wxID_ANY, "Zoom:");
    spin = new wxSpinCtrl(this, ID_ZOOM_SPIN, "1", wxDefaultPosition, wxDefaultSize,
                          wxSP_ARROW_KEYS, -100, 100, 1);
    // The spin box is at least 70 pixels wide, so a value such as -100 stays readable even when
    // its best size is narrower.
    spin->SetMinSize(wxSize(std::max(spin->GetBestSize().GetWidth(), 70), -1));
    auto* explanation = new wxStaticText(
        this, wxID_ANY,
        L"Ingresando un valor positivo el texto se verá más grande,\n ingresando un valor "
        L"negativo se verá más pequeño");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(label, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 10);
    row->Add(spin);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 0, wxALL, 20);
    column->Add(explanation, 0, wxLEFT | wxRIGHT | wxBOTTOM, 20);
    column->Add(aceptar_cancelar(*this, ID_ACEPTAR, ID_CANCELAR), 0,
                wxALIGN_CENTRE | wxLEFT | wxRIGHT | wxBOTTOM, 20);
    SetSizerAndFit(column);
}
