// The printing page of the preferences: whether listings are printed in colour.
#pragma once

#include <wx/checkbox.h>
#include <wx/panel.h>

class PrintPrefWin : public wxPanel {
  public:
    explicit PrintPrefWin(wxWindow* parent);

    bool en_colores() const { return colour->IsChecked(); }
    wxCheckBox* colour_box() const { return colour; }

  private:
    wxCheckBox* colour;
};
