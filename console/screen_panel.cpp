#include "console/screen_panel.h"

#include <algorithm>
#include <wx/dcbuffer.h>

#include "console/output_display.h"
#include "console/screen.h"

ScreenPanel::ScreenPanel(OutputDisplay* parent, wxWindowID id, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxWindow(parent, id, pos, size, style), display(parent) {
    // Every pixel is painted by the screen, so the toolkit need not erase first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_CHAR, &ScreenPanel::on_char, this);
    Bind(wxEVT_SET_FOCUS, &ScreenPanel::on_focus, this);
    Bind(wxEVT_PAINT, &ScreenPanel::on_paint, this);
    for (const auto type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
          wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
          wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &ScreenPanel::on_scroll, this);
    Bind(wxEVT_MOUSEWHEEL, &ScreenPanel::on_wheel, this);
}

// The scroll bar's position counts rows from the oldest one kept: the live screen is at the
// bottom.
void ScreenPanel::on_scroll(wxScrollWinEvent& event) {
    const int pos = GetScrollPos(wxVERTICAL), page = Screen::rows;
    const wxEventType t = event.GetEventType();
    int to = event.GetPosition();
    if (t == wxEVT_SCROLLWIN_TOP)
        to = 0;
    else if (t == wxEVT_SCROLLWIN_BOTTOM)
        to = GetScrollRange(wxVERTICAL);
    else if (t == wxEVT_SCROLLWIN_LINEUP)
        to = pos - 1;
    else if (t == wxEVT_SCROLLWIN_LINEDOWN)
        to = pos + 1;
    else if (t == wxEVT_SCROLLWIN_PAGEUP)
        to = pos - page;
    else if (t == wxEVT_SCROLLWIN_PAGEDOWN)
        to = pos + page;
    display->scroll_view(display->kept_rows() - to);
}

void ScreenPanel::on_wheel(wxMouseEvent& event) {
    const int steps = event.GetWheelRotation() / std::max(1, event.GetWheelDelta());
    display->scroll_view(display->screen()->back() + steps * event.GetLinesPerAction());
}

void ScreenPanel::on_char(wxKeyEvent& event) {
    display->GetEventHandler()->ProcessEvent(event);
}

void ScreenPanel::on_focus(wxFocusEvent& event) {
    display->GetEventHandler()->ProcessEvent(event);
    event.Skip();
}

// GTK draws only inside a paint, so the execution window draws here rather than through a
// client context from its timer.
void ScreenPanel::on_paint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    display->paint_screen(dc, GetUpdateRegion().GetBox());
}
