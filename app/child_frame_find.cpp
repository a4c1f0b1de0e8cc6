// The editor window's find, replace and go-to-line commands and its find dialogs.
#include <algorithm>
#include <climits>

#include "app/child_frame.h"
#include "app/mytext.h"
#include "app/text_search.h"
#include "ui/questions.h"

namespace {

TextSearch::Request request(const wxFindDialogEvent& event) {
    return {event.GetFindString(), event.GetReplaceString(), event.GetFlags()};
}

// The leading decimal digits of the text, 0 when it starts with none; too many digits
// mean a line beyond any text.
int leading_number(const wxString& text) {
    long long n = 0;
    for (const wxUniChar c : text) {
        if (c < '0' || c > '9') break;
        n = std::min<long long>(n * 10 + (c - '0'), INT_MAX);
    }
    return static_cast<int>(n);
}

}  // namespace

void ChildFrame::abrir_dialogo_busqueda(const wxString& title, int style) {
    cerrar_dialogo_busqueda();
    find_dialog = new wxFindReplaceDialog(this, &find_data, title, style);
    find_dialog->Bind(wxEVT_FIND, [this](wxFindDialogEvent& e) {
        search->find(request(e));
        fin_de_busqueda();
    });
    find_dialog->Bind(wxEVT_FIND_NEXT, [this](wxFindDialogEvent&) { find_next(); });
    // A replacement the text cannot hold is refused before any occurrence is taken out.
    find_dialog->Bind(wxEVT_FIND_REPLACE, [this](wxFindDialogEvent& e) {
        if (text->admits(e.GetReplaceString())) search->replace(request(e));
        fin_de_busqueda();
    });
    find_dialog->Bind(wxEVT_FIND_REPLACE_ALL, [this](wxFindDialogEvent& e) {
        if (text->admits(e.GetReplaceString())) search->replace_all(request(e));
        fin_de_busqueda();
    });
    find_dialog->Bind(wxEVT_FIND_CLOSE, [this](wxFindDialogEvent&) { fin_de_busqueda(); });
    find_dialog->Show(true);
}

void ChildFrame::cerrar_dialogo_busqueda() {
    if (!find_dialog) return;
    find_dialog->Hide();
    find_dialog->Destroy();
    find_dialog = nullptr;
}

void ChildFrame::fin_de_busqueda() {
    cerrar_dialogo_busqueda();
    UpdateToolBar();
    text->SetFocus();
}

void ChildFrame::buscar() {
    abrir_dialogo_busqueda("Buscar", 0);
}

void ChildFrame::reemplazar() {
    abrir_dialogo_busqueda("Reemplazar", wxFR_REPLACEDIALOG);
}

void ChildFrame::find_next() {
    search->find_next();
    UpdateToolBar();
}

void ChildFrame::goto_line() {
    wxString typed;
    if (!ask_text(this, "Ir a...", L"Número de línea", &typed)) return;
    const int line = std::clamp(leading_number(typed), 1, text->GetLineCount());
    text->GotoLine(line - 1);
    text->EnsureCaretVisible();
    text->SetFocus();
}
