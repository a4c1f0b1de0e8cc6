// The sample of the font being chosen in a font page of the preferences.
#pragma once

#include <wx/window.h>

class FontPreviewer : public wxWindow {
  public:
    FontPreviewer(wxWindow* parent, const wxSize& size);

  private:
    void OnPaint(wxPaintEvent& event);
};
