/*
 * Prints an editor's text as a grid of equal character cells. OnPreparePrinting measures the
 * paper, margins and font once, lays the editor's lines out into pages with layout_listing and
 * fixes the date; GetPageInfo and HasPage then answer from that listing. Each OnPrintPage rescales
 * the device context to points, draws the header, then the line numbers and characters of that
 * page, each in its editor style's colour when colour is on.
 */
#include "app/zqprintout.h"

#include <algorithm>
#include <wx/datetime.h>
#include <wx/dc.h>

#include "app/mytext.h"

namespace {

// The text, cut at its start when it is wider than `room`: a long path keeps its file name.
wxString fitted(wxDC& dc, wxString text, int room) {
    const wxString cut = "...";
    // Text that fits comes back unchanged. Otherwise characters are dropped from its front until
    // "..." plus the rest fits, and when nothing fits only "..." remains.
    if (dc.GetTextExtent(text).x <= room) return text;
    while (!text.empty() && dc.GetTextExtent(cut + text).x > room) text.erase(0, 1);
    return cut + text;
}

}  // namespace

ZQPrintout::ZQPrintout(mytext* editor, const wxString& title, const wxFont& font,
                       const wxPageSetupDialogData& page, bool colour)
    : wxPrintout(title), editor(editor), font(font), page_setup(page), colour(colour) {}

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
    // Both margins are taken from the paper in millimetres before converting to points: 210 mm
    // paper with 20 mm margins on each side leaves 170 mm, about 481 points.
    width = static_cast<int>((w_mm - top_left.x - bottom_right.x) * POINTS_PER_MM);
    const double height = (h_mm - top_left.y - bottom_right.y) * POINTS_PER_MM;
    wxCoord w = 0, h = 0;
    dc->GetTextExtent("M", &w, &h, nullptr, nullptr, &font);
    // The cell is the size of "M" in the printing font. It is at least 1 by 1, so the divisions
    // below never divide by zero.
    cell = wxSize(std::max(w, 1), std::max(h, 1));
    origin = wxPoint(static_cast<int>(top_left.x * POINTS_PER_MM),
                     static_cast<int>(top_left.y * POINTS_PER_MM));
    // One column is held back from the width, and the header's rows are taken from the height. For
    // example, 481 points with 7-point cells gives 68 - 1 = 67 columns.
    cells = {width / cell.x - 1, static_cast<int>(height) / cell.y - PRINT_HEADER_ROWS};
    std::vector<std::wstring> lines;
    for (int l = 0; l < editor->GetLineCount(); ++l)
        lines.push_back(editor->GetLine(l).ToStdWstring());
    listing = layout_listing(lines, cells, editor->line_numbers_shown());
    // The lexer styles the text as it comes into view: what was never shown has no colours.
    if (colour) editor->Colourise(0, -1);
    date = wxDateTime::Now().Format("%d/%m/%Y %H:%M");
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

wxColour ZQPrintout::ink(int style) const {
    return colour ? editor->StyleGetForeground(style) : *wxBLACK;
}

void ZQPrintout::draw_header(int page) {
    wxDC* dc = GetDC();
    dc->SetTextForeground(*wxBLACK);
    const wxString right =
        date + "    " + wxString::Format(L"Página %d de %d", page, listing.pages);
    const int right_width = dc->GetTextExtent(right).x;
    dc->DrawText(fitted(*dc, GetTitle(), width - right_width - 2 * cell.x), origin);
    dc->DrawText(right, origin.x + width - right_width, origin.y);
    const int rule = origin.y + cell.y * 3 / 2;
    dc->DrawLine(origin.x, rule, origin.x + width, rule);
}

bool ZQPrintout::OnPrintPage(int page) {
    prepare_dc();
    draw_header(page);
    wxDC* dc = GetDC();
    const auto at = [&](int column, int row) {
        return wxPoint(origin.x + column * cell.x, origin.y + (PRINT_HEADER_ROWS + row) * cell.y);
    };
    dc->SetTextForeground(ink(wxSTC_STYLE_LINENUMBER));
    for (const PrintedNumber& n : listing.numbers) {
        // Listing pages count from 0, the toolkit's from 1.
        if (n.page != page - 1) continue;
        const wxString number = wxString::Format("%d", n.number);
        // Numbers are right-aligned and end one cell before the gutter's edge: with a gutter of 5,
        // the number 42 starts at column 5 - 1 - 2 = 2.
        dc->DrawText(number, at(listing.gutter - 1 - static_cast<int>(number.size()), n.row));
    }
    // Characters of one page are consecutive in the listing.
    auto it = std::lower_bound(listing.chars.begin(), listing.chars.end(), page - 1,
                               [](const PrintedChar& c, int p) { return c.page < p; });
    for (; it != listing.chars.end() && it->page == page - 1; ++it) {
        // The colour comes from the style at the character's place in the document: its line's
        // start position plus its index within the line.
        const int pos = editor->PositionRelative(editor->PositionFromLine(it->line), it->index);
        dc->SetTextForeground(ink(editor->GetStyleAt(pos)));
        dc->DrawText(wxString(it->ch), at(it->column, it->row));
    }
    return true;
}
