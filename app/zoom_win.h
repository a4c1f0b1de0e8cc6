// The zoom dialog: the zoom level of every editor, from -100 to 100.
#pragma once

#include <wx/dialog.h>
#include <wx/spinctrl.h>

class ZoomWin : public wxDialog {
  public:
    enum { ID_ZOOM_SPIN = 10, ID_ACEPTAR = 20, ID_CANCELAR = 30 };

    explicit ZoomWin(wxWindow* parent);

    int zoom() const { return spin->GetValue(); }
    void set_zoom(int z) { spin->SetValue(z); }
    wxSpinCtrl* zoom_control() const { return spin; }

  private:
    wxSpinCtrl* spin;
};
