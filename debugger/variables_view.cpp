/*
 * Pairs the variables tree with a grid. The tree reads its rows from a VariablesModel over the
 * view's PauseValues. Selecting a vector or a two-dimensional matriz of simple values fills an
 * ArrayTable over the same values and shows the grid beside the tree. At each pause the model
 * keeps or replaces its rows, then the table is read again for the array still selected, or
 * hidden.
 */
#include "debugger/variables_view.h"

#include <wx/sizer.h>

#include "compiler/tipodato.h"
#include "debugger/array_table.h"

namespace {

// The shape of an array shown as a table: 1 a vector of simple values, 2 a matriz of them,
// 0 neither.
int table_shape(TipoDato* t) {
    auto* a = dynamic_cast<TDArray*>(t);
    if (!a) return 0;
    TipoDato* e = a->getElementsType();
    if (as_simple(e)) return 1;
    // A matriz is an array of arrays of simple values; a third dimension or records give 0.
    auto* rows = dynamic_cast<TDArray*>(e);
    return rows && as_simple(rows->getElementsType()) ? 2 : 0;
}

}  // namespace

VariablesView::VariablesView(wxWindow* parent, DebugSource* source)
    : wxPanel(parent, wxID_ANY), values(source), model_(new VariablesModel(values)) {
    tree_ = new wxDataViewCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(100, 40),
                               wxDV_ROW_LINES | wxDV_VERT_RULES | wxDV_SINGLE);
    tree_->AssociateModel(model_.get());
    tree_->AppendTextColumn(L"Nombre", VariablesModel::col_NOMBRE, wxDATAVIEW_CELL_INERT, 160);
    tree_->AppendTextColumn(L"Tipo", VariablesModel::col_TIPO, wxDATAVIEW_CELL_INERT, 150);
    tree_->AppendTextColumn(L"Valor", VariablesModel::col_VALOR, wxDATAVIEW_CELL_INERT, 300);
    grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(100, 40));
    array_ = new ArrayTable(values);
    // The grid takes ownership of the table, which stays hidden until an array is selected.
    grid->SetTable(array_, true);
    grid->EnableEditing(false);
    grid->SetRowLabelSize(50);
    grid->SetDefaultColSize(70);
    grid->Hide();
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(tree_, 3, wxEXPAND);
    sizer->Add(grid, 2, wxEXPAND | wxLEFT, 4);
    SetSizer(sizer);
    tree_->Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, &VariablesView::on_select, this);
}

void VariablesView::pausa(unsigned run) {
    values.pausa(run);
}

void VariablesView::mostrar(const std::vector<DEB_Call>& calls, TableMgr* tables, int call) {
    model_->mostrar(calls, tables, call);
    tree_->Refresh();
    refresh_table();
}

void VariablesView::fin() {
    values.fin();
    tree_->Refresh();
    if (grid->IsShown()) grid->ForceRefresh();
}

void VariablesView::on_select(wxDataViewEvent& event) {
    abrir_tabla(VariablesModel::node(event.GetItem()));
}

bool VariablesView::abrir_tabla(const VariablesModel::Node* n) {
    const int shape = n && n->kind == VariablesModel::Node::array ? table_shape(n->type) : 0;
    // When no table applies, or the run has ended, the grid is hidden, and the layout is redone
    // only if the grid was showing.
    if (shape == 0 || values.ended()) {
        if (grid->IsShown()) {
            grid->Hide();
            Layout();
        }
        return false;
    }
    array_->mostrar(n->expr, n->call, n->key, shape == 2);
    if (!grid->IsShown()) {
        grid->Show();
        Layout();
    }
    return true;
}

// The table shows the same array at the new pause, whose size may have changed.
void VariablesView::refresh_table() {
    if (!grid->IsShown()) return;
    const VariablesModel::Node* n = VariablesModel::node(tree_->GetSelection());
    // Another selection, or none, hides the table; the same array is shown again with its size at
    // this pause.
    if (!n || n->expr != array_->expression()) {
        grid->Hide();
        Layout();
        return;
    }
    abrir_tabla(n);
}
