/*
 * Feeds a wxGrid from PauseValues. mostrar stores the expression, call and key, counts the rows
 * with elementos on the expression and, for a matriz, the columns with elementos on its first row,
 * then tells the grid of the change of shape. GetValue and GetAttr build each cell's expression
 * with celda and ask PauseValues for it; GetAttr also uses the changed flag and whether the
 * program ended to pick the cell's look.
 */
#include "debugger/array_table.h"

#include "debugger/changed_colour.h"
#include "debugger/pause_values.h"

void ArrayTable::mostrar(const std::string& array, int in_call, const std::string& array_key,
                         bool is_matriz) {
    expr = array;
    call = in_call;
    key = array_key;
    matriz = is_matriz;
    const int old_rows = rows, old_cols = cols;
    // Negative counts read as empty; without rows there are no columns either.
    rows = std::max(values.elementos(expr, call), 0);
    cols = rows == 0 ? 0 : matriz ? std::max(values.elementos(expr + "[1]", call), 0) : 1;
    wxGrid* grid = GetView();
    // With no grid attached, the new shape is still kept in rows and cols.
    if (!grid) return;
    // The grid learns the new shape by messages: the old one goes, the new one comes.
    grid->BeginBatch();
    if (old_rows > 0) {
        wxGridTableMessage gone(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, 0, old_rows);
        grid->ProcessTableMessage(gone);
    }
    if (old_cols > 0) {
        wxGridTableMessage gone(this, wxGRIDTABLE_NOTIFY_COLS_DELETED, 0, old_cols);
        grid->ProcessTableMessage(gone);
    }
    if (rows > 0) {
        wxGridTableMessage come(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, rows);
        grid->ProcessTableMessage(come);
    }
    if (cols > 0) {
        wxGridTableMessage come(this, wxGRIDTABLE_NOTIFY_COLS_APPENDED, cols);
        grid->ProcessTableMessage(come);
    }
    grid->EndBatch();
    grid->ForceRefresh();
}

std::string ArrayTable::celda(int row, int col) const {
    // For expression v, row 0 and column 2 give "v[1, 3]" in a matriz and "v[1]" in a vector.
    std::string at = expr + "[" + std::to_string(row + 1);
    if (matriz) at += ", " + std::to_string(col + 1);
    return at + "]";
}

wxString ArrayTable::GetValue(int row, int col) {
    bool changed = false;
    const std::string at = celda(row, col);
    // The key's text up to its first '|' names the cell together with its expression; with no '|',
    // find gives npos, npos + 1 is 0 and the prefix is empty.
    return values.valor(at, call, key.substr(0, key.find('|') + 1) + at, &changed);
}

wxString ArrayTable::GetRowLabelValue(int row) {
    return wxString::Format("%d", row + 1);
}

wxString ArrayTable::GetColLabelValue(int col) {
    return matriz ? wxString::Format("%d", col + 1) : wxString(L"Valor");
}

wxGridCellAttr* ArrayTable::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind) {
    bool changed = false;
    const std::string at = celda(row, col);
    values.valor(at, call, key.substr(0, key.find('|') + 1) + at, &changed);
    const bool ended = values.ended();
    // Null leaves the grid's default look.
    if (!changed && !ended) return nullptr;
    auto* attr = new wxGridCellAttr;
    // The ended colour wins over the changed one; only a changed cell is bold.
    attr->SetTextColour(ended ? ENDED_COLOUR : CHANGED_COLOUR);
    if (changed) {
        wxFont bold = GetView()->GetDefaultCellFont();
        bold.MakeBold();
        attr->SetFont(bold);
    }
    attr->SetReadOnly();
    return attr;
}
