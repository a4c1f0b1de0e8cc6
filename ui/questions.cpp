/*
 * Routes every dialog the program shows through one replaceable Questioner held in a
 * function-local static, created on first use as the toolkit version. The free functions only
 * forward to it. Because set_questioner swaps in another one and hands back the old, a fake can
 * answer and later be replaced by the original. The toolkit version shows real modal dialogs and
 * reports OK or Yes/No results, while a cancelled file, folder or text dialog gives an empty
 * string or false.
 */
#include "ui/questions.h"

#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/textdlg.h>

#include "util/text_encoding.h"

namespace {

class ToolkitQuestioner : public Questioner {
  public:
    int ask(wxWindow* parent, const wxString& caption, const wxString& text,
            long buttons) override {
        // GTK's own message box shows no icon; the toolkit's generic one takes the desktop
        // theme's icon of its kind.
        wxGenericMessageDialog dlg(parent, text, caption,
                                   buttons | wxCENTRE | icono_del_mensaje(caption, buttons));
        // Any result other than Yes, No or OK, such as closing the box, counts as cancel.
        switch (dlg.ShowModal()) {
            case wxID_YES:
                return wxYES;
            case wxID_NO:
                return wxNO;
            case wxID_OK:
                return wxOK;
            default:
                return wxCANCEL;
        }
    }
    wxString choose_file(wxWindow* parent, const wxString& message, const wxString& dir,
                         const wxString& wildcard, bool for_saving) override {
        wxFileDialog dlg(parent, message, dir, wxEmptyString, wildcard,
                         for_saving ? wxFD_SAVE : wxFD_OPEN);
        return dlg.ShowModal() == wxID_OK ? dlg.GetPath() : wxString();
    }
    wxString choose_directory(wxWindow* parent, const wxString& message,
                              const wxString& dir) override {
        wxDirDialog dlg(parent, message, dir);
        return dlg.ShowModal() == wxID_OK ? dlg.GetPath() : wxString();
    }
    bool print(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data) override {
        wxPrinter printer(&data);
        // The print data is copied back only when printing went ahead; on failure or cancel it is
        // left as it was.
        if (!printer.Print(parent, &printout, true)) return false;
        data = printer.GetPrintDialogData();
        return true;
    }
    bool page_setup(wxWindow* parent, wxPageSetupDialogData& data) override {
        wxPageSetupDialog dlg(parent, &data);
        if (dlg.ShowModal() != wxID_OK) return false;
        data = dlg.GetPageSetupDialogData();
        return true;
    }
    bool ask_text(wxWindow* parent, const wxString& caption, const wxString& message,
                  wxString* text) override {
        // *text is both the dialog's starting value and its result, and it is left untouched when
        // the dialog is cancelled.
        wxTextEntryDialog dlg(parent, message, caption, *text, wxOK | wxCANCEL | wxCENTRE);
        if (dlg.ShowModal() != wxID_OK) return false;
        *text = dlg.GetValue();
        return true;
    }
    int show_modal(wxDialog& dialog) override { return dialog.ShowModal(); }
};

std::unique_ptr<Questioner>& current() {
    static std::unique_ptr<Questioner> q = toolkit_questioner();
    return q;
}

}  // namespace

std::unique_ptr<Questioner> toolkit_questioner() {
    return std::make_unique<ToolkitQuestioner>();
}

long icono_del_mensaje(const wxString& caption, long buttons) {
    // "Error" is tested first, and a Yes/No question wins over a warning caption.
    if (caption == "Error") return wxICON_ERROR;
    if (buttons & wxYES_NO) return wxICON_QUESTION;
    // "Atención", "Atención!" and the code-page spelling "Atenci¢n".
    if (caption.StartsWith("Atenci")) return wxICON_WARNING;
    return wxICON_INFORMATION;
}

std::unique_ptr<Questioner> set_questioner(std::unique_ptr<Questioner> q) {
    // Hands back the previous questioner so a caller can put it back later.
    std::swap(current(), q);
    return q;
}

int ask(wxWindow* parent, const wxString& caption, const wxString& text, long buttons) {
    return current()->ask(parent, caption, text, buttons);
}

void tell(wxWindow* parent, const wxString& caption, const wxString& text) {
    // Only an OK button is offered, and the answer is dropped.
    current()->ask(parent, caption, text, wxOK);
}

wxString choose_file(wxWindow* parent, const wxString& message, const wxString& dir,
                     const wxString& wildcard, bool for_saving) {
    return current()->choose_file(parent, message, dir, wildcard, for_saving);
}

wxString choose_directory(wxWindow* parent, const wxString& message, const wxString& dir) {
    return current()->choose_directory(parent, message, dir);
}

bool print(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data) {
    return current()->print(parent, printout, data);
}

bool page_setup(wxWindow* parent, wxPageSetupDialogData& data) {
    return current()->page_setup(parent, data);
}

bool ask_text(wxWindow* parent, const wxString& caption, const wxString& message, wxString* text) {
    return current()->ask_text(parent, caption, message, text);
}

int show_modal(wxDialog& dialog) {
    return current()->show_modal(dialog);
}

void desplegar_msg_con_ayuda(const char* caption, const char* text) {
    // The system's texts are Latin-1 bytes; callers built from UTF-8 sources pass UTF-8.
    tell(nullptr, wxString::FromUTF8(any_to_utf8(caption)), wxString::FromUTF8(any_to_utf8(text)));
}
