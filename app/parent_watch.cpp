// The main window's side of the watch panel: showing and hiding it, its commands, the space
// it takes from the editors and the expressions kept in the settings file.
#include <wx/notebook.h>

#include "app/child_frame.h"
#include "app/parent_frame.h"
#include "console/output_display.h"
#include "debugger/check_view.h"
#include "debugger/watch_ids.h"
#include "debugger/panel_sash.h"
#include "debugger/watch_list.h"
#include "ui/ids.h"
#include "ui/settings_table.h"

namespace {

// The editors' area never gets less than this from the panel.
constexpr int kEditorsLeast = 120;

}  // namespace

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

void ParentFrame::altura_visor(wxCommandEvent& event) {
    poner_opcion("VISOR_ALTO", wxString::Format("%d", event.GetInt()));
    ajustar_editores();
}

void ParentFrame::consola_acoplada(wxCommandEvent&) {
    acoplar_consola(!(output_display && output_display->acoplada()));
}

void ParentFrame::acoplar_consola(bool on) {
    if (!output_display) return;
    WatchList& w = panel();
    // Docked, the screen lives in the panel: the panel is shown with it.
    if (on && !w.IsShown()) {
        wxCommandEvent show(wxEVT_MENU, ID_VER_WLIST);
        ver_wlist(show);
    }
    output_display->acoplar(on ? w.lugar_consola() : nullptr);
    w.mostrar_consola(on);
    poner_opcion("CONSOLA_ACOPLADA", on ? "1" : "0");
    menu_bar->Check(ID_CONSOLA_ACOPLADA, on);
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
    // The height the user dragged the border to, else room for the docked screen, else the
    // list's five lines (more for the checking's page, which shows outputs side by side),
    // measured on the panel as it is laid out now: never more than half the window, or a tall
    // panel would keep itself tall. The editors keep some room.
    const int least = std::min(watch->preferred_height(), size.GetHeight() / 2);
    int wanted = static_cast<int>(opcion_entera("VISOR_ALTO").value_or(0));
    if (wanted <= 0) {
        const bool checking = check_view && watch->pages()->GetCurrentPage() == check_view;
        wanted = output_display && output_display->acoplada()
                     ? std::min(output_display->screen_size().GetHeight() + PanelSash::kHeight + 8,
                                size.GetHeight() / 2)
                     : std::max(least, size.GetHeight() * (checking ? 2 : 1) / 6);
    }
    watch_height = std::max(std::min(wanted, size.GetHeight() - kEditorsLeast), least);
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
