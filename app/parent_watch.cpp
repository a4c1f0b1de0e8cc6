// The main window's side of the watch panel: showing and hiding it, its commands, the space
// it takes from the editors and the expressions kept in the settings file.
#include "app/child_frame.h"
#include "app/parent_frame.h"
#include "console/output_display.h"
#include "debugger/watch_ids.h"
#include "debugger/watch_list.h"
#include "ui/ids.h"

WatchList& ParentFrame::panel() {
    if (!watch) {
        watch = new WatchList(this, ID_WATCH_PANEL, this);
        watch->Hide();
        // In the saved order: restoring must not turn the list upside down at every start.
        for (const wxString& e : watch_expressions) watch->append(e);
    }
    return *watch;
}

bool ParentFrame::watch_shown() const {
    return watch && watch->IsShown();
}

void ParentFrame::ver_wlist(wxCommandEvent&) {
    WatchList& w = panel();
    w.Show(!w.IsShown());
    menu_bar->Check(ID_VER_WLIST, w.IsShown());
    toolbar->ToggleTool(ID_VER_WLIST, w.IsShown());
    if (ChildFrame* child = GetCurrentChild()) child->update_checkable_items();
    ajustar_editores();
}

void ParentFrame::wlist_command(wxCommandEvent& event) {
    WatchList& w = panel();
    switch (event.GetId()) {
        case ID_WLIST_INSERT:
            w.OnInsert();
            break;
        case ID_WLIST_EDIT:
            w.edit_selected();
            break;
        case ID_WLIST_DELETE:
            w.OnDelete();
            break;
        case ID_WLIST_DELETEALL:
            w.OnDeleteAll();
            break;
        default:
            break;
    }
}

void ParentFrame::ajustar_editores() {
    wxMDIClientWindowBase* client = GetClientWindow();
    if (!watch_shown() || !client) {
        maximizar_editores();
        return;
    }
    const wxSize size = GetClientSize();
    watch_height = std::max(watch->preferred_height(), size.GetHeight() / 6);
    client->SetSize(0, 1, size.GetWidth(), size.GetHeight() - watch_height - 1);
    watch->init_win(watch_height);
    Refresh();
}

void ParentFrame::watch_at_pause() {
    if (watch) watch->pausa();
}

ParkedProgram ParentFrame::parked_program() {
    wxWindow* running = output_display ? output_display->executing_window() : nullptr;
    if (auto* child = dynamic_cast<ChildFrame*>(running)) return child->parked_program();
    return {};
}

void ParentFrame::mostrar_llamada(int line) {
    wxWindow* running = output_display ? output_display->executing_window() : nullptr;
    if (auto* child = dynamic_cast<ChildFrame*>(running)) child->mostrar_llamada(line);
}

int ParentFrame::llamada_elegida() const {
    return watch ? watch->llamada() : 0;
}

std::vector<wxString> ParentFrame::expresiones_vigilancia() const {
    return watch ? watch->expressions() : watch_expressions;
}
