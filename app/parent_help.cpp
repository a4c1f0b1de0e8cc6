// The main window's help book, about box and credits, and its printing settings.
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/html/helpctrl.h>
#include <wx/sysopt.h>

#include "app/about_win.h"
#include "app/app.h"
#include "app/credits_win.h"
#include "app/parent_frame.h"
#include "app/printer_setup_win.h"
#include "app/program_files.h"
#include "ui/questions.h"

namespace {

// The archive beside the program's folder ("<prefix>/bin/zqe" finds "<prefix>/docs"); a
// program run from its build folder finds the archive the build packed beside it.
wxString help_archive(const wxString& prog_dir) {
    return archivo_del_programa(prog_dir, "../docs/ayuda.zip", "docs/ayuda.zip");
}

// The page of the index entry named exactly `key`, relative to the book. A search of the index
// would take the first entry that contains the key: "expr" would open "Evaluar expresión".
wxString index_page(const wxHtmlHelpData& book, const wxString& key) {
    const wxHtmlHelpDataItems& index = book.GetIndexArray();
    for (size_t i = 0; i < index.GetCount(); ++i)
        if (index[i].name == key) return index[i].page;
    return {};
}

template <class Dialog>
void show_centred(wxWindow* parent) {
    Dialog dialog(parent);
    dialog.CentreOnScreen();
    dialog.ShowModal();
}

}  // namespace

void ParentFrame::prepare_printing_and_help() {
    page_settings.SetPrintData(print_settings);
    // Without margins of its own the listing would start at the paper's very edge.
    if (page_settings.GetMarginTopLeft() == wxPoint(0, 0)) {
        page_settings.SetMarginTopLeft(wxPoint(20, 15));
        page_settings.SetMarginBottomRight(wxPoint(15, 15));
    }
    // Debian's MIME database names ".htm" XHTML first, which the help window shows as source:
    // the pages' types come from their extensions alone.
    wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
    help = std::make_unique<wxHtmlHelpController>();
    help->SetTitleFormat("Ayuda de ZQE: %s");
    static const bool zip_handler = [] {
        wxFileSystem::AddHandler(new wxZipFSHandler);
        return true;
    }();
    (void)zip_handler;
}

ParentFrame::~ParentFrame() = default;

void ParentFrame::ShowHelp(const wxString& entry) {
    if (help_not_loaded) {
        help_not_loaded = false;
        help->AddBook(wxFileName(help_archive(wxGetApp().prog_dir)), true);
    }
    const wxString page = entry.empty() ? wxString() : index_page(*help->GetHelpData(), entry);
    if (page.empty() || !help->Display(page)) help->DisplayContents();
}

void ParentFrame::ayuda(wxCommandEvent&) {
    ShowHelp();
}

void ParentFrame::acercaDe(wxCommandEvent&) {
    show_centred<AboutWin>(this);
}

void ParentFrame::on_credits(wxCommandEvent&) {
    show_centred<CreditsWin>(this);
}

void ParentFrame::page_setup(wxCommandEvent&) {
    wxPageSetupDialogData data = page_settings;
    data.SetPrintData(print_settings);
    if (!::page_setup(this, data)) return;
    page_settings = data;
    print_settings = data.GetPrintData();
}

void ParentFrame::printer_setup(wxCommandEvent&) {
    PrinterSetupWin dialog(this, print_settings);
    dialog.CentreOnParent();
    if (show_modal(dialog) == wxID_OK) print_settings = dialog.chosen();
}
