/*
 * A dialog that keeps a copy of the given print data and shows four of its fields: printer name,
 * number of copies, collation and duplex mode. chosen returns that copy with the controls' current
 * values written over those four fields, leaving the rest as given. SIDES maps the duplex choice's
 * index to the toolkit's mode, so the choice's entries must stay in SIDES's order.
 */
#include "app/printer_setup_win.h"

#include <algorithm>
#include <iterator>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/dialog_keys.h"

namespace {

// The choices of "Doble cara", in order.
const wxDuplexMode SIDES[] = {wxDUPLEX_SIMPLEX, wxDUPLEX_VERTICAL, wxDUPLEX_HORIZONTAL};

}  // namespace

PrinterSetupWin::PrinterSetupWin(wxWindow* parent, const wxPrintData& given)
    : wxDialog(parent, wxID_ANY, "Configurar impresora", wxDefaultPosition, wxDefaultSize,
               wxCAPTION),
      data(given) {
    printer =
        new wxTextCtrl(this, wxID_ANY, data.GetPrinterName(), wxDefaultPosition, wxSize(260, -1));
    // The count is clamped into the spin's 1 to 99 range: 0 shows as 1, 150 as 99.
    copies = new wxSpinCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                            1, 99, std::clamp(data.GetNoCopies(), 1, 99));
    collate = new wxCheckBox(this, wxID_ANY, "Intercalar las copias");
    collate->SetValue(data.GetCollate());
    sides = new wxChoice(this, wxID_ANY);
    sides->Append("No");
    sides->Append(L"Sí, girando por el borde largo");
    sides->Append(L"Sí, girando por el borde corto");
    // A duplex mode not in SIDES shows as "No", and chosen then writes wxDUPLEX_SIMPLEX back.
    const auto side = std::find(std::begin(SIDES), std::end(SIDES), data.GetDuplex());
    sides->SetSelection(side == std::end(SIDES) ? 0 : static_cast<int>(side - std::begin(SIDES)));

    // Two columns: AddSpacer(0) fills the label column, so the note and the collate box sit under
    // the controls.
    auto* fields = new wxFlexGridSizer(2, 8, 10);
    const auto field = [&](const wxString& label, wxWindow* control) {
        fields->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
        fields->Add(control);
    };
    field("Impresora:", printer);
    fields->AddSpacer(0);
    fields->Add(new wxStaticText(this, wxID_ANY, L"En blanco: la impresora predeterminada."));
    field("Copias:", copies);
    fields->AddSpacer(0);
    fields->Add(collate);
    field("Doble cara:", sides);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(fields, 0, wxALL, 20);
    column->Add(aceptar_cancelar(*this, ID_ACEPTAR, ID_CANCELAR), 0,
                wxALIGN_CENTRE | wxLEFT | wxRIGHT | wxBOTTOM, 20);
    SetSizerAndFit(column);
}

wxPrintData PrinterSetupWin::chosen() const {
    wxPrintData out = data;
    // Surrounding blanks are stripped, so an all-blank entry becomes empty, which the note reads
    // as the default printer.
    out.SetPrinterName(printer->GetValue().Strip(wxString::both));
    out.SetNoCopies(copies->GetValue());
    out.SetCollate(collate->GetValue());
    // No selection (-1) is taken as the first entry, simplex.
    out.SetDuplex(SIDES[std::max(sides->GetSelection(), 0)]);
    return out;
}
