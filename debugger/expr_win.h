// The expression window of an editor window: one expression typed by the user, evaluated
// once against the paused program when "Evaluar" is pressed.
#pragma once

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "debugger/deb_expr_eval.h"

class DebugSource;

class ExprWin : public wxFrame, public ExprEval {
  public:
    // Hidden, with no evaluator; owner is the editor window whose program it reads.
    ExprWin(wxWindow* owner, DebugSource* source);

    // Titled after the editor window, centred, shown, the focus in the input box.
    void abrir(const wxString& editor_title);
    bool Show(bool show = true) override;
    std::string GetExpression(int) const override;
    int ItemCount() const override { return 1; }

    wxTextCtrl* input() const { return expresion; }
    wxTextCtrl* result() const { return resultado; }
    // The "Evaluar" button's work.
    void evaluar();

  private:
    void init_win();
    void eval(wxCommandEvent&) { evaluar(); }
    void close(wxCloseEvent& event);

    wxTextCtrl* expresion = nullptr;
    wxTextCtrl* resultado = nullptr;
    wxButton* cerrar = nullptr;
    wxButton* evaluar_btn = nullptr;
    wxStaticText* label_expresion = nullptr;
    wxStaticText* label_resultado = nullptr;
    DebugSource* source;
};
