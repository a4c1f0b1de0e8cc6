/*
 * Builds the evaluation frame at fixed positions. On Evaluar or Enter it reads the program that
 * the DebugSource reports as parked. evaluar binds the evaluator to that machine and table for one
 * getText call only and unbinds it afterwards, so nothing is kept across pauses. A close by the
 * user only hides the frame, so abrir reuses the same window and its last expression.
 */
#include "debugger/expr_win.h"

#include <wx/panel.h>

#include "console/latin1.h"
#include "debugger/debug_source.h"
#include "debugger/watch_ids.h"

ExprWin::ExprWin(wxWindow* owner, DebugSource* source)
    : wxFrame(owner, wxID_ANY, L"Evaluar expresion", wxDefaultPosition, wxSize(600, 155),
              wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_FLOAT_ON_PARENT),
      source(source) {
    // The frame's decorations come out of its size; the buttons' row must still fit.
    SetClientSize(600, 145);
    init_win();
    Bind(wxEVT_CLOSE_WINDOW, &ExprWin::close, this);
}

void ExprWin::init_win() {
    auto* panel = new wxPanel(this);
    label_expresion = new wxStaticText(panel, wxID_ANY, L"Expresión", wxPoint(25, 5));
    expresion =
        new wxTextCtrl(panel, wxID_ANY, L"", wxPoint(25, 25), wxSize(550, 25), wxTE_PROCESS_ENTER);
    label_resultado = new wxStaticText(panel, wxID_ANY, L"Resultado", wxPoint(25, 55));
    resultado =
        new wxTextCtrl(panel, wxID_ANY, L"", wxPoint(25, 70), wxSize(550, 25), wxTE_READONLY);
    evaluar_btn = new wxButton(panel, ID_EXPRWIN_EVALUAR, L"Evaluar");
    cerrar = new wxButton(panel, ID_EXPRWIN_CERRAR, L"Cerrar");
    const int width = GetClientSize().GetWidth();
    // Buttons are centred at one and two thirds of the client width: width 600 and a button 80
    // wide put Evaluar at x 160 and Cerrar at x 360.
    for (auto [button, third] : {std::pair{evaluar_btn, 1}, std::pair{cerrar, 2}})
        button->Move(third * width / 3 - button->GetSize().GetWidth() / 2, 105);
    evaluar_btn->SetDefault();
    evaluar_btn->Bind(wxEVT_BUTTON, &ExprWin::eval, this);
    // Enter in the input box presses the default button.
    expresion->Bind(wxEVT_TEXT_ENTER, &ExprWin::eval, this);
    // Cerrar hides the frame and does not destroy it.
    cerrar->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Hide(); });
}

void ExprWin::abrir(const wxString& editor_title) {
    SetTitle(L"Evaluar Expresión - " + editor_title);
    Show();
}

bool ExprWin::Show(bool show) {
    // Centred again on every show, after the title was set by abrir.
    if (show) Centre(wxBOTH);
    const bool changed = wxFrame::Show(show);
    if (show) expresion->SetFocus();
    return changed;
}

std::string ExprWin::GetExpression(int) const {
    // The single expression is passed on in Latin-1; the index is ignored because ItemCount is 1.
    return to_latin1(expresion->GetValue());
}

// Only a program parked at a stop is read; anything else has nothing to show.
void ExprWin::evaluar() {
    const ParkedProgram p = source->parked_program();
    std::string text;
    if (p.exec) {
        set_exec_env(p.exec, p.table);
        set_call(p.call);
        getText(0, &text);
        // Unbound at once, because the parked machine may be gone by the next evaluation.
        set_exec_env(nullptr, nullptr);
    }
    resultado->Clear();
    // The old result is always replaced, by the new text or by "No disponible".
    resultado->SetValue(p.exec ? from_latin1(text) : wxString(L"No disponible"));
    resultado->SetInsertionPoint(0);
}

void ExprWin::close(wxCloseEvent& event) {
    // A forced close goes ahead; a close that can be vetoed only hides the window.
    if (!event.CanVeto()) {
        event.Skip();
        return;
    }
    event.Veto();
    Hide();
}
