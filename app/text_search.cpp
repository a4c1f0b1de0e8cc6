#include "app/text_search.h"

#include <algorithm>
#include <wx/fdrepdlg.h>
#include <wx/stc/stc.h>

#include "ui/questions.h"

namespace {

// The first indicator left to containers: the lexer uses none of them.
constexpr int MARK_INDICATOR = wxSTC_INDIC_CONTAINER;

int stc_flags(int find_flags) {
    return ((find_flags & wxFR_WHOLEWORD) ? wxSTC_FIND_WHOLEWORD : 0) |
           ((find_flags & wxFR_MATCHCASE) ? wxSTC_FIND_MATCHCASE : 0);
}

bool downward(const TextSearch::Request& r) {
    return (r.flags & wxFR_DOWN) != 0;
}

}  // namespace

TextSearch::TextSearch(wxStyledTextCtrl& t, wxWindow* owner_) : text(t), owner(owner_) {
    text.IndicatorSetStyle(MARK_INDICATOR, wxSTC_INDIC_ROUNDBOX);
    text.IndicatorSetForeground(MARK_INDICATOR, wxColour(255, 170, 0));
    text.IndicatorSetAlpha(MARK_INDICATOR, 90);
    text.IndicatorSetUnder(MARK_INDICATOR, true);
    text.Bind(wxEVT_STC_CHANGE, &TextSearch::on_change, this);
}

TextSearch::~TextSearch() {
    text.Unbind(wxEVT_STC_CHANGE, &TextSearch::on_change, this);
}

bool TextSearch::step(const Request& r) {
    searched_ = true;
    if (r.what.empty()) return false;
    // The text may have shrunk since the positions were taken.
    const int length = text.GetLength();
    int end = 0;
    const int p =
        downward(r)
            ? text.FindText(std::min(forward, length), length, r.what, stc_flags(r.flags), &end)
            : text.FindText(std::clamp(backward, 0, length), 0, r.what, stc_flags(r.flags), &end);
    if (p < 0) return false;
    text.SetSelection(p, end);
    text.EnsureCaretVisible();
    forward = backward = p;
    return true;
}

void TextSearch::find(const Request& r) {
    clear_marks();
    forward = 0;
    backward = text.GetLength();
    if (step(r)) {
        last = r;
        mark_others(r);
    } else {
        tell(owner, "Mensaje", "Cadena no encontrada");
    }
}

void TextSearch::find_next() {
    if (!last) {
        tell(owner, "Mensaje", "No hay busqueda previa");
        return;
    }
    clear_marks();
    const bool down = downward(*last);
    if (down)
        ++forward;
    else
        --backward;
    bool found = step(*last);
    if (!found) {
        const wxString reached = down ? "final" : "inicio", from = down ? "inicio" : "final";
        const wxString question =
            L"Se llego al " + reached + L" del archivo. \n¿Buscar desde el " + from + "?";
        if (ask(owner, "Mensaje", question, wxOK | wxCANCEL) == wxOK) {
            forward = 0;
            backward = text.GetLength();
            found = step(*last);
        }
    }
    if (found) mark_others(*last);
}

bool TextSearch::replace_once(const Request& r) {
    if (!step(r)) return false;
    const int start = text.GetSelectionStart();
    text.ReplaceSelection(r.with);
    forward = text.GetSelectionEnd();
    backward = start;
    return true;
}

void TextSearch::replace(const Request& r) {
    backward = text.GetLength();
    if (!replace_once(r)) tell(owner, "Mensaje", "Cadena no encontrada");
}

void TextSearch::replace_all(const Request& r) {
    forward = 0;
    backward = text.GetLength();
    text.BeginUndoAction();
    while (replace_once(r)) {
    }
    text.EndUndoAction();
}

void TextSearch::mark_others(const Request& r) {
    const int selected = text.GetSelectionStart(), length = text.GetLength();
    text.SetIndicatorCurrent(MARK_INDICATOR);
    int end = 0;
    for (int p = text.FindText(0, length, r.what, stc_flags(r.flags), &end); p >= 0;
         p = text.FindText(std::max(end, p + 1), length, r.what, stc_flags(r.flags), &end)) {
        if (p == selected) continue;
        text.IndicatorFillRange(p, end - p);
        marked = true;
    }
}

void TextSearch::clear_marks() {
    if (!marked) return;
    text.SetIndicatorCurrent(MARK_INDICATOR);
    text.IndicatorClearRange(0, text.GetLength());
    marked = false;
}

void TextSearch::on_change(wxStyledTextEvent& event) {
    clear_marks();
    event.Skip();
}
