// The editor window's print command: its text as a listing, through the print dialog.
#include "app/child_frame.h"
#include "app/mytext.h"
#include "app/parent_frame.h"
#include "app/zqprintout.h"
#include "ui/questions.h"
#include "ui/settings_table.h"

void ChildFrame::print() {
    wxPrintDialogData data(parent->print_data());
    ZQPrintout printout(text, parent->text_font(), parent->page_setup_data(),
                        opcion("IMPRIMIR_COLOR") == "1");
    if (::print(this, printout, data)) parent->print_data() = data.GetPrintData();
}
