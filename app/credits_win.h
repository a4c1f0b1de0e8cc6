// The credits: who makes the environment and under which licence it is given.
#pragma once

#include <wx/dialog.h>

class CreditsWin : public wxDialog {
  public:
    explicit CreditsWin(wxWindow* parent);
};

// The text of the credits dialog: the credits and the licence of the LICENSE file.
wxString credits_text();
