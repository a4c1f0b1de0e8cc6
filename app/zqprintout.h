// The printout of an editor window's text: the listing laid out once when the job starts, so
// the toolkit knows its page count and each copy prints every page exactly once. Each page
// starts with a header: the file's name, the date and the page's number.
#pragma once

#include <wx/cmndata.h>
#include <wx/font.h>
#include <wx/print.h>

#include "app/print_layout.h"

class mytext;

class ZQPrintout : public wxPrintout {
  public:
    // title: the file's name, for the job and the header. colour: characters in the editor's
    // colours rather than black.
    ZQPrintout(mytext* editor, const wxString& title, const wxFont& font,
               const wxPageSetupDialogData& page, bool colour);

    void OnPreparePrinting() override;
    bool OnPrintPage(int page) override;
    bool HasPage(int page) override;
    void GetPageInfo(int* min_page, int* max_page, int* from, int* to) override;

    int page_count() const { return listing.pages; }
    // Cells per row and rows of text per page of the job's paper, margins and font.
    PrintGrid grid() const { return cells; }

  private:
    // The device context in points (1/72 inch) over the whole paper.
    void scale_to_points();
    // The same, ready to draw the listing's characters.
    void prepare_dc();
    void draw_header(int page);
    wxColour ink(int style) const;

    mytext* editor;
    wxFont font;
    wxPageSetupDialogData page_setup;
    bool colour;
    PrintGrid cells{0, 0};
    wxPoint origin;
    wxSize cell;
    int width = 0;  // of the text, between the margins
    wxString date;  // when the job started, the same on every page
    PrintedListing listing;
};

// Points per millimetre.
constexpr double POINTS_PER_MM = 2.8346457;
// The header's row and the blank row under it, ruled.
constexpr int PRINT_HEADER_ROWS = 2;
