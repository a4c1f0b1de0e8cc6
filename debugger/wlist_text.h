// The watch panel's model: a hidden two-column list ("Expresiones", "Resultados") that is
// also the list of expressions the evaluator reads.
#pragma once

#include <wx/listctrl.h>

#include "debugger/deb_expr_eval.h"

class WListText : public wxListCtrl, public ExprEval {
  public:
    WListText(wxWindow* parent, int id);

    void insert(long row, const wxString& expr, const wxString& result);
    // Re-evaluates rows first .. last into column 1. A row whose program is not paused keeps
    // its result.
    void Eval(int first, int last);
    void Update() override;
    // No program to read: every result empty.
    void clear_results();
    wxString GetVal(int row) const;
    wxString GetExpressionText(int row) const;
    void SetExpressionText(int row, const wxString& expr);
    std::string GetExpression(int row) const override;
    int ItemCount() const override;
    bool isSelected(int row) const;
};
