/*
 * Runs the watch panel. The expressions and their results are kept in a hidden WListText, and
 * VisualList shows them row for row as "expression: result" lines, with the changed flags held
 * here. A refresh is queued by Update, or done at once by pausa or after an edit. It evaluates
 * every expression in the selected call of the parked program and compares each result with the
 * one from the previous pause. At a pause it also adds a row to the desk-check table. Insert, edit
 * and delete change the hidden list, the visible list and changed together, so their rows stay
 * aligned.
 */
#include "debugger/watch_list.h"

#include <wx/sizer.h>
#include <wx/textdlg.h>

#include "debugger/debug_source.h"
#include "debugger/panel_sash.h"
#include "debugger/desk_view.h"
#include "debugger/visual_list.h"
#include "debugger/watch_ids.h"
#include "debugger/wlist_text.h"
#include "ui/ids.h"
#include "ui/questions.h"
#include "ui/res/wlist_borrar.xpm"
#include "ui/res/wlist_borrar_todo.xpm"
#include "ui/res/wlist_insertar.xpm"
#include "ui/res/wlist_ocultar.xpm"

namespace {

const int TOOL_BAR_HEIGHT = 30;

wxString shown_line(const wxString& expr, const wxString& result) {
    return expr + ": " + result;
}

}  // namespace

WatchList::WatchList(wxWindow* parent, int id, DebugSource* source)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(600, 200), wxTAB_TRAVERSAL | wxBORDER_NONE),
      source(source) {
    text_list = new WListText(this, ID_WLIST_LISTS);
    build_tool_bar();
    line = new PanelSash(this, this);
    // Sized from the start: the toolkit complains of a notebook laid out smaller than its tabs.
    notebook = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxSize(600, 150));
    list = new VisualList(notebook, ID_WLIST_LISTS, wxDefaultPosition, wxDefaultSize);
    desk_view = new DeskView(notebook, wxID_ANY);
    // A list control asks the toolkit for 170 pixels of height by default, more than the
    // panel's usual height leaves its page, and the toolkit complains at every layout.
    desk_view->SetInitialSize(wxSize(100, 40));
    notebook->AddPage(list, L"Expresiones");
    notebook->AddPage(desk_view, L"Prueba de escritorio");
    add_pause_pages();
    console_place = new wxPanel(this, wxID_ANY);
    console_place->SetSizer(new wxBoxSizer(wxVERTICAL));
    console_place->Hide();
    auto* pages_sizer = new wxBoxSizer(wxVERTICAL);
    pages_sizer->Add(tool_bar, 0, wxEXPAND);
    pages_sizer->Add(notebook, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 2);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(console_place, 0, wxEXPAND | wxRIGHT, 2);
    row->Add(pages_sizer, 1, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(line, 0, wxEXPAND);
    sizer->Add(row, 1, wxEXPAND);
    SetSizer(sizer);
    // A double click edits the row it falls on.
    list->Bind(wxEVT_LISTBOX_DCLICK,
               [this](wxCommandEvent& e) { editar_expresion(e.GetSelection()); });
    Bind(wxEVT_COMMAND_ENTER, &WatchList::UpdateMsg, this, ID_WLIST_UPDATE);
}

void WatchList::build_tool_bar() {
    tool_bar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxSize(-1, TOOL_BAR_HEIGHT),
                             wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    caption = new wxStaticText(tool_bar, wxID_ANY, L"   Visor de Expresiones    ");
    caption->SetForegroundColour(*wxBLACK);
    tool_bar->AddControl(caption);
    const struct {
        int id;
        const char* const* xpm;
        const wchar_t *tip, *help;
    } tools[] = {
        {ID_WLIST_INSERT, wlist_insertar_xpm, L"Insertar expresión (Ctrl-I)",
         L"Insertar Expresión"},
        {ID_WLIST_DELETE, wlist_borrar_xpm, L"Eliminar expresión(Ctrl-D)", L"Eliminar Expresión"},
        {ID_WLIST_DELETEALL, wlist_borrar_todo_xpm, L"Eliminar todas las expresiones(Ctrl-F3)",
         L"Eliminar todas las expresiones"},
        {ID_VER_WLIST, wlist_ocultar_xpm, L"Ocultar visor(Ctrl-H)",
         L"Ocultar Visor de Expresiones"},
    };
    for (const auto& t : tools)
        tool_bar->AddTool(t.id, L"", wxBitmap(t.xpm), wxNullBitmap, wxITEM_NORMAL, t.tip, t.help);
    tool_bar->Realize();
}

void WatchList::insert(const wxString& expr, const wxString& result) {
    // A new expression goes above the first selected row, or at the top when no row is selected.
    const int at = std::max(list->first_selected(), 0);
    list->Insert(shown_line(expr, result), static_cast<unsigned>(at));
    text_list->insert(at, expr, result);
    ++n_expresiones;
    // Its result has not been compared yet, so it is not marked changed.
    if (static_cast<size_t>(at) <= changed.size()) changed.insert(changed.begin() + at, false);
}

void WatchList::append(const wxString& expr) {
    list->Append(shown_line(expr, {}), false);
    text_list->insert(n_expresiones++, expr, {});
    changed.push_back(false);
}

void WatchList::SetItem(long row, const wxString& expr) {
    text_list->SetExpressionText(static_cast<int>(row), expr);
    // The shown result stays the old one until a refresh evaluates the new text.
    list->SetString(static_cast<unsigned>(row),
                    shown_line(expr, text_list->GetVal(static_cast<int>(row))));
}

void WatchList::DeleteItem(long row) {
    text_list->DeleteItem(row);
    list->Delete(static_cast<unsigned>(row));
    --n_expresiones;
    if (static_cast<size_t>(row) < changed.size()) changed.erase(changed.begin() + row);
}

void WatchList::set_exec_env(ZQExec* exec, TableMgr* tables) {
    text_list->set_exec_env(exec, tables);
}

void WatchList::OnInsert() {
    wxString text;
    if (ask_text(this, L"Agregar Expresión",
                 L"Aquí puede insertar una expresión en el Visor de Expresiones. \n\nUna "
                 L"expresión puede ser una variable (Ejemplo: X), o una \noperación con varias "
                 L"variables (Ejemplo: X + Y / Z)",
                 &text)) {
        text.Trim(true).Trim(false);
        // Blank input adds nothing; the refresh is queued either way.
        if (!text.empty()) insert(text, {});
    }
    Update();
}

void WatchList::OnDelete() {
    // Each deletion leaves the other rows' selection in place, and the loop ends when no row is
    // selected. With rows 1 and 3 selected, row 1 goes first, then the old row 3, now at index 2.
    for (int row = list->first_selected(); row >= 0; row = list->first_selected()) DeleteItem(row);
}

void WatchList::OnDeleteAll() {
    text_list->DeleteAllItems();
    list->Clear();
    n_expresiones = 0;
    changed.clear();
}

void WatchList::edit_selected() {
    editar_expresion(list->first_selected());
}

void WatchList::editar_expresion(int row) {
    // An index outside the list, -1 included, gets a message instead of an edit.
    if (row < 0 || row >= n_expresiones) {
        tell(this, "Error", L"Debe seleccionar una expresión para editarla");
        return;
    }
    wxString text = text_list->GetExpressionText(row);
    if (!ask_text(this, L"Editar Expresión",
                  L"Aquí puede editar la expresión seleccionada.\n\nUna expresión puede ser una "
                  L"variable (Ejemplo: X), o una operación\ncon varias variables (Ejemplo: X + Y "
                  L"/ Z)",
                  &text))
        return;
    SetItem(row, text);
    // The refresh runs now rather than queued. Since it is not a pause, results are compared with
    // the same previous pause.
    wxCommandEvent now(wxEVT_COMMAND_ENTER, ID_WLIST_UPDATE);
    UpdateMsg(now);
}

void WatchList::Update() {
    // Queued, the evaluation waits until the event loop handles it, after the current handler
    // returns.
    GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_COMMAND_ENTER, ID_WLIST_UPDATE));
}

void WatchList::pausa() {
    // pause_pending marks this refresh as a pause's. UpdateMsg reads it and clears it, so queued
    // refreshes never add a desk-check row.
    pause_pending = true;
    wxCommandEvent now(wxEVT_COMMAND_ENTER, ID_WLIST_UPDATE);
    GetEventHandler()->ProcessEvent(now);
}

void WatchList::UpdateMsg(wxCommandEvent&) {
    const bool at_pause = pause_pending;
    pause_pending = false;
    const ParkedProgram p = source ? source->parked_program() : ParkedProgram{};
    // A program that executes is never read: its rows keep what they showed.
    if (!p.running) {
        show_pause(p, at_pause);
        text_list->set_call(selected_call);
        text_list->set_exec_env(p.exec, p.table);
        // With no machine there is nothing to evaluate, so the results are emptied.
        if (p.exec)
            text_list->Update();
        else
            text_list->clear_results();
        // No evaluator outlives the pause: the machine and its table may go before the next.
        text_list->set_exec_env(nullptr, nullptr);
        note_values(p, at_pause);
    }
    // The visible list is rebuilt even while the program runs, for example after an insert.
    refill();
}

void WatchList::note_values(const ParkedProgram& p, bool at_pause) {
    // Every flag starts false; with no machine both snapshots are dropped.
    changed.assign(static_cast<size_t>(n_expresiones), false);
    if (!p.exec) {
        previous.clear();
        current.clear();
        return;
    }
    // A new run forgets the old results and empties the desk-check table, so its first pause marks
    // nothing as changed.
    if (p.run != run) {
        run = p.run;
        previous.clear();
        current.clear();
        desk_view->limpiar();
    }
    // Only a pause moves these results into previous; a refresh between pauses compares with the
    // same previous ones.
    if (at_pause) previous = std::move(current);
    current.clear();
    std::vector<std::string> exprs, values;
    for (int i = 0; i < n_expresiones; ++i) {
        const wxString expr = text_list->GetExpressionText(i), value = text_list->GetVal(i);
        current[expr] = value;
        const auto before = previous.find(expr);
        // Results are keyed by the expression's text. X at 3 before and 5 now is changed. A new
        // expression, absent before, is not. Two rows with the same text share one entry.
        changed[static_cast<size_t>(i)] = before != previous.end() && before->second != value;
        exprs.push_back(expr.utf8_string());
        values.push_back(value.utf8_string());
    }
    if (at_pause) {
        ++pause_count;
        // The desk-check row holds the paused line and each expression's text and result, as
        // UTF-8.
        desk_view->table().add_row(p.line, exprs, values);
        desk_view->refresh_table();
    }
}

// The list box shows the model again, keeping the user's selection.
void WatchList::refill() {
    std::vector<int> selected;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        if (list->IsSelected(i)) selected.push_back(static_cast<int>(i));
    list->Clear();
    for (int i = 0; i < n_expresiones; ++i)
        list->Append(shown_line(text_list->GetExpressionText(i), text_list->GetVal(i)),
                     static_cast<size_t>(i) < changed.size() && changed[static_cast<size_t>(i)]);
    // Selected rows past the new count are dropped.
    for (const int i : selected)
        if (i < n_expresiones) list->Select(static_cast<size_t>(i));
}

void WatchList::init_win(int height) {
    const wxSize client = GetParent()->GetClientSize();
    SetSize(0, client.GetHeight() - height, client.GetWidth(), height);
    Layout();
}

int WatchList::preferred_height() const {
    const int tabs = notebook->GetSize().GetHeight() - list->GetSize().GetHeight();
    // The tab strip's height is the notebook's height minus its page's, and at least 30. With
    // characters 14 pixels high and a 25-pixel strip: 30 + 30 + 5 × 16 + 8 = 148.
    return TOOL_BAR_HEIGHT + std::max(tabs, 30) + 5 * (list->GetCharHeight() + 2) + 8;
}

std::vector<wxString> WatchList::expressions() const {
    std::vector<wxString> out;
    for (int i = 0; i < n_expresiones; ++i) out.push_back(text_list->GetExpressionText(i));
    return out;
}
