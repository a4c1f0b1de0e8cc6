/*
 * Keeps the watch expressions in column 0 and their results in column 1, and the list doubles as
 * the evaluator's source of expressions through GetExpression and ItemCount. Results are filled
 * row by row from getText, which writes Latin-1 text into a fixed buffer.
 */
#include "debugger/wlist_text.h"

#include "console/latin1.h"

WListText::WListText(wxWindow* parent, int id)
    : wxListCtrl(parent, id, wxDefaultPosition, wxSize(200, 100), wxLC_REPORT, wxDefaultValidator,
                 "listctrl") {
    InsertColumn(0, L"Expresiones", wxLIST_FORMAT_LEFT, 100);
    InsertColumn(1, L"Resultados", wxLIST_FORMAT_LEFT, 100);
    Hide();
}

void WListText::insert(long row, const wxString& expr, const wxString& result) {
    // The cell for column 1 is set on the index InsertItem returns, which need not equal row.
    const long at = InsertItem(row, expr);
    SetItem(at, 1, result);
}

void WListText::Eval(int first, int last) {
    // The ItemCount bound lets callers pass a last row past the end; on an empty list Update
    // passes -1, so the loop does nothing.
    for (int row = first; row <= last && row < ItemCount(); ++row) {
        char out[kBufSize];
        // A row that reports ev_NOT_PAUSED is skipped and keeps its old result; any other outcome
        // replaces column 1 with the buffer read as Latin-1.
        if (getText(out, row, kBufSize) != ev_NOT_PAUSED) SetItem(row, 1, from_latin1(out));
    }
}

// The toolkit may call this for its own reasons: without an evaluator, that leaves the
// results alone.
void WListText::Update() {
    if (has_evaluator()) Eval(0, ItemCount() - 1);
}

void WListText::clear_results() {
    // An empty wxString blanks each result and leaves the expressions in place.
    for (int row = 0; row < ItemCount(); ++row) SetItem(row, 1, wxString());
}

wxString WListText::GetVal(int row) const {
    return GetItemText(row, 1);
}

wxString WListText::GetExpressionText(int row) const {
    return GetItemText(row, 0);
}

void WListText::SetExpressionText(int row, const wxString& expr) {
    SetItemText(row, expr);
}

std::string WListText::GetExpression(int row) const {
    return to_latin1(GetExpressionText(row));
}

int WListText::ItemCount() const {
    return GetItemCount();
}

bool WListText::isSelected(int row) const {
    return GetItemState(row, wxLIST_STATE_SELECTED) != 0;
}
