// The top border of the watch panel, which the user drags to make the panel taller or
// shorter. Each move asks the panel's parent for the new height (a command event
// ID_WLIST_HEIGHT with the height in pixels as its integer).
#pragma once

#include <wx/window.h>

class PanelSash : public wxWindow {
  public:
    static constexpr int kHeight = 5;
    // panel: the window whose height the drag sets, a child of the main window.
    PanelSash(wxWindow* parent, wxWindow* panel);
    ~PanelSash() override;

  private:
    void on_down(wxMouseEvent& event);
    void on_motion(wxMouseEvent& event);
    void on_up(wxMouseEvent& event);

    wxWindow* panel;
    int from_y = 0, from_height = 0;
};
