/*
 * Lists the active calls with their routine and line; choosing a row calls chosen with its index.
 * mostrar and fin rebuild the list with filling set, so selection events the control raises while
 * being filled are not taken for the user's choice.
 */
#include "debugger/calls_view.h"

#include "console/latin1.h"

CallsView::CallsView(wxWindow* parent, std::function<void(int)> on_chosen)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(100, 40),
                 wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES),
      chosen(std::move(on_chosen)) {
    InsertColumn(0, L"Rutina", wxLIST_FORMAT_LEFT, 200);
    InsertColumn(1, L"Línea", wxLIST_FORMAT_RIGHT, 70);
    Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
        if (!filling) chosen(static_cast<int>(e.GetIndex()));
    });
}

void CallsView::mostrar(const std::vector<DEB_Call>& calls, int selected) {
    filling = true;
    DeleteAllItems();
    for (size_t i = 0; i < calls.size(); ++i) {
        const long row = InsertItem(static_cast<long>(i), from_latin1(nombre_rutina(calls[i])));
        SetItem(row, 1, wxString::Format("%d", calls[i].line));
    }
    // An index out of range, such as -1, leaves no row selected.
    if (selected >= 0 && selected < GetItemCount())
        SetItemState(selected, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    filling = false;
}

void CallsView::fin() {
    filling = true;
    DeleteAllItems();
    filling = false;
}
