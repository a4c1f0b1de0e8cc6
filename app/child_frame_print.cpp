// The editor window's print command: its text as a listing, through the print dialog.
#include "app/child_frame.h"
#include "app/mytext.h"
#include "app/parent_frame.h"
#include "app/zqprintout.h"
#include "ui/questions.h"
#include "ui/settings_table.h"

void ChildFrame::print() {
    wxPrintDialogData data(parent->print_data());
    // The whole listing unless the user picks pages; the printer cuts the range to the
    // listing's pages.
    data.SetAllPages(true);
    data.SetFromPage(1);
    data.SetToPage(99999);
    ZQPrintout printout(text, name.empty() ? GetTitle() : name, parent->text_font(),
                        parent->page_setup_data(), opcion("IMPRIMIR_COLOR") == "1");
    if (::print(this, printout, data)) parent->print_data() = data.GetPrintData();
}
