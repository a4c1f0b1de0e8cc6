// The watch panel's second page, "Prueba de escritorio": the desk-check table of the current
// run, with its popup menu to export it as CSV or clear it.
#pragma once

#include <wx/listctrl.h>

#include "debugger/deb_desk_check.h"

class DeskView : public wxListCtrl {
  public:
    DeskView(wxWindow* parent, int id);

    DeskCheck& table() { return desk; }
    // Shows the table as it is now.
    void refresh_table();
    // Asks for a file and writes the table there; false when nothing was written.
    bool exportar();
    void limpiar();

  private:
    wxString OnGetItemText(long item, long column) const override;
    void OnRClick(wxMouseEvent& event);

    DeskCheck desk;
    size_t shown_columns = 0;
};
