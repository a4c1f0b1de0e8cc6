// The watch panel's "Comprobación" page: the exercise's statement, one row per case with its
// mark and result, and for a selected case that is not hidden its input, the expected and the
// obtained output side by side with the first differing line marked; "Ver fuente" takes the
// editor to the line where a case failed at run time.
#pragma once

#include <functional>
#include <optional>
#include <vector>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "exercise/case_result.h"
#include "exercise/exercise.h"

class CheckView : public wxPanel {
  public:
    CheckView(wxWindow* parent, int id);

    // A new checking: the statement and the cases, none run yet. view_source is called with
    // a line when the user asks to see it.
    void start(const Exercise& ex, std::function<void(int line)> view_source);
    void add_result(std::size_t index, const CaseResult& r);
    void select(int row);

    // What the page shows, as the user reads it.
    int rows() const { return cases->GetItemCount(); }
    wxString row_text(int row) const;
    wxString statement_text() const { return statement->GetValue(); }
    wxString detail_text() const { return detail->GetLabel(); }
    wxString input_text() const { return input->GetValue(); }
    wxString expected_text() const { return expected->GetValue(); }
    wxString obtained_text() const { return obtained->GetValue(); }
    // The line marked as the first that differs, from 1; 0 when none.
    int marked_line() const { return marked; }
    bool can_view_source() const { return view_button->IsShown(); }
    void view_source();

  private:
    void show_case(int row);
    void mark_line(wxTextCtrl* text, int line);

    wxTextCtrl* statement;
    wxListCtrl* cases;
    wxStaticText* detail;
    wxButton* view_button;
    wxTextCtrl* input;
    wxTextCtrl* expected;
    wxTextCtrl* obtained;
    Exercise exercise;
    std::vector<std::optional<CaseResult>> results;
    std::function<void(int)> on_view_source;
    int selected = -1;
    int marked = 0;
};
