// Searching one editor control for the find and replace dialogs and "Buscar otra vez": where
// the next downward and upward searches start, the last successful search, and the marks on
// the other occurrences of the text found.
#pragma once

#include <optional>
#include <vector>
#include <wx/string.h>

class wxStyledTextCtrl;
class wxStyledTextEvent;
class wxWindow;

class TextSearch {
  public:
    // What a dialog asks for; flags as in the toolkit's find data (down, whole word, case).
    struct Request {
        wxString what, with;
        int flags = 0;
    };

    // Questions and messages are shown over owner.
    TextSearch(wxStyledTextCtrl& text, wxWindow* owner);
    ~TextSearch();
    TextSearch(const TextSearch&) = delete;
    TextSearch& operator=(const TextSearch&) = delete;

    // A new search from the start of the text, or from its end when searching upwards.
    void find(const Request& r);
    // Repeats the last successful search from the last occurrence, offering to wrap around.
    void find_next();
    void replace(const Request& r);
    void replace_all(const Request& r);
    // Whether a search has been made, found or not.
    bool searched() const { return searched_; }
    void clear_marks();

  private:
    struct Span {
        int start, end;
    };
    // Selects the next occurrence in the request's direction; both positions move to it.
    bool step(const Request& r);
    // Whether the text may be changed; a read-only one has the window ask the user first.
    bool writable();
    // Replaces the next occurrence; the next search goes on after the inserted text, so a
    // replacement that holds the searched text is never found again.
    bool replace_once(const Request& r);
    // Every occurrence, in the request's direction, each found after the one before it.
    std::vector<Span> occurrences(const Request& r);
    void mark_others(const Request& r);
    void on_change(wxStyledTextEvent& event);

    wxStyledTextCtrl& text;
    wxWindow* owner;
    std::optional<Request> last;
    int forward = 0, backward = 0;
    bool searched_ = false;
    bool marked = false;
};
