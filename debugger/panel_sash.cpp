#include "debugger/panel_sash.h"

#include "debugger/watch_ids.h"

PanelSash::PanelSash(wxWindow* parent, wxWindow* panel)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, kHeight)), panel(panel) {
    SetCursor(wxCursor(wxCURSOR_SIZENS));
    Bind(wxEVT_LEFT_DOWN, &PanelSash::on_down, this);
    Bind(wxEVT_MOTION, &PanelSash::on_motion, this);
    Bind(wxEVT_LEFT_UP, &PanelSash::on_up, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
}

void PanelSash::on_down(wxMouseEvent&) {
    CaptureMouse();
}

void PanelSash::on_motion(wxMouseEvent& event) {
    if (!HasCapture() || !event.Dragging()) return;
    wxWindow* main = panel->GetParent();
    const int y = main->ScreenToClient(ClientToScreen(event.GetPosition())).y;
    auto* ask = new wxCommandEvent(wxEVT_COMMAND_ENTER, ID_WLIST_HEIGHT);
    ask->SetInt(main->GetClientSize().GetHeight() - y);
    main->GetEventHandler()->QueueEvent(ask);
}

void PanelSash::on_up(wxMouseEvent&) {
    if (HasCapture()) ReleaseMouse();
}
