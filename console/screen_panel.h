// The plain child window of the execution window in which the screen is drawn. Keys and the
// focus go on to the execution window; paints are drawn by it. A plain window, not a panel:
// a panel with a child (the input box) may refuse the keyboard focus itself, and the keys
// then stay on the tool bar.
#pragma once

#include <wx/window.h>

class OutputDisplay;

class ScreenPanel : public wxWindow {
  public:
    ScreenPanel(OutputDisplay* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                long style);

  private:
    void on_char(wxKeyEvent& event);
    void on_focus(wxFocusEvent& event);
    void on_paint(wxPaintEvent&);
    void on_scroll(wxScrollWinEvent& event);
    void on_wheel(wxMouseEvent& event);

    OutputDisplay* display;
};
