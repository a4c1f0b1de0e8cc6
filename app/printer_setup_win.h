// The printer set-up: the printer the listings go to, the copies and the sides of the paper,
// which the print dialog starts from. It prints nothing itself.
#pragma once

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmndata.h>
#include <wx/dialog.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

class PrinterSetupWin : public wxDialog {
  public:
    enum { ID_ACEPTAR = 20, ID_CANCELAR = 30 };

    PrinterSetupWin(wxWindow* parent, const wxPrintData& data);

    // The print data given, with what the dialog shows.
    wxPrintData chosen() const;

    wxTextCtrl* printer_control() const { return printer; }
    wxSpinCtrl* copies_control() const { return copies; }
    wxCheckBox* collate_control() const { return collate; }
    wxChoice* sides_control() const { return sides; }

  private:
    wxPrintData data;
    wxTextCtrl* printer;
    wxSpinCtrl* copies;
    wxCheckBox* collate;
    wxChoice* sides;
};
