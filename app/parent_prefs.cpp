// The main window's fonts and zoom as the preferences and zoom dialogs change them.
#include "app/child_frame.h"
#include "app/mytext.h"
#include "app/parent_frame.h"
#include "app/pref_win.h"
#include "app/zoom_win.h"
#include "console/output_display.h"
#include "ui/questions.h"

// Both dialogs are built once and reused by every later command.
void ParentFrame::crear_dialogos() {
    pref_win = new PrefWin(this);
    zoom_win = new ZoomWin(this);
}

bool ParentFrame::SetOutputFont(const wxFont& font) {
    // Before the execution window exists, any font is kept.
    if (output_display && !output_display->SetFont(font)) return false;
    output_font_ = font;
    return true;
}

void ParentFrame::on_preferences(wxCommandEvent&) {
    pref_win->CentreOnScreen();
    pref_win->ShowWin();
}

void ParentFrame::on_set_zoom(wxCommandEvent&) {
    // The dialog starts at the current level.
    zoom_win->set_zoom(zoom_level);
    zoom_win->CentreOnScreen();
    if (show_modal(*zoom_win) == wxID_OK) SetZoom(zoom_win->zoom());
    // Focus goes back to the editor whether the dialog was accepted or not.
    if (ChildFrame* child = GetCurrentChild()) child->editor()->SetFocus();
}
