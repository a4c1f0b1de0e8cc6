#include "app/zqprintout.h"

#include <wx/dc.h>

#include "app/mytext.h"

ZQPrintout::ZQPrintout(mytext* editor, const wxFont& font, const wxPageSetupDialogData& page,
                       bool colour)
    : wxPrintout(""), editor(editor), font(font), page_setup(page), colour(colour) {}

void ZQPrintout::scale_to_points() {
    int w_mm = 0, h_mm = 0;
    GetPageSizeMM(&w_mm, &h_mm);
    FitThisSizeToPaper(
        wxSize(static_cast<int>(w_mm * POINTS_PER_MM), static_cast<int>(h_mm * POINTS_PER_MM)));
}

void ZQPrintout::prepare_dc() {
    scale_to_points();
    wxDC* dc = GetDC();
    dc->SetFont(font);
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetPen(*wxBLACK_PEN);
}

void ZQPrintout::OnPreparePrinting() {
    // Nothing is drawn yet: a PostScript job has no document to write state into.
    scale_to_points();
    wxDC* dc = GetDC();
    int w_mm = 0, h_mm = 0;
    GetPageSizeMM(&w_mm, &h_mm);
    const wxPoint top_left = page_setup.GetMarginTopLeft();
    const wxPoint bottom_right = page_setup.GetMarginBottomRight();
    const double width = (w_mm - top_left.x - bottom_right.x) * POINTS_PER_MM;
    const double height = (h_mm - top_left.y - bottom_right.y) * POINTS_PER_MM;
    wxCoord w = 0, h = 0;
    dc->GetTextExtent("M", &w, &h, nullptr, nullptr, &font);
    cell = wxSize(std::max(w, 1), std::max(h, 1));
    origin = wxPoint(static_cast<int>(top_left.x * POINTS_PER_MM),
                     static_cast<int>(top_left.y * POINTS_PER_MM));
    cells = {static_cast<int>(width) / cell.x - 1, static_cast<int>(height) / cell.y};
    std::vector<std::wstring> lines;
    for (int l = 0; l < editor->GetLineCount(); ++l)
        lines.push_back(editor->GetLine(l).ToStdWstring());
    listing = layout_listing(lines, cells);
}

void ZQPrintout::GetPageInfo(int* min_page, int* max_page, int* from, int* to) {
    *min_page = 1;
    *max_page = std::max(listing.pages, 1);
    *from = 1;
    *to = std::max(listing.pages, 1);
}

bool ZQPrintout::HasPage(int page) {
    return page >= 1 && page <= listing.pages;
}

bool ZQPrintout::OnPrintPage(int page) {
    prepare_dc();
    wxDC* dc = GetDC();
    // Characters of one page are consecutive in the listing.
    auto it = std::lower_bound(listing.chars.begin(), listing.chars.end(), page - 1,
                               [](const PrintedChar& c, int p) { return c.page < p; });
    for (; it != listing.chars.end() && it->page == page - 1; ++it) {
        wxColour ink = *wxBLACK;
        if (colour) {
            const int pos = editor->PositionRelative(editor->PositionFromLine(it->line), it->index);
            ink = editor->StyleGetForeground(editor->GetStyleAt(pos));
        }
        dc->SetTextForeground(ink);
        dc->DrawText(wxString(it->ch), origin.x + it->column * cell.x, origin.y + it->row * cell.y);
    }
    return true;
}
