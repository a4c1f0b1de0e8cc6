/*
 * Keeps the screen as a ring of rows: top is the physical row shown as logical row 0, and index()
 * maps logical positions through it. Print expands tabs and cuts the text into pieces that fit the
 * rest of the cursor's row or are single newlines, and PutString writes each piece. When the
 * cursor comes round to top, Scroll moves top down one row and pushes the old top row onto the
 * history deque. view_char and view_attr join history and live rows for a scrolled-back view.
 */
#include "console/screen_cells.h"

#include <algorithm>

#include "console/colour_mgr.h"

namespace {

constexpr int TAB_WIDTH = 8;

// Each tab becomes the blanks that bring the next character to a multiple of 8, counting
// from the last newline of the text or, on the cursor's line, from the cursor.
std::string expand_tabs(const std::string& text, int cursor_column) {
    std::string out;
    out.reserve(text.size());
    // cursor_column is the last cell written, so the next character lands one further: from -1 a
    // tab gives 8 blanks; from 2 (next column 3) it gives 5, putting the next character at column
    // 8.
    int col = cursor_column + 1;
    for (const char ch : text) {
        if (ch == '\t') {
            // Columns past the row's end are counted modulo 80, as the text wraps there: column 83
            // counts as 3.
            const int n = TAB_WIDTH - (col % ScreenCells::columns) % TAB_WIDTH;
            out.append(n, ' ');
            col += n;
        } else if (ch != '\r') {
            out.push_back(ch);
            col = ch == '\n' ? 0 : col + 1;
        }
    }
    return out;
}

}  // namespace

void ScreenCells::Print(const char* text) {
    std::string rest = expand_tabs(text, cur_col);
    size_t pos = 0;
    while (pos < rest.size()) {
        size_t e = rest.find('\n', pos);
        if (e == std::string::npos) e = rest.size();
        // Cells left on the row: with cur_col 77, only 2 characters fit, in columns 78 and 79.
        size_t len = std::min<size_t>(e - pos, columns - cur_col - 1);
        if (len > 0) PutString(rest.substr(pos, len));
        pos += len;
        if (pos < rest.size() && rest[pos] == '\n') {
            PutString("\n");
            ++pos;
        }
    }
}

void ScreenCells::PutString(const std::string& piece) {
    const bool newline = piece == "\n";
    // A newline leaves cur_col at -1 on the next row; other text first steps onto the cell to
    // write.
    if (newline) {
        cur_col = -1;
        AvanzarLinea();
    } else {
        ++cur_col;
    }
    // The cursor came round to the row shown on top: the ring is full.
    if (phys_row == top && log_row != 0) {
        Scroll();
        mark(0, 0, columns - 1, rows - 1);
    }
    if (newline) return;
    // Foreground and background less one, in the high and low nibble: colours 1 and 16 give 0x0F.
    const unsigned char attr = static_cast<unsigned char>(((fg - 1) << 4) | (bg - 1));
    const int first = cur_col;
    for (const char ch : piece) {
        chars[phys_row * columns + cur_col] = static_cast<unsigned char>(ch);
        attrs[phys_row * columns + cur_col] = attr;
        ++cur_col;
    }
    --cur_col;
    mark(first, log_row, cur_col + 2, log_row);
    // Filling the last column moves to the next row at once, so Print never finds a row with no
    // room; a scroll this brings waits until the next piece is written.
    if (cur_col == columns - 1) {
        cur_col = -1;
        AvanzarLinea();
    }
}

void ScreenCells::AvanzarLinea() {
    // The logical row stops at the bottom while the physical row keeps going round the ring.
    log_row = std::min(log_row + 1, rows - 1);
    phys_row = (phys_row + 1) % rows;
}

void ScreenCells::Scroll() {
    Row kept;
    std::copy_n(chars.begin() + top * columns, columns, kept.chars.begin());
    std::copy_n(attrs.begin() + top * columns, columns, kept.attrs.begin());
    history.push_back(kept);
    // The deque keeps only the newest scrollback_rows rows.
    if (history.size() > scrollback_rows) history.pop_front();
    ClearLine(top);
    top = (top + 1) % rows;
}

void ScreenCells::ClearLine(int physical_row) {
    // Only characters are cleared: a cell with character 0 is empty whatever its attribute.
    std::fill_n(chars.begin() + physical_row * columns, columns, 0);
}

void ScreenCells::clear_cells() {
    // Marked before the reset of top, while logical rows still mean the old layout; the history is
    // kept.
    mark(0, 0, columns - 1, rows - 1);
    chars.fill(0);
    top = phys_row = log_row = 0;
    cur_col = -1;
}

void ScreenCells::SetPos(int column, int row) {
    // column - 2 because cur_col is the last cell written: SetPos(1, 1) leaves cur_col at -1, so
    // the next character goes to column 0 of logical row 0.
    cur_col = column - 2;
    log_row = row - 1;
    phys_row = (row - 1 + top) % rows;
}

void ScreenCells::GetPos(int* column, int* row) const {
    *column = cur_col;
    *row = log_row;
}

void ScreenCells::SetColour(int f, int b) {
    if (ColourMgr::valid(f)) fg = static_cast<unsigned char>(f);
    if (ColourMgr::valid(b)) bg = static_cast<unsigned char>(b);
}

void ScreenCells::GetColour(int* f, int* b) const {
    *f = fg;
    *b = bg;
}

void ScreenCells::DelLine(int row, int col) {
    if (row < 0 || row >= rows || col < 0 || col >= columns) return;
    std::fill_n(chars.begin() + index(col, row), columns - col, 0);
    mark(col, row, columns - 1, row);
}

std::string ScreenCells::row_text(int row) const {
    std::string s(columns, ' ');
    for (int c = 0; c < columns; ++c)
        if (const unsigned char ch = char_at(c, row)) s[c] = static_cast<char>(ch);
    // An all-blank row makes find_last_not_of return npos, and npos + 1 wraps to 0, giving an
    // empty string.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

const ScreenCells::Row* ScreenCells::history_row(int row, int back) const {
    const int line = history_size() - back + row;
    return line < history_size() ? &history[static_cast<size_t>(line)] : nullptr;
}

unsigned char ScreenCells::view_char(int column, int row, int back) const {
    if (const Row* r = history_row(row, back)) return r->chars[column];
    return char_at(column, row - back);
}

unsigned char ScreenCells::view_attr(int column, int row, int back) const {
    if (const Row* r = history_row(row, back)) return r->attrs[column];
    return attr_at(column, row - back);
}

// Without a display nothing needs redrawing.
void ScreenCells::mark(int, int, int, int) {}
