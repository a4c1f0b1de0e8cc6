/*
 * The main window's construction, command wiring, placement on screen, bookkeeping of editor
 * windows and closing. The constructor reads the settings first, because zoom, printer command,
 * window geometry, watch panel and docked console all come from them. Editor windows report their
 * creation and destruction through NewChild and DeadChild, which keep child_count. Open files are
 * registered through NotifyOpen and NotifyClose in a table keyed by canonical_name. Editor-range
 * commands reach the active editor window through sendevent. The closing flag stops DeadChild from
 * opening a replacement window while OnClose empties the client area.
 */
#include "app/parent_frame.h"

#include <algorithm>
#include <wx/html/helpctrl.h>

#include "app/child_frame.h"
#include "app/mytext.h"
#include "console/console_ids.h"
#include "console/output_display.h"
#include "debugger/watch_ids.h"
#include "exec/redir_win.h"
#include "ui/ids.h"
#include "ui/pictures.h"
#include "ui/settings_table.h"
#include "util/filenames.h"

// When expand_fname reports failure, the name's bytes as given become the key, so two spellings of
// such a file give two entries.
std::string canonical_name(const wxString& name) {
    const wxScopedCharBuffer bytes = name.fn_str();
    char out[FN_MAXPATH];
    return expand_fname(bytes.data(), out) ? std::string(out) : std::string(bytes.data());
}

wxString int2string(int n) {
    return wxString::Format("%d", n);
}

ParentFrame::ParentFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size)
    : wxMDIParentFrame(parent, id, title, pos, size) {
    SetIcons(iconos_del_programa());
    LoadDefaultSettings();
    LoadSettings();
    // opcion_entera yields no value when ZOOM is absent or not a whole number; the zoom then falls
    // back to 1.
    SetZoom(opcion_entera("ZOOM").value_or(1));
    SetMenuBar(menu_bar);
    if (hay_opcion("PRINTERCOMMAND")) printer_command = opcion("PRINTERCOMMAND");
    prepare_printing_and_help();
    CreateStatusBar(2, wxSTB_DEFAULT_STYLE, 0);
    crear_tool_bar();
    output_display = new OutputDisplay(this, this, output_font_);
    redir_win = new Redir_win(this, this);
    crear_dialogos();
    colocar_ventana();
    // A one-pixel line across the client width; maximizar_editores then places the editors' area
    // just below it.
    separator_line = new wxStaticLine(this, wxID_ANY, wxPoint(0, 0),
                                      wxSize(GetClientSize().GetWidth(), 1), wxLI_HORIZONTAL);
    maximizar_editores();
    bind_events();
    // The watch panel is shown through the same handler its menu command uses, so menus and panel
    // agree.
    if (opcion("WATCHLIST") == "1") {
        wxCommandEvent show(wxEVT_MENU, ID_VER_WLIST);
        ver_wlist(show);
    }
    if (opcion("CONSOLA_ACOPLADA") == "1") acoplar_consola(true);
    Refresh();
    Update();
}

void ParentFrame::bind_events() {
    Bind(wxEVT_MENU, &ParentFrame::nuevo_cmd, this, ID_NUEVO);
    Bind(wxEVT_MENU, &ParentFrame::openfile, this, ID_ABRIR);
    Bind(wxEVT_MENU, &ParentFrame::cerrar, this, ID_CERRAR);
    Bind(wxEVT_MENU, &ParentFrame::setDirectory, this, ID_DIRECTORIO);
    Bind(wxEVT_MENU, &ParentFrame::page_setup, this, ID_PAGE_SETUP);
    Bind(wxEVT_MENU, &ParentFrame::printer_setup, this, ID_PRINTER_SETUP);
    // Each id in the recent range maps to one entry; open_recent_file turns the id back into an
    // offset.
    Bind(wxEVT_MENU, &ParentFrame::open_recent_file, this, RECENT_IDS_FIRST, RECENT_IDS_LAST);
    Bind(wxEVT_MENU, &ParentFrame::exit, this, ID_SALIR);
    Bind(wxEVT_MENU, &ParentFrame::on_preferences, this, ID_PREFERENCIAS);
    Bind(wxEVT_MENU, &ParentFrame::ver_wlist, this, ID_VER_WLIST);
    Bind(wxEVT_MENU, &ParentFrame::consola_acoplada, this, ID_CONSOLA_ACOPLADA);
    Bind(wxEVT_COMMAND_ENTER, &ParentFrame::altura_visor, this, ID_WLIST_HEIGHT);
    Bind(wxEVT_MENU, &ParentFrame::showOutscreen, this, ID_SHOW_OUTSCREEN);
    Bind(wxEVT_MENU, &ParentFrame::on_set_zoom, this, ID_ZOOM);
    Bind(wxEVT_MENU, &ParentFrame::on_zoom_in, this, ID_ZOOM_IN);
    Bind(wxEVT_MENU, &ParentFrame::on_zoom_out, this, ID_ZOOM_OUT);
    Bind(wxEVT_MENU, &ParentFrame::OnKill, this, ID_TERMINAR);
    Bind(wxEVT_MENU, &ParentFrame::on_exec_env, this, ID_EXEC_ENV);
    for (const int id : {ID_WLIST_INSERT, ID_WLIST_EDIT, ID_WLIST_DELETE, ID_WLIST_DELETEALL})
        Bind(wxEVT_MENU, &ParentFrame::wlist_command, this, id);
    Bind(wxEVT_MENU, &ParentFrame::ayuda, this, ID_AYUDA);
    Bind(wxEVT_MENU, &ParentFrame::on_credits, this, ID_CREDITOS);
    Bind(wxEVT_MENU, &ParentFrame::acercaDe, this, ID_ACERCA_DE);
    // Every editor command id is forwarded to the active editor window by sendevent.
    Bind(wxEVT_MENU, &ParentFrame::sendevent, this, EDITOR_IDS_FIRST, EDITOR_IDS_LAST);
    Bind(wxEVT_COMMAND_ENTER, &ParentFrame::start_exec, this, ID_START_EXEC);
    Bind(wxEVT_COMMAND_ENTER, &ParentFrame::start_deb, this, ID_START_DEB);
    Bind(wxEVT_COMMAND_ENTER, &ParentFrame::end_exec, this, ID_EXEC_END);
    Bind(wxEVT_SIZE, &ParentFrame::OnSize, this);
    Bind(wxEVT_CLOSE_WINDOW, &ParentFrame::OnClose, this);
}

// The toolkit would hand every menu command to the active editor window first; here the
// main window decides which commands are its own and forwards the rest itself.
bool ParentFrame::TryBefore(wxEvent& event) {
    return wxFrame::TryBefore(event);
}

void ParentFrame::colocar_ventana() {
    bool sized = false;
    // A maximized window ignores any saved size; with neither, init_win sizes it from the display.
    if (opcion("MAINWIN_MAX") == "1") {
        Maximize(true);
        sized = true;
    } else {
        const auto w = opcion_entera("MAINWIN_WIDTH"), h = opcion_entera("MAINWIN_HEIGHT");
        if (w && h) {
            SetSize(wxSize(*w, *h));
            sized = true;
        }
    }
    if (!sized) init_win();
    const auto x = opcion_entera("MAINWIN_X"), y = opcion_entera("MAINWIN_Y");
    // A saved -1 becomes 0, so MAINWIN_X=-1 and MAINWIN_Y=40 move the window to (0,40). Without
    // both coordinates the window is centred.
    if (x && y)
        Move(*x == -1 ? 0 : *x, *y == -1 ? 0 : *y);
    else
        Centre(wxBOTH);
}

void ParentFrame::init_win() {
    const wxSize screen = wxGetDisplaySize();
    // Integer arithmetic: a 1920x1080 display gives a 1536x864 window.
    SetSize(wxSize(screen.GetWidth() * 8 / 10, screen.GetHeight() * 8 / 10));
}

wxString ParentFrame::untitled_label() const {
    std::vector<wxString> taken;
    for (wxWindow* w : GetClientWindow()->GetChildren())
        if (auto* c = dynamic_cast<ChildFrame*>(w); c && !c->closed() && c->name.empty())
            taken.push_back(c->display_name());
    // With "nuevo" and "nuevo 3" taken, n=1 fails and n=2 returns "nuevo 2". The list is finite,
    // so a free label is always reached.
    for (int n = 1;; ++n) {
        const wxString label = n == 1 ? wxString("nuevo") : wxString::Format("nuevo %d", n);
        if (std::find(taken.begin(), taken.end(), label) == taken.end()) return label;
    }
}

void ParentFrame::nuevo() {
    // Window numbers only grow and are never reused, even after windows close.
    auto* child = new ChildFrame(this, next_window_number++, untitled_label(), wxDefaultPosition,
                                 wxSize(400, 300));
    child->Show(true);
    child->Activate();
    child->update_checkable_items();
}

void ParentFrame::NewChild() {
    // Only the first window, taking the count from 0 to 1, changes the tools; later calls just
    // count.
    if (child_count++ != 0) return;
    toolbar->EnableTool(ID_GUARDAR, false);
    for (const int id : {ID_IMPRIMIR, ID_DESHACER, ID_REHACER, ID_COPIAR, ID_CORTAR, ID_PEGAR,
                         ID_BUSCAR, ID_COMPILAR, ID_EJECUTAR, ID_INDENTAR, ID_DESINDENTAR})
        toolbar->EnableTool(id, true);
}

void ParentFrame::DeadChild() {
    --child_count;
    // Closing the last window outside application close opens an empty one, keeping at least one
    // editor. While closing, no replacement is made, so CloseChildren's loop can end.
    if (child_count == 0 && !closing)
        nuevo();
    else if (child_count > 0)
        ActivateNext();
}

void ParentFrame::NotifyOpen(const wxString& name, ChildFrame* editor) {
    // A second open of the same canonical path replaces the earlier entry.
    open_files[canonical_name(name)] = editor;
    recent.add_to_recents(name);
    if (ChildFrame* child = GetCurrentChild()) child->update_recent_files_menu();
}

void ParentFrame::NotifyClose(const wxString& name) {
    // A window that never had a file has an empty name and was never entered in the table.
    if (!name.empty()) open_files.erase(canonical_name(name));
}

bool ParentFrame::isOpen(const wxString& name) const {
    return open_editor(name) != nullptr;
}

ChildFrame* ParentFrame::open_editor(const wxString& name) const {
    const auto it = open_files.find(canonical_name(name));
    return it == open_files.end() ? nullptr : it->second;
}

ChildFrame* ParentFrame::GetCurrentChild() const {
    return static_cast<ChildFrame*>(GetActiveChild());
}

void ParentFrame::activate_children() {
    ChildFrame* active = GetCurrentChild();
    if (!active) return;
    // SetZoom and SetTextFont change only the active editor; this pass activates every window
    // once, then returns to the one that was active.
    for (int i = 0; i < child_count; ++i) ActivatePrevious();
    active->Activate();
}

bool ParentFrame::CloseChildren() {
    // Each accepted cerrar lowers child_count through DeadChild. A refused close, or no active
    // window, stops the loop with false.
    while (child_count > 0) {
        ChildFrame* child = GetCurrentChild();
        if (!child || !child->cerrar()) return false;
    }
    return true;
}

void ParentFrame::cerrar(wxCommandEvent&) {
    if (ChildFrame* child = GetCurrentChild(); child && child_count > 0) child->cerrar();
}

void ParentFrame::exit(wxCommandEvent&) {
    // A non-forced close lets OnClose veto it when an editor refuses.
    Close(false);
}

void ParentFrame::OnClose(wxCloseEvent& event) {
    closing = true;
    // Settings are saved before the editors are asked, so they are written even when the close is
    // vetoed.
    SaveSettings();
    // A close that cannot be refused (the session ends) goes through whatever the editors say.
    if (CloseChildren() || !event.CanVeto()) {
        detener_programas();
        Destroy();
        return;
    }
    // Reset on veto so that DeadChild again replaces a last closed window.
    closing = false;
    event.Veto();
}

void ParentFrame::SetZoom(int z) {
    zoom_level = z;
    // The level is kept in the settings as text.
    poner_opcion("ZOOM", int2string(z));
    if (ChildFrame* child = GetCurrentChild()) {
        child->editor()->SetZoom(z);
        activate_children();
    }
}

void ParentFrame::SetTextFont(const wxFont& font) {
    text_font_ = font;
    if (ChildFrame* child = GetCurrentChild()) {
        child->aplicar_fuente(font);
        activate_children();
    }
}

void ParentFrame::sendevent(wxCommandEvent& event) {
    ChildFrame* child = GetCurrentChild();
    // A command the editor window does not handle comes back up to this window.
    if (!child || forwarding) return;
    // The flag makes a command that bounces back from the editor window stop here instead of being
    // sent down again without end.
    forwarding = true;
    child->GetEventHandler()->ProcessEvent(event);
    forwarding = false;
}

void ParentFrame::OnSize(wxSizeEvent& event) {
    // Skip lets the frame's default sizing run as well.
    event.Skip();
    ajustar_editores();
    if (separator_line) {
        separator_line->SetSize(wxSize(GetClientSize().GetWidth(), 1));
        separator_line->Refresh();
    }
}

void ParentFrame::maximizar_editores() {
    if (wxMDIClientWindowBase* client = GetClientWindow()) {
        const wxSize size = GetClientSize();
        // The area starts one pixel down and is one pixel shorter: an 800x600 client gives an
        // editors' area at (0,1) of 800x599.
        client->SetSize(0, 1, size.GetWidth(), size.GetHeight() - 1);
    }
}
