// The one door through which the shell shows modal questions, messages and file dialogs.
// Tests install their own Questioner to answer from a script and record what was shown.
#pragma once

#include <memory>
#include <wx/string.h>

class wxDialog;
class wxPageSetupDialogData;
class wxPrintDialogData;
class wxPrintout;
class wxWindow;

class Questioner {
  public:
    virtual ~Questioner() = default;
    // buttons: wxOK, wxYES_NO or wxYES_NO | wxCANCEL; returns wxOK, wxYES, wxNO or wxCANCEL.
    virtual int ask(wxWindow* parent, const wxString& caption, const wxString& text,
                    long buttons) = 0;
    // Returns the full path chosen, or an empty string when the user cancelled.
    virtual wxString choose_file(wxWindow* parent, const wxString& message, const wxString& dir,
                                 const wxString& wildcard, bool for_saving) = 0;
    virtual wxString choose_directory(wxWindow* parent, const wxString& message,
                                      const wxString& dir) = 0;
    // Prints through the toolkit's print dialog, which starts from `data` and leaves there
    // what was chosen; false when cancelled or failed.
    virtual bool print(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data) = 0;
    // The page set-up dialog: true, with `data` changed, on OK.
    virtual bool page_setup(wxWindow* parent, wxPageSetupDialogData& data) = 0;
    // A one-line text entry with OK and Cancel, starting from *text: true, with *text as
    // typed, on OK.
    virtual bool ask_text(wxWindow* parent, const wxString& caption, const wxString& message,
                          wxString* text) = 0;
    // Shows one of the environment's own dialogs modally; returns the id it ended with.
    virtual int show_modal(wxDialog& dialog) = 0;
};

// Replaces the questioner and returns the previous one (the toolkit dialogs by default).
std::unique_ptr<Questioner> set_questioner(std::unique_ptr<Questioner> q);
// The one that shows the toolkit's dialogs.
std::unique_ptr<Questioner> toolkit_questioner();
// The icon of a message box by its caption and buttons: an error, a question (Yes/No), a
// warning ("Atención") or information.
long icono_del_mensaje(const wxString& caption, long buttons);

int ask(wxWindow* parent, const wxString& caption, const wxString& text, long buttons);
void tell(wxWindow* parent, const wxString& caption, const wxString& text);
wxString choose_file(wxWindow* parent, const wxString& message, const wxString& dir,
                     const wxString& wildcard, bool for_saving);
wxString choose_directory(wxWindow* parent, const wxString& message, const wxString& dir);
bool print(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data);
bool page_setup(wxWindow* parent, wxPageSetupDialogData& data);
bool ask_text(wxWindow* parent, const wxString& caption, const wxString& message, wxString* text);
int show_modal(wxDialog& dialog);

// Simple centred message box without parent, used by the execution environment checks.
void desplegar_msg_con_ayuda(const char* caption, const char* text);
