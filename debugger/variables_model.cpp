/*
 * Builds the tree behind the Variables page. mostrar makes a top row for each local of the chosen
 * call, then one for each global, and the wxDataViewModel overrides give the control its children,
 * values and colours when it asks for them. build makes a node's children the first time the node
 * is opened: a record's fields, an array's elements, or groups that split a long array. Each node
 * carries the expression that reads it, its call, and a key kept from one pause to the next.
 * PauseValues reads the value through these and tells whether it changed. A row's item is the
 * node's address.
 */
#include "debugger/variables_model.h"

#include "compiler/tablemgr.h"
#include "console/latin1.h"
#include "debugger/changed_colour.h"
#include "debugger/deb_exprparser.h"
#include "debugger/pause_values.h"

namespace {

VariablesModel::Node::Kind kind_of(TipoDato* t) {
    if (dynamic_cast<TDArray*>(t)) return VariablesModel::Node::array;
    if (dynamic_cast<TDRec*>(t)) return VariablesModel::Node::record;
    return VariablesModel::Node::simple;
}

}  // namespace

// The key joins scope and name with '|': "suma#2|X" for a local, "|X" for a global.
std::unique_ptr<VariablesModel::Node> VariablesModel::variable(const Var* v, int call,
                                                               const std::string& scope) const {
    auto n = std::make_unique<Node>();
    n->name = v->getName();
    n->expr = v->getName();
    n->type = v->getType();
    n->type_text = texto_tipo(n->type);
    n->kind = kind_of(n->type);
    n->call = call;
    n->key = scope + "|" + n->expr;
    return n;
}

std::unique_ptr<VariablesModel::Node> VariablesModel::hijo(Node* parent, TipoDato* t,
                                                           const std::string& name,
                                                           const std::string& expr) const {
    auto n = std::make_unique<Node>();
    n->parent = parent;
    n->name = name;
    n->expr = expr;
    n->type = t;
    n->type_text = texto_tipo(t);
    n->kind = kind_of(t);
    n->call = parent->call;
    // A child keeps its parent's scope, up to and including the '|', and adds its own expression,
    // so "|V" has the child "|V[3]".
    n->key = parent->key.substr(0, parent->key.find('|') + 1) + expr;
    return n;
}

void VariablesModel::mostrar(const std::vector<DEB_Call>& calls, TableMgr* tables, int call) {
    std::vector<std::unique_ptr<Node>> rows;
    std::string which;
    if (call >= 0 && call < static_cast<int>(calls.size())) {
        // The last call is the main program, whose variables are the globals added below.
        const bool main_call = call + 1 == static_cast<int>(calls.size());
        if (!main_call) {
            // A call is named by its depth from the main program, which stays the same while
            // it is active: each depth of a recursion has its own values.
            const std::string scope = nombre_rutina(calls[static_cast<size_t>(call)]) + "#" +
                                      std::to_string(calls.size() - 1 - call);
            for (const Var* v : variables_de(calls[static_cast<size_t>(call)].proc))
                rows.push_back(variable(v, call, scope));
        }
        for (const Var* v : variables_de(tables ? tables->getMainProc() : nullptr))
            rows.push_back(variable(v, DEB_ExprParser::kOutermost, ""));
    }
    // A variable of the same name but another type changes which, so its rows are made anew.
    for (const auto& n : rows) which += n->key + ":" + n->type_text + "\n";
    // The same variables: the rows stay, opened as they were; their counts are read anew.
    if (which == shown && !rows.empty()) {
        bool same_counts = true;
        // Only top arrays that are already opened are checked: an array with a new element count
        // would have wrong groups, so the whole tree is rebuilt.
        for (const auto& n : top)
            if (n->kind == Node::array && n->built)
                same_counts &= values.elementos(n->expr, n->call) == n->last;
        if (same_counts) return;
    }
    shown = which;
    top = std::move(rows);
    Cleared();
}

const std::vector<std::unique_ptr<VariablesModel::Node>>& VariablesModel::children(Node* n) const {
    if (!n->built) build(n);
    return n->kids;
}

// An array's elements, in groups of at most kGrupo (groups of groups for a larger one).
void VariablesModel::build(Node* n) const {
    // Marked first, so a node that yields no children, after the run or with no elements, is not
    // built again.
    n->built = true;
    if (n->kind == Node::record) {
        auto* r = dynamic_cast<TDRec*>(n->type);
        if (values.ended() || !r) return;
        for (int i = 0; i < r->fieldCount(); ++i) {
            const Var* f = r->findField(i);
            n->kids.push_back(hijo(n, f->getType(), f->getName(), n->expr + "." + f->getName()));
        }
        return;
    }
    if (n->kind != Node::array && n->kind != Node::range) return;
    // A group's expression is its array's.
    TipoDato* elements = n->type;
    const std::string& array = n->expr;
    if (n->kind == Node::array) {
        auto* a = dynamic_cast<TDArray*>(n->type);
        const int count = values.ended() || !a ? -1 : values.elementos(n->expr, n->call);
        if (count <= 0) return;
        elements = a->getElementsType();
        n->first = 1;
        n->last = count;
    }
    const int span = n->last - n->first + 1;
    int step = 1;
    while (span > step * kGrupo) step *= kGrupo;
    for (int i = n->first; i <= n->last; i += step) {
        if (step == 1) {
            const std::string at = "[" + std::to_string(i) + "]";
            n->kids.push_back(hijo(n, elements, at, array + at));
            continue;
        }
        auto g = std::make_unique<Node>();
        g->parent = n;
        g->kind = Node::range;
        g->first = i;
        g->last = std::min(i + step - 1, n->last);
        g->name = "[" + std::to_string(g->first) + ".." + std::to_string(g->last) + "]";
        g->expr = array;  // the array the group's elements belong to
        g->type = elements;
        g->call = n->call;
        // A group shares its array's key and has no value of its own: valor gives it empty text.
        g->key = n->key;
        n->kids.push_back(std::move(g));
    }
}

wxString VariablesModel::valor(const Node* n, bool* changed) const {
    *changed = false;
    if (n->kind == Node::range) return {};
    return values.valor(n->expr, n->call, n->key, changed);
}

void VariablesModel::GetValue(wxVariant& value, const wxDataViewItem& item, unsigned col) const {
    const Node* n = node(item);
    bool changed = false;
    switch (col) {
        case col_NOMBRE:
            value = from_latin1(n->name);
            break;
        case col_TIPO:
            value = from_latin1(n->type_text);
            break;
        default:
            value = valor(n, &changed);
            break;
    }
}

bool VariablesModel::GetAttr(const wxDataViewItem& item, unsigned col,
                             wxDataViewItemAttr& attr) const {
    // After the run every column is greyed, changed or not.
    if (values.ended()) {
        attr.SetColour(ENDED_COLOUR);
        return true;
    }
    bool changed = false;
    // Only the value column stands out, bold in the changed colour.
    if (col != col_VALOR) return false;
    valor(node(item), &changed);
    if (!changed) return false;
    attr.SetColour(CHANGED_COLOUR);
    attr.SetBold(true);
    return true;
}

wxDataViewItem VariablesModel::GetParent(const wxDataViewItem& item) const {
    const Node* n = node(item);
    return n && n->parent ? VariablesModel::item(n->parent) : wxDataViewItem();
}

bool VariablesModel::IsContainer(const wxDataViewItem& item) const {
    const Node* n = node(item);
    // The null item is the root. Arrays, records and groups count as containers even before they
    // are built, so they may open onto nothing.
    if (!n) return true;
    return n->kind != Node::simple;
}

unsigned VariablesModel::GetChildren(const wxDataViewItem& item, wxDataViewItemArray& kids) const {
    Node* n = node(item);
    // The root's children are the top rows; any other node is built here on its first request.
    const auto& list = n ? children(n) : top;
    for (const auto& k : list) kids.Add(VariablesModel::item(k.get()));
    return static_cast<unsigned>(list.size());
}
