// The rows of the "Variables" page: the variables of the selected call, then the globals,
// each opening as a tree of fields and elements. Rows and their values are made only when
// they are opened or drawn; an array of many elements opens in groups of at most 100.
#pragma once

#include <memory>
#include <string>
#include <vector>
#include <wx/dataview.h>

#include "debugger/deb_call_stack.h"

class PauseValues;
class TableMgr;
class TipoDato;

class VariablesModel : public wxDataViewModel {
  public:
    enum Column { col_NOMBRE, col_TIPO, col_VALOR, col_COUNT };
    // Arrays open in groups of this many elements at most.
    static constexpr int kGrupo = 100;

    struct Node {
        enum Kind { simple, array, record, range };
        Node* parent = nullptr;
        Kind kind = simple;
        std::string name, type_text;
        std::string expr;          // the expression that reads it, in Latin-1
        std::string key;           // names it from one pause to the next
        TipoDato* type = nullptr;  // an array's or a range's element type: read while paused
        int call = 0;
        int first = 0, last = 0;  // a range's elements
        bool built = false;
        std::vector<std::unique_ptr<Node>> kids;
    };

    explicit VariablesModel(PauseValues& values) : values(values) {}

    // At a pause: the variables of calls[call] and the globals. Rows that are the same
    // variables as before stay, opened as they were.
    void mostrar(const std::vector<DEB_Call>& calls, TableMgr* tables, int call);
    // The node of a row, or null.
    static Node* node(const wxDataViewItem& item) { return static_cast<Node*>(item.GetID()); }
    static wxDataViewItem item(const Node* n) { return wxDataViewItem(const_cast<Node*>(n)); }
    const std::vector<std::unique_ptr<Node>>& roots() const { return top; }
    // The children of a node, made now if they were not.
    const std::vector<std::unique_ptr<Node>>& children(Node* n) const;

    unsigned GetColumnCount() const override { return col_COUNT; }
    wxString GetColumnType(unsigned) const override { return "string"; }
    void GetValue(wxVariant& value, const wxDataViewItem& item, unsigned col) const override;
    bool SetValue(const wxVariant&, const wxDataViewItem&, unsigned) override { return false; }
    bool GetAttr(const wxDataViewItem& item, unsigned col, wxDataViewItemAttr& attr) const override;
    wxDataViewItem GetParent(const wxDataViewItem& item) const override;
    bool IsContainer(const wxDataViewItem& item) const override;
    bool HasContainerColumns(const wxDataViewItem&) const override { return true; }
    unsigned GetChildren(const wxDataViewItem& item, wxDataViewItemArray& kids) const override;

    // A row's value text and whether it changed since the previous pause.
    wxString valor(const Node* n, bool* changed) const;

  private:
    std::unique_ptr<Node> variable(const Var* v, int call, const std::string& scope) const;
    std::unique_ptr<Node> hijo(Node* parent, TipoDato* t, const std::string& name,
                               const std::string& expr) const;
    void build(Node* n) const;

    PauseValues& values;
    std::vector<std::unique_ptr<Node>> top;
    std::string shown;  // which variables the rows are, to tell whether they may stay
};
