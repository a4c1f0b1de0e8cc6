// The "Variables" page: at a pause, every variable of the selected call and the globals with
// their types and values, as a tree; a vector or a two-dimensional matriz chosen in it is
// also shown beside it as a table. After the run ends the values stay, greyed, until the
// next run.
#pragma once

#include <vector>
#include <wx/dataview.h>
#include <wx/grid.h>
#include <wx/panel.h>

#include "debugger/deb_call_stack.h"
#include "debugger/pause_values.h"
#include "debugger/variables_model.h"

class ArrayTable;
class DebugSource;

class VariablesView : public wxPanel {
  public:
    VariablesView(wxWindow* parent, DebugSource* source);

    // A new pause of run.
    void pausa(unsigned run);
    // The variables of calls[call]; at a pause or when another call is chosen.
    void mostrar(const std::vector<DEB_Call>& calls, TableMgr* tables, int call);
    // The run ended: the values stay, greyed.
    void fin();
    bool ended() const { return values.ended(); }

    wxDataViewCtrl* tree() const { return tree_; }
    VariablesModel* model() const { return model_.get(); }
    wxGrid* table() const { return grid; }
    ArrayTable* array() const { return array_; }
    // Shows the row's array as a table (false, the table hidden, when it is neither a vector
    // nor a two-dimensional matriz).
    bool abrir_tabla(const VariablesModel::Node* n);

  private:
    void on_select(wxDataViewEvent& event);
    void refresh_table();

    PauseValues values;
    wxObjectDataPtr<VariablesModel> model_;
    wxDataViewCtrl* tree_;
    wxGrid* grid;
    ArrayTable* array_;
};
