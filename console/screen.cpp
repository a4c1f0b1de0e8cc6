/*
 * Draws the cells kept by ScreenCells into the host window and turns every cell change into pixels
 * for the execution window's pending-redraw region. Writes reach mark() on whichever thread
 * prints, so mark only unions a rectangle under region_lock. The GUI thread paints later through
 * privRefresh, which fills the box, turns it into a cell range and hands that range to Draw. Draw
 * reads through view_back, so a scrolled-back view shows history rows.
 */
#include "console/screen.h"

#include <algorithm>
#include <wx/dc.h>
#include <wx/window.h>

#include "console/colour_mgr.h"
#include "console/console_ids.h"
#include "console/output_display.h"

namespace {

// Cells are drawn 2 pixels right of the panel's edge.
constexpr int LEFT_MARGIN = 2;

// The length is passed, so the run buffer needs no terminating zero.
wxString latin1(const unsigned char* bytes, size_t n) {
    return wxString(reinterpret_cast<const char*>(bytes), wxConvISO8859_1, n);
}

}  // namespace

Screen::Screen(wxWindow* host, OutputDisplay* display) : host(host), display(display) {}

// Cell coordinates become pixels reaching one column and one row past the last cell, which also
// covers the LEFT_MARGIN shift of drawn text; with 8 x 16 cells, mark(0, 0, 79, 0) gives the
// rectangle (0, 0, 648, 32).
void Screen::mark(int x1, int y1, int x2, int y2) {
    const wxRect r(x1 * char_width, y1 * char_height, (x2 - x1 + 2) * char_width,
                   (y2 - y1 + 2) * char_height);
    const std::lock_guard l(display->region_lock);
    display->pending_region.Union(r);
}

void Screen::Cls() {
    // The colour is taken now: a program may change it before the window is first painted.
    int f = 0;
    GetColour(&f, &cleared_background);
    background_changed = true;
    clear_cells();
}

wxPoint Screen::PixelsPos() const {
    int col = 0, row = 0;
    GetPos(&col, &row);
    return wxPoint(col * char_width, row * char_height);
}

void Screen::SetFont(const wxFont& f) {
    font = f;
    // The widest letter sets the cell, so runs of any letters stay inside their cells.
    wxCoord w = 0, h = 0;
    host->GetTextExtent("W", &w, &h, nullptr, nullptr, &font);
    // At least 1 pixel, so the divisions in privRefresh never divide by zero.
    char_width = std::max(1, static_cast<int>(w));
    char_height = std::max(1, static_cast<int>(h));
}

void Screen::Refresh(const wxRect& rect) {
    if (!rect.IsEmpty()) host->RefreshRect(rect, false);
}

void Screen::RefreshAll() {
    // No erase first; Update then paints the invalid area at once.
    host->Refresh(false);
    host->Update();
}

void Screen::privRefresh(wxDC& dc, const wxRect& box) {
    if (background_changed) {
        // A colour number with no colour leaves the previous background.
        if (const auto c = ColourMgr().GetWXColour(cleared_background)) screen_background = *c;
        background_changed = false;
    }
    dc.SetBackground(wxBrush(screen_background));
    dc.SetBrush(wxBrush(screen_background));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(box);
    // Solid mode makes each text run paint its own cell background.
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.SetFont(font);
    // Pixel box to cells, with the margin removed; with 8-pixel columns, a box spanning x 0 to 99
    // gives columns 0 through 12.
    const int col = std::max(0, (box.x - LEFT_MARGIN) / char_width);
    const int row = std::max(0, box.y / char_height);
    const int last_col = (box.GetRight() - LEFT_MARGIN) / char_width;
    const int last_row = box.GetBottom() / char_height;
    Draw(dc, col, row, last_col - col + 1, last_row - row + 1);
}

void Screen::Draw(wxDC& dc, int col, int row, int ncols, int nrows) {
    nrows = std::min(nrows, rows - row);
    ncols = std::min(ncols, columns - col);
    const ColourMgr colours;
    // -1 matches no attribute byte, so the first run always sets its colours.
    int in_use = -1;
    unsigned char run[columns];
    for (int r = row; r < row + nrows; ++r) {
        for (int c = col; c < col + ncols;) {
            const unsigned char ch = view_char(c, r, view_back);
            // Empty cells keep the background fill drawn by privRefresh.
            if (ch == 0) {
                ++c;
                continue;
            }
            const unsigned char attr = view_attr(c, r, view_back);
            if (attr != in_use) {
                in_use = attr;
                dc.SetTextForeground(colours.GetWXColour((attr >> 4) + 1).value_or(*wxBLACK));
                dc.SetTextBackground(colours.GetWXColour((attr & 0xF) + 1).value_or(*wxWHITE));
            }
            const int first = c;
            size_t n = 0;
            // Adjacent non-empty cells sharing an attribute go out in one DrawText; n stays within
            // ncols, which the clamp above keeps within the run buffer.
            while (c < col + ncols && view_char(c, r, view_back) != 0 &&
                   view_attr(c, r, view_back) == attr)
                run[n++] = view_char(c++, r, view_back);
            dc.DrawText(latin1(run, n), first * char_width + LEFT_MARGIN, r * char_height);
        }
    }
}
