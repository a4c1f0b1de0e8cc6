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

bool TextSearch::writable() {
    if (!text.GetReadOnly()) return true;
    // The control would report each deletion and insertion it refuses; the user is asked once
    // whether to stop the program, as for a key typed into its text.
    wxStyledTextEvent attempt(wxEVT_STC_ROMODIFYATTEMPT, text.GetId());
    attempt.SetEventObject(&text);
    text.GetEventHandler()->ProcessEvent(attempt);
    return !text.GetReadOnly();
}

bool TextSearch::replace_once(const Request& r) {
    if (!step(r)) return false;
    if (!writable()) return true;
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

std::vector<TextSearch::Span> TextSearch::occurrences(const Request& r) {
    // Through the target, not the selection: each selection change claims the desktop's
    // primary selection, a round trip to the X server.
    std::vector<Span> found;
    const bool down = downward(r);
    text.SetSearchFlags(stc_flags(r.flags));
    int from = down ? 0 : text.GetLength();
    for (;;) {
        text.SetTargetRange(from, down ? text.GetLength() : 0);
        if (text.SearchInTarget(r.what) < 0) return found;
        found.push_back({text.GetTargetStart(), text.GetTargetEnd()});
        from = down ? found.back().end : found.back().start;
    }
}

void TextSearch::replace_all(const Request& r) {
    searched_ = true;
    if (r.what.empty()) return;
    std::vector<Span> spans = occurrences(r);
    if (spans.empty() || !writable()) return;
    const Span reached = spans.back();
    const int length = text.GetLength();
    // Back to front, so that those still to replace stay where they were found. Only the last
    // replacement is announced: the window updates its title, menus and tool bar once.
    std::sort(spans.begin(), spans.end(), [](Span a, Span b) { return a.start > b.start; });
    const int events = text.GetModEventMask();
    text.SetModEventMask(0);
    text.BeginUndoAction();
    for (const Span& s : spans) {
        if (&s == &spans.back()) text.SetModEventMask(events);
        text.SetTargetRange(s.start, s.end);
        text.ReplaceTarget(r.with);
    }
    text.EndUndoAction();
    // The caret goes after the replacement of the last occurrence reached, as if they had been
    // replaced one by one. The text after the last occurrence is as it was; the first one in
    // the text was replaced last, so it is the target now.
    const int inserted = text.GetTargetEnd() - text.GetTargetStart();
    const int end = downward(r) ? text.GetLength() - (length - reached.end) : text.GetTargetEnd();
    text.SetEmptySelection(end);
    text.EnsureCaretVisible();
    forward = end;
    backward = end - inserted;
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
