/*
 * Shows an exercise's check: start loads the statement and one row per case, each "..." until its
 * result comes. add_result stores each result in results, parallel to the exercise's cases, and
 * marks its row; results may come in any order. show_case fills the input, expected and obtained
 * texts for the chosen row and marks the first differing line with mark_line. start must come
 * first, as it sizes results.
 */
#include "debugger/check_view.h"

#include <wx/sizer.h>

#include <algorithm>

namespace {

// Least width of the case-name column.
constexpr int kCaseColumnLeast = 120;

// The list is as wide as its columns, so neither the names nor the results are cut.
void fit_width(wxListCtrl* list) {
    int total = 0;
    for (int c = 0; c < list->GetColumnCount(); ++c) total += list->GetColumnWidth(c);
    // -1 leaves the height to the sizer.
    list->SetMinSize(wxSize(total + 8, -1));
}

wxString from_latin1(const std::string& s) {
    return wxString(s.data(), wxConvISO8859_1, s.size());
}

// Check mark and cross for the first column.
const wchar_t* kPassed = L"\u2714";
const wchar_t* kFailed = L"\u2718";

wxTextCtrl* read_only_text(wxWindow* parent) {
    return new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(80, 40),
                          wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_DONTWRAP);
}

// A column of the side-by-side outputs: its title over its text.
wxSizer* titled(wxWindow* parent, const wchar_t* title, wxTextCtrl* text) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(parent, wxID_ANY, title), 0, wxBOTTOM, 2);
    column->Add(text, 1, wxEXPAND);
    return column;
}

}  // namespace

CheckView::CheckView(wxWindow* parent, int id) : wxPanel(parent, id) {
    statement = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(80, 36),
                               wxTE_MULTILINE | wxTE_READONLY);
    cases = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(220, 40),
                           wxLC_REPORT | wxLC_SINGLE_SEL);
    cases->AppendColumn(L"", wxLIST_FORMAT_CENTER, 28);
    cases->AppendColumn(L"Caso", wxLIST_FORMAT_LEFT, kCaseColumnLeast);
    cases->AppendColumn(L"Resultado", wxLIST_FORMAT_LEFT, 140);
    fit_width(cases);
    detail = new wxStaticText(this, wxID_ANY, wxEmptyString);
    view_button = new wxButton(this, wxID_ANY, L"Ver fuente");
    // Hidden until a case with a line to show is chosen.
    view_button->Hide();
    input = read_only_text(this);
    expected = read_only_text(this);
    obtained = read_only_text(this);

    auto* outputs = new wxBoxSizer(wxHORIZONTAL);
    outputs->Add(titled(this, L"Entrada", input), 1, wxEXPAND | wxRIGHT, 4);
    outputs->Add(titled(this, L"Salida esperada", expected), 1, wxEXPAND | wxRIGHT, 4);
    outputs->Add(titled(this, L"Salida obtenida", obtained), 1, wxEXPAND);
    auto* detail_line = new wxBoxSizer(wxHORIZONTAL);
    detail_line->Add(detail, 1, wxALIGN_CENTER_VERTICAL);
    detail_line->Add(view_button, 0);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(detail_line, 0, wxEXPAND | wxBOTTOM, 2);
    right->Add(outputs, 1, wxEXPAND);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(cases, 0, wxEXPAND | wxRIGHT, 4);
    body->Add(right, 1, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(statement, 0, wxEXPAND | wxBOTTOM, 2);
    sizer->Add(body, 1, wxEXPAND);
    SetSizer(sizer);

    // User selections and select() both end in show_case.
    cases->Bind(wxEVT_LIST_ITEM_SELECTED,
                [this](wxListEvent& e) { show_case(static_cast<int>(e.GetIndex())); });
    view_button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { view_source(); });
}

void CheckView::start(const Exercise& ex, std::function<void(int)> view_source) {
    exercise = ex;
    on_view_source = std::move(view_source);
    // One empty slot per case; add_result ignores indexes past the last.
    results.assign(ex.cases.size(), std::nullopt);
    statement->SetValue(from_latin1(ex.title + "\n" + ex.statement));
    cases->DeleteAllItems();
    for (std::size_t i = 0; i < ex.cases.size(); ++i) {
        const ExerciseCase& c = ex.cases[i];
        const long row = cases->InsertItem(static_cast<long>(i), L"");
        cases->SetItem(row, 1, from_latin1(c.name) + (c.hidden ? L" (oculto)" : L""));
        cases->SetItem(row, 2, L"...");
    }
    // Names are the teacher's: the column takes the longest, never less than its heading's room.
    cases->SetColumnWidth(1, wxLIST_AUTOSIZE);
    // The autosized width, but at least kCaseColumnLeast.
    cases->SetColumnWidth(1, std::max(cases->GetColumnWidth(1), kCaseColumnLeast));
    fit_width(cases);
    Layout();
    // No row chosen, so the first failing result will be shown.
    selected = -1;
    show_case(-1);
}

void CheckView::add_result(std::size_t index, const CaseResult& r) {
    if (index >= results.size()) return;
    results[index] = r;
    const long row = static_cast<long>(index);
    const bool passed = r.verdict == Verdict::correcto;
    cases->SetItem(row, 0, passed ? kPassed : kFailed);
    // A hidden case tells only whether it passed.
    const bool hidden = exercise.cases[index].hidden;
    cases->SetItem(
        row, 2,
        hidden && !passed ? wxString(L"no pas\u00f3") : from_latin1(verdict_word(r.verdict)));
    cases->SetItemTextColour(row, passed ? wxColour(0, 120, 0) : wxColour(190, 0, 0));
    // The first case that fails is shown at once.
    if (selected < 0 && !passed) select(static_cast<int>(index));
    // A result for the row on view refreshes it.
    if (static_cast<int>(index) == selected) show_case(selected);
}

void CheckView::select(int row) {
    if (row < 0 || row >= rows()) return;
    cases->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    show_case(row);
}

wxString CheckView::row_text(int row) const {
    return cases->GetItemText(row, 0) + " " + cases->GetItemText(row, 1) + ": " +
           cases->GetItemText(row, 2);
}

void CheckView::view_source() {
    // Nothing happens with no row, no result yet or no callback.
    if (selected < 0 || !results[selected] || !on_view_source) return;
    on_view_source(results[selected]->line);
}

void CheckView::show_case(int row) {
    selected = row;
    marked = 0;
    // Everything is cleared first, so each early return leaves only what was set before it.
    for (wxTextCtrl* t : {input, expected, obtained}) t->Clear();
    detail->SetLabel(wxEmptyString);
    view_button->Hide();
    if (row < 0 || row >= static_cast<int>(results.size())) {
        Layout();
        return;
    }
    const ExerciseCase& c = exercise.cases[row];
    const std::optional<CaseResult>& r = results[row];
    // A hidden case shows only this note, even when it has a result.
    if (c.hidden) {
        detail->SetLabel(L"Caso oculto: solo se muestra si pas\u00f3.");
        Layout();
        return;
    }
    input->SetValue(from_latin1(c.input));
    expected->SetValue(from_latin1(c.expected));
    // With no result yet, only the input and expected output appear.
    if (!r) {
        Layout();
        return;
    }
    obtained->SetValue(from_latin1(r->output));
    detail->SetLabel(from_latin1(result_detail(*r)));
    if (r->difference) {
        marked = r->difference->line;
        mark_line(expected, marked);
        mark_line(obtained, marked);
    }
    // The button shows only for a run-time error or a forbidden construct that has a positive
    // line.
    const bool at_line = r->line > 0 && (r->verdict == Verdict::error_de_ejecucion ||
                                         r->verdict == Verdict::no_permitido);
    view_button->Show(at_line);
    Layout();
}

void CheckView::mark_line(wxTextCtrl* text, int line) {
    if (line < 1 || line > text->GetNumberOfLines()) return;
    // line is 1-based; the text control counts lines from 0.
    const long start = text->XYToPosition(0, line - 1);
    if (start < 0) return;
    // An empty line is marked by its line break, when it has one.
    const long end =
        std::min(start + std::max(text->GetLineLength(line - 1), 1), text->GetLastPosition());
    if (end > start) text->SetStyle(start, end, wxTextAttr(*wxBLACK, wxColour(255, 210, 210)));
    // The line is brought into view even when nothing was styled.
    text->ShowPosition(start);
}
