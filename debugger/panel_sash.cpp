/*
 * Turns a drag on a thin strip into height requests. on_down records the pointer's y and the
 * panel's height and captures the mouse. on_motion sends the panel's parent an ID_WLIST_HEIGHT
 * command on each move, and on_up or destruction releases the capture.
 */
#include "debugger/panel_sash.h"

#include "debugger/watch_ids.h"

PanelSash::PanelSash(wxWindow* parent, wxWindow* panel)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, kHeight)), panel(panel) {
    SetCursor(wxCursor(wxCURSOR_SIZENS));
    Bind(wxEVT_LEFT_DOWN, &PanelSash::on_down, this);
    Bind(wxEVT_MOTION, &PanelSash::on_motion, this);
    Bind(wxEVT_LEFT_UP, &PanelSash::on_up, this);
    // wxWidgets wants capture loss handled; nothing else is needed, because on_motion checks
    // HasCapture.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
}

PanelSash::~PanelSash() {
    if (HasCapture()) ReleaseMouse();
}

void PanelSash::on_down(wxMouseEvent& event) {
    from_y = event.GetPosition().y;
    from_height = panel->GetSize().GetHeight();
    CaptureMouse();
}

void PanelSash::on_motion(wxMouseEvent& event) {
    if (!HasCapture() || !event.Dragging()) return;
    wxWindow* main = panel->GetParent();
    if (!main || main->IsBeingDeleted()) return;
    // The pointer y pixels above where it was pressed asks for y pixels more.
    wxCommandEvent ask(wxEVT_COMMAND_ENTER, ID_WLIST_HEIGHT);
    // Pressed at y 2 with height 150, a move to y -38 asks for 150 + 2 + 38 = 190.
    ask.SetInt(from_height + from_y - event.GetPosition().y);
    main->GetEventHandler()->ProcessEvent(ask);
}

void PanelSash::on_up(wxMouseEvent&) {
    if (HasCapture()) ReleaseMouse();
}
