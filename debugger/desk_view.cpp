/*
 * Shows a DeskCheck as a virtual report list: column 0 is the line, and each later column is one
 * expression. Rows are drawn on demand by OnGetItemText from the table's stored rows.
 * refresh_table must be called after the table changes, so that the control's columns and item
 * count follow it. The right-click menu exports the table as CSV or clears it.
 */
#include "debugger/desk_view.h"

#include <wx/filename.h>
#include <wx/menu.h>

#include "debugger/watch_ids.h"
#include "ui/questions.h"
#include "ui/settings_table.h"
#include "util/atomic_file.h"
#include "util/filenames.h"

DeskView::DeskView(wxWindow* parent, int id)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES) {
    // Column 0 is never removed; expression i is shown in list column i + 1.
    InsertColumn(0, wxString::FromUTF8(kLineColumn), wxLIST_FORMAT_RIGHT, 60);
    Bind(wxEVT_RIGHT_DOWN, &DeskView::OnRClick, this);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { exportar(); }, ID_DESK_EXPORT);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { limpiar(); }, ID_DESK_CLEAR);
}

void DeskView::refresh_table() {
    const auto& columns = desk.columns();
    if (shown_columns > columns.size()) {
        // Cleared: the expression columns go, the line column stays.
        while (GetColumnCount() > 1) DeleteColumn(GetColumnCount() - 1);
        shown_columns = 0;
    }
    // Only columns added since the last refresh are appended, so existing columns are kept as they
    // are.
    for (; shown_columns < columns.size(); ++shown_columns)
        AppendColumn(wxString::FromUTF8(columns[shown_columns]), wxLIST_FORMAT_LEFT, 120);
    SetItemCount(static_cast<long>(desk.rows().size()));
    // Scrolls to the last row after each refresh.
    if (!desk.rows().empty()) EnsureVisible(static_cast<long>(desk.rows().size()) - 1);
    Refresh();
}

wxString DeskView::OnGetItemText(long item, long column) const {
    const size_t row = static_cast<size_t>(item);
    // A row the table no longer has is drawn empty.
    if (row >= desk.rows().size()) return {};
    if (column == 0) return wxString::Format("%d", desk.rows()[row].line);
    return wxString::FromUTF8(desk.value(row, static_cast<size_t>(column - 1)));
}

void DeskView::OnRClick(wxMouseEvent& event) {
    wxMenu menu;
    menu.Append(ID_DESK_EXPORT, L"Exportar prueba de escritorio...");
    menu.Append(ID_DESK_CLEAR, L"Limpiar");
    // Export is disabled on an empty table; Limpiar is always offered.
    menu.Enable(ID_DESK_EXPORT, !desk.rows().empty());
    PopupMenu(&menu, event.GetPosition());
}

bool DeskView::exportar() {
    wxString path = choose_file(this, L"Exportar prueba de escritorio", opcion("CWD"),
                                L"Archivos CSV (*.csv)|*.csv|Todos los archivos (*)|*", true);
    if (path.empty()) return false;
    // A name typed without an extension gets .csv; a name with any extension keeps it.
    if (wxFileName(path).GetExt().empty()) path += ".csv";
    const std::string name(path.fn_str());
    if (file_exists(name.c_str()) &&
        ask(this, "Confirmar", L"El archivo " + path + L" ya existe.\n¿Desea reemplazarlo?",
            wxYES_NO) != wxYES)
        return false;
    // The CSV is written atomically, so a failed write does not leave a half-written file under
    // that name.
    if (write_file_atomically(name, desk.to_csv()) != WriteResult::ok) {
        tell(this, "Error", L"No se pudo escribir el archivo " + path);
        return false;
    }
    return true;
}

void DeskView::limpiar() {
    desk.clear();
    refresh_table();
}
