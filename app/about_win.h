// The about box: the product's pictures, name and version, who makes it and the build date.
#pragma once

#include <wx/dialog.h>

class AboutWin : public wxDialog {
  public:
    explicit AboutWin(wxWindow* parent);
};

// The day the program was built: English month abbreviation, day and year ("Dec 9 2026").
wxString build_date();
