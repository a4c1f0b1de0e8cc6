/*
 * The MDI child window for one source file. It owns a mytext editor, that editor's search helper
 * and its own menu bar, and it works through its ParentFrame. Menu ids in the parent's main and
 * recent-file ranges are forwarded to the parent; the other ids act on the editor or on the run
 * and debug commands. Opening, saving and closing keep the parent's file list in step through
 * NotifyOpen and NotifyClose. Activation makes a frame current_child and copies the parent's
 * shared font, zoom, view options and menu states into it.
 */
#include "app/child_frame.h"

#include "app/app.h"
#include "app/editor_ids.h"
#include "app/editor_tabs.h"
#include "app/mytext.h"
#include "app/parent_frame.h"
#include "app/text_search.h"
#include "console/console_ids.h"
#include "console/output_display.h"
#include "exec/check_run.h"
#include "exec/compmgr.h"
#include "exec/exec_ids.h"
#include "exec/exec_mgr.h"
#include "ui/ids.h"
#include "ui/questions.h"
#include "ui/pictures.h"
#include "ui/settings_table.h"
#include "util/filenames.h"

#include <wx/filename.h>

// OnActivate sets this to the frame that most recently became active.
ChildFrame* ChildFrame::current_child = nullptr;

ChildFrame::ChildFrame(ParentFrame* main, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size)
    : wxMDIChildFrame(main, id, title, pos, size, wxDEFAULT_FRAME_STYLE),
      parent(main),
      untitled_label(title) {
    SetIcons(iconos_del_programa());
    SetMenuBar(menu_bar);
    text = new mytext(this, ID_EDITOR, wxDefaultPosition, wxDefaultSize,
                      wxHSCROLL | wxBORDER_SUNKEN, wxEmptyString);
    search = std::make_unique<TextSearch>(*text, this);
    // Paired with the single DeadChild call that close_now guards with end_notified.
    parent->NewChild();
    update_checkable_items();
    text->HabilitarGuardar(false);
    // A copy is kept so that OnActivate applies the parent's font only when it has changed since.
    font = parent->text_font();
    text->aplicar_estilo(font);
    create_exec_parts();
    bind_events();
    Activate();
    text->SetFocus();
}

void ChildFrame::bind_events() {
    // Ids in these two ranges reach the parent's handler through evt2parent, so the parent's own
    // commands work from this frame's menu.
    Bind(wxEVT_MENU, &ChildFrame::evt2parent, this, MAIN_IDS_FIRST, MAIN_IDS_LAST);
    Bind(wxEVT_MENU, &ChildFrame::evt2parent, this, RECENT_IDS_FIRST, RECENT_IDS_LAST);
    // Wraps a callable that takes no arguments in a menu handler for one id.
    auto on = [this](int id, auto f) {
        Bind(
            wxEVT_MENU, [f](wxCommandEvent&) { f(); }, id);
    };
    on(ID_GUARDAR, [this] { guardar(); });
    on(ID_GUARDAR_COMO, [this] { guardar_como(); });
    on(ID_DESHACER, [this] { text->Undo(); });
    on(ID_REHACER, [this] { text->Redo(); });
    on(ID_COPIAR, [this] { text->Copy(); });
    on(ID_CORTAR, [this] { text->Cut(); });
    on(ID_PEGAR, [this] { text->pegar(); });
    on(ID_SELECT_ALL, [this] { text->SelectAll(); });
    on(ID_INDENTAR, [this] { text->indentar(); });
    on(ID_DESINDENTAR, [this] { text->desindentar(); });
    on(ID_INDENT_GUIDES, [this] { indent_guides(); });
    on(ID_LINE_NUMBER, [this] { line_number(); });
    on(ID_IMPRIMIR, [this] { print(); });
    on(ID_BUSCAR, [this] { buscar(); });
    on(ID_BUSCAR_OTRA_VEZ, [this] { find_next(); });
    on(ID_REEMPLAZAR, [this] { reemplazar(); });
    on(ID_GOTO_LINE, [this] { goto_line(); });
    on(ID_ULTIMO_ERROR, [this] { ver_ultimo_error(); });
    on(ID_COMPILAR, [this] { compilar(); });
    on(ID_EJECUTAR, [this] { ejecutar(); });
    on(ID_TRACE_INTO, [this] { trace_into(); });
    on(ID_STEP_OVER, [this] { step_over(); });
    on(ID_RUN_TO_CURSOR, [this] { run_to_cursor(); });
    on(ID_COMPROBAR, [this] { comprobar(); });
    on(ID_ELEGIR_EJERCICIO, [this] { elegir_ejercicio(); });
    on(ID_BREAK_POINT, [this] { break_point(); });
    on(ID_TERMINATE, [this] { terminar(); });
    on(ID_EXPR_WIN, [this] { expr_win(); });
    Bind(
        wxEVT_COMMAND_ENTER, [this](wxCommandEvent&) { UpdateToolBar(); }, ID_UPDATE_CONTROLS);
    Bind(wxEVT_COMMAND_ENTER, &ChildFrame::show_error, this, ID_SHOW_ERROR);
    Bind(wxEVT_COMMAND_ENTER, &ChildFrame::OnExecEnd, this, ID_EXEC_END);
    Bind(wxEVT_COMMAND_ENTER, &ChildFrame::OnAsk, this, ID_ASK);
    Bind(wxEVT_COMMAND_ENTER, &ChildFrame::HideLastLineMsg, this, ID_HIDE_LAST_LINE);
    Bind(wxEVT_COMMAND_ENTER, &ChildFrame::msg_deb_end, this, ID_DEB_END);
    // Every close request goes through verificar, including the Close(false) calls made by cerrar
    // and salir_sin_verificar.
    Bind(wxEVT_CLOSE_WINDOW, &ChildFrame::verificar, this);
    Bind(wxEVT_STC_CHANGE, &ChildFrame::NotifyChange, this, ID_EDITOR);
    Bind(wxEVT_STC_ROMODIFYATTEMPT, &ChildFrame::modify_attempt, this, ID_EDITOR);
    Bind(wxEVT_ACTIVATE, &ChildFrame::OnActivate, this);
    Bind(wxEVT_SET_FOCUS, &ChildFrame::OnSetFocus, this);
    Bind(wxEVT_KEY_DOWN, &ChildFrame::NotifyShortCut, this);
}

int ChildFrame::get_newest_file_index() const {
    return parent->get_newest_file_index();
}

wxString ChildFrame::get_recent_file_name(int i) const {
    return parent->get_recent_file_name(i);
}

void ChildFrame::evt2parent(wxCommandEvent& event) {
    parent->GetEventHandler()->ProcessEvent(event);
}

// A path that is empty, missing or not writable gets a message and false, and nothing is loaded.
// On success the save point marks the loaded text as unmodified, so closing the window at once
// asks nothing.
bool ChildFrame::abrir(const wxString& path) {
    const wxScopedCharBuffer bytes = path.fn_str();
    if (path.empty() || !file_exists(bytes.data()) || !file_is_writable(bytes.data())) {
        tell(this, "Error",
             L"El archivo especificado no existe \no no tiene permiso para acceder a el");
        return false;
    }
    text->LoadFile(path);
    text->SetSavePoint();
    name = path;
    show_name();
    return true;
}

// An untitled file goes to guardar_como, and an unmodified one returns true without writing.
// Otherwise the result is whether the text counts as unmodified after SaveFile, so a failed write
// reports false.
bool ChildFrame::guardar() {
    if (name.empty()) return guardar_como();
    if (!text->IsModified()) return true;
    text->SaveFile();
    return !text->IsModified();
}

bool ChildFrame::guardar_como() {
    const wxString old_name = name;
    const bool saved = text->guardar_como();
    name = text->getFileName();
    if (saved) {
        // Another frame already showing the new path is closed without questions, which leaves
        // this frame as the path's only window.
        ChildFrame* other = parent->open_editor(name);
        if (other && other != this) other->salir_sin_verificar();
        parent->NotifyOpen(name, this);
        // The old name is dropped from the parent's list only when it differs from the new one
        // after canonical_name.
        if (!old_name.empty() && canonical_name(old_name) != canonical_name(name))
            parent->NotifyClose(old_name);
        show_name();
    }
    return saved;
}

// Yes saves and carries on only if the save worked. No sets the save point so the close that
// follows sees no changes. Cancel, or dismissing the question, stops the close. Setting save_asked
// spares the user verificar's later "are you sure" question.
bool ChildFrame::cerrar() {
    bool proceed = true;
    if (text->IsModified()) {
        save_asked = true;
        const wxString question = L"El archivo " + display_name() +
                                  L" ha sido modificado,\n Guardar los cambios antes de salir?";
        switch (ask(this, L"Atención", question, wxYES_NO | wxCANCEL)) {
            case wxYES:
                proceed = guardar();
                break;
            case wxNO:
                text->SetSavePoint();
                break;
            default:
                proceed = false;
        }
    }
    return proceed && Close(false);
}

// With check_on_close off, verificar stops any running program and closes without asking anything.
void ChildFrame::salir_sin_verificar() {
    check_on_close = false;
    Close(false);
}

// end_notified makes DeadChild run once even if this method is reached twice.
void ChildFrame::close_now() {
    cerrar_dialogo_busqueda();
    parent->NotifyClose(name);
    if (!end_notified) {
        end_notified = true;
        parent->DeadChild();
    }
    Destroy();
}

void ChildFrame::verificar(wxCloseEvent& event) {
    // A window that goes in any case never leaves its program running behind it.
    if (!event.CanVeto() && programa_en_ejecucion()) terminar_y_esperar();
    if (!check_on_close) {
        if (programa_en_ejecucion()) terminar_y_esperar();
        close_now();
        return;
    }
    bool ok;
    if (text->IsModified()) {
        // cerrar asks and closes the window itself; a refusal must leave the window asking
        // again at the next close request.
        check_on_close = false;
        if (cerrar()) return;
        check_on_close = true;
        ok = false;
    } else if (programa_en_ejecucion()) {
        ok = ask(this, "Mensaje",
                 L"El programa " + display_name() + L" está ejecutándose,\n¿Detener la ejecución?",
                 wxYES_NO) == wxYES;
        if (ok) terminar_y_esperar();
    } else if (!parent->is_closing() && !save_asked && (text->GetLength() > 0 || !name.empty())) {
        ok = ask(this, "Confirmar", L"¿Seguro que desea cerrar " + display_name() + L"?",
                 wxYES_NO) == wxYES;
    } else {
        ok = true;
    }
    // A refusal vetoes the close only when the event allows a veto.
    if (ok)
        close_now();
    else if (event.CanVeto())
        event.Veto();
}

// The save command is enabled only while there are unsaved changes.
void ChildFrame::actualizar_guardar() {
    text->HabilitarGuardar(text->IsModified());
}

void ChildFrame::aplicar_fuente(const wxFont& f) {
    text->SetTextFont(f);
    text->Refresh();
    text->Update();
    font = f;
}

void ChildFrame::OnActivate(wxActivateEvent& event) {
    // Skip first, so the default activation handling still runs; deactivation and frames being
    // destroyed stop here.
    event.Skip();
    if (!event.GetActive() || IsBeingDeleted()) return;
    current_child = this;
    show_name();
    notice_shown = false;
    text->show_cur_pos();
    text->SetFocus();
    tomar_ambiente();
    if (parent->text_font() != font) aplicar_fuente(parent->text_font());
    UpdateToolBar();
    sync_view_option("NUMEROLINEA", ID_LINE_NUMBER, &ChildFrame::show_numbers);
    sync_view_option("INDENTACION", ID_INDENT_GUIDES, &ChildFrame::show_guides);
    text->SetZoom(parent->zoom());
    // The run and step items copy their enabled state from the main menu bar, which holds the
    // running state.
    for (const int id : {ID_EJECUTAR, ID_TRACE_INTO, ID_STEP_OVER, ID_RUN_TO_CURSOR})
        menu_bar->Enable(id, parent->main_menu_bar()->IsEnabled(id));
    actualizar_guardar();
    update_checkable_items();
    update_recent_files_menu();
    menu_bar->Refresh();
    text->SetFocus();
}

// An option value of "1" means shown. The menu check and the view change only when they disagree
// with the stored option.
void ChildFrame::sync_view_option(const wxString& key, int item, void (ChildFrame::*show)(bool)) {
    const bool wanted = opcion(key) == "1";
    if (wanted != menu_bar->IsChecked(item)) {
        menu_bar->Check(item, wanted);
        (this->*show)(wanted);
    }
}

void ChildFrame::show_numbers(bool show) {
    text->ShowLineNumber(show);
}

void ChildFrame::show_guides(bool show) {
    text->SetIndentationGuides(show ? wxSTC_IV_LOOKBOTH : wxSTC_IV_NONE);
}

// shown is the state before the toggle: for example, shown true unchecks the item, hides the view
// and stores "0". The parent's activate_children runs afterwards.
void ChildFrame::toggle_view_option(const wxString& key, int item, bool shown,
                                    void (ChildFrame::*show)(bool)) {
    menu_bar->Check(item, !shown);
    (this->*show)(!shown);
    poner_opcion(key, shown ? "0" : "1");
    parent->activate_children();
}

void ChildFrame::indent_guides() {
    toggle_view_option("INDENTACION", ID_INDENT_GUIDES,
                       text->GetIndentationGuides() != wxSTC_IV_NONE, &ChildFrame::show_guides);
}

void ChildFrame::line_number() {
    toggle_view_option("NUMEROLINEA", ID_LINE_NUMBER, text->line_numbers_shown(),
                       &ChildFrame::show_numbers);
}

// The toolbar belongs to the parent and is shared, so only the current frame changes it; the menu
// bar is this frame's own and is always updated.
void ChildFrame::UpdateToolBar() {
    wxToolBar* tools = parent->tool_bar();
    const bool can_undo = text->CanUndo(), can_redo = text->CanRedo();
    const bool selected = text->isSelected();
    for (const auto& [id, on] : {std::pair{ID_DESHACER, can_undo}, std::pair{ID_REHACER, can_redo},
                                 std::pair{ID_COPIAR, selected}, std::pair{ID_CORTAR, selected},
                                 std::pair{ID_PEGAR, text->SCanPaste()}}) {
        if (is_current()) tools->EnableTool(id, on);
        menu_bar->Enable(id, on);
    }
    menu_bar->Enable(ID_BUSCAR_OTRA_VEZ, search->searched());
    menu_bar->Enable(ID_ULTIMO_ERROR, false);
    // The parent's ID_TERMINAR tool carries the running state, and the terminate and
    // expression-window items follow it.
    const bool running = tools->GetToolEnabled(ID_TERMINAR);
    menu_bar->Enable(ID_TERMINAR, running);
    menu_bar->Enable(ID_EXPR_WIN, running);
}

// The watch-list and output-screen states come from the parent, while the guide and line-number
// checks come from this editor.
void ChildFrame::update_checkable_items() {
    menu_bar->Check(ID_VER_WLIST, parent->watch_shown());
    parent->tool_bar()->ToggleTool(ID_VER_WLIST, parent->watch_shown());
    const OutputDisplay* screen = parent->execution_window();
    const bool screen_shown = screen && screen->IsShown();
    menu_bar->Check(ID_SHOW_OUTSCREEN, screen_shown);
    parent->tool_bar()->ToggleTool(ID_SHOW_OUTSCREEN, screen_shown);
    menu_bar->Check(ID_INDENT_GUIDES, text->GetIndentationGuides() != wxSTC_IV_NONE);
    menu_bar->Check(ID_LINE_NUMBER, text->line_numbers_shown());
    menu_bar->Check(ID_CONSOLA_ACOPLADA, screen && screen->acoplada());
}

// Only the current frame writes status field 0, so background frames never overwrite the active
// one's position.
void ChildFrame::show_cur_pos(int line, int column) {
    if (!is_current()) return;
    parent->SetStatusText(L"Linea: " + int2string(line) + L"   Columna: " + int2string(column), 0);
}

void ChildFrame::show_name() {
    set_tab(*this, name.empty() ? untitled_label : wxFileName(name).GetFullName(), name);
    if (!is_current()) return;
    parent->SetTitle("ZQE - " + display_name());
    parent->SetStatusText(name, 1);
}

// The notice takes status field 1 in place of the file name until clear_notice puts the name back.
void ChildFrame::show_notice(const wxString& notice) {
    if (!is_current()) return;
    parent->SetStatusText(notice, 1);
    notice_shown = true;
}

void ChildFrame::clear_notice() {
    if (!notice_shown || !is_current()) return;
    parent->SetStatusText(name, 1);
    notice_shown = false;
}

// This first destroys earlier recent-file items while the menu holds more than its fixed items. It
// then walks every slot once, starting at the newest index and wrapping around. Each path is
// inserted at the same position, so the entry inserted last, at k = SLOTS, ends on top with
// shortcut 1. Empty slots still advance k, so numbers stay tied to slots and can leave gaps.
void ChildFrame::update_recent_files_menu() {
    for (int id = RECENT_IDS_FIRST + 1;
         file_menu->GetMenuItemCount() > FILE_MENU_FIXED_ITEMS && id <= RECENT_IDS_LAST; ++id)
        if (file_menu->FindItem(id)) file_menu->Destroy(id);
    const RecentFiles& recent = parent->recent_files();
    int i = recent.get_newest_file_index();
    for (int k = 1; k <= RecentFiles::SLOTS; ++k, i = (i + 1) % RecentFiles::SLOTS) {
        const wxString& path = recent.get_recent_file_name(i);
        if (path.empty()) continue;
        file_menu->Insert(RECENT_FILES_POS, RECENT_IDS_LAST + 1 - k,
                          "&" + int2string(RecentFiles::SLOTS + 1 - k) + " " + path,
                          "Abrir el archivo " + path);
    }
}

// Skip lets other handlers of the change event run as well.
void ChildFrame::NotifyChange(wxStyledTextEvent& event) {
    marcar_modificado();
    UpdateToolBar();
    event.Skip();
}

void ChildFrame::modify_attempt(wxStyledTextEvent&) {
    const wxString question =
        L"El fuente no puede ser modificado mientras se esta ejecutando, \nDetener la ejecución?";
    // The control refuses the keystroke only if it is still read-only when this returns, so
    // the stop, which makes it writable, comes afterwards.
    if (ask(this, "Mensaje", question, wxYES_NO) == wxYES)
        CallAfter([this] {
            // The state is checked again because the program may have ended between the answer and
            // this call.
            if (programa_en_ejecucion() || comprobando()) terminar();
        });
}

void ChildFrame::OnSetFocus(wxFocusEvent& event) {
    text->SetFocus();
    event.Skip();
}

// The parent sees the key first; Skip then lets this frame go on processing it.
void ChildFrame::NotifyShortCut(wxKeyEvent& event) {
    parent->GetEventHandler()->ProcessEvent(event);
    event.Skip();
}
