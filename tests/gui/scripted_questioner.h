// Answers the shell's questions from a script and records every caption and text shown.
#pragma once

#include <deque>
#include <functional>
#include <utility>
#include <vector>
#include <wx/cmndata.h>
#include <wx/generic/printps.h>
#include <wx/print.h>

#include <wx/dialog.h>

#include "ui/questions.h"

struct Shown {
    wxString caption, text;
    bool operator==(const Shown&) const = default;
};

class ScriptedQuestioner : public Questioner {
  public:
    std::deque<int> answers;     // wxYES, wxNO, wxCANCEL; when empty: OK, or No
    std::deque<wxString> files;  // chosen paths; when empty: cancelled
    std::vector<Shown> shown;
    int file_dialogs = 0;
    std::vector<wxString> file_dialog_dirs;  // where each file dialog started
    // Each dialog shown runs the next step, which works its controls and returns the id the
    // dialog ends with; with no step left the dialog is cancelled.
    std::deque<std::function<int(wxDialog&)>> dialogs;

    // Runs once, while the next question is shown: what the user does before answering it.
    std::function<void()> while_asked;

    int ask(wxWindow*, const wxString& caption, const wxString& text, long buttons) override {
        shown.push_back({caption, text});
        if (while_asked) std::exchange(while_asked, nullptr)();
        if (buttons == wxOK) return wxOK;
        return next(answers, wxNO);
    }
    wxString choose_file(wxWindow*, const wxString&, const wxString& dir, const wxString&,
                         bool) override {
        ++file_dialogs;
        file_dialog_dirs.push_back(dir);
        return next(files, wxString());
    }
    wxString choose_directory(wxWindow*, const wxString&, const wxString&) override {
        return next(files, wxString());
    }
    // Prints without a dialog, through the toolkit's PostScript printer to the file `data`
    // names (the native one waits for a print system), or cancels when the next answer is
    // wxCANCEL.
    bool print(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data) override {
        ++print_dialogs;
        if (next(answers, wxOK) == wxCANCEL) return false;
        wxPostScriptPrinter printer(&data);
        const bool printed = printer.Print(parent, &printout, false);
        if (printed && after_print) after_print(printout);
        return printed;
    }
    // OK takes page_setup_result as what the user chose.
    bool page_setup(wxWindow*, wxPageSetupDialogData& data) override {
        ++print_dialogs;
        if (next(answers, wxCANCEL) != wxOK) return false;
        data = page_setup_result;
        return true;
    }
    int print_dialogs = 0;
    std::function<void(wxPrintout&)> after_print;
    wxPageSetupDialogData page_setup_result;
    // Answers of the text-entry dialogs, in order; when empty: cancelled.
    std::deque<wxString> texts;
    std::vector<Shown> text_dialogs;
    bool ask_text(wxWindow*, const wxString& caption, const wxString& message,
                  wxString* text) override {
        text_dialogs.push_back({caption, message});
        if (texts.empty()) return false;
        *text = texts.front();
        texts.pop_front();
        return true;
    }

    int show_modal(wxDialog& dialog) override {
        if (dialogs.empty()) return wxID_CANCEL;
        const auto step = std::move(dialogs.front());
        dialogs.pop_front();
        return step(dialog);
    }

  private:
    template <typename T>
    static T next(std::deque<T>& q, T fallback) {
        if (q.empty()) return fallback;
        T v = q.front();
        q.pop_front();
        return v;
    }
};
