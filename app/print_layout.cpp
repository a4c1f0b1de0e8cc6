#include "app/print_layout.h"

#include <algorithm>

PrintedListing layout_listing(const std::vector<std::wstring>& lines, PrintGrid grid,
                              bool numbered) {
    PrintedListing out;
    if (lines.empty() || (lines.size() == 1 && lines[0].empty())) return out;
    if (numbered) out.gutter = static_cast<int>(std::to_string(lines.size()).size()) + 1;
    // A grid too small for a single cell still advances, one character per row.
    const int columns = std::max(grid.columns - out.gutter, 1), rows = std::max(grid.rows, 1);
    int row = 0;
    auto next_row = [&] {
        if (++row == rows) {
            row = 0;
            ++out.pages;
        }
    };
    for (size_t l = 0; l < lines.size(); ++l) {
        const std::wstring& line = lines[l];
        if (numbered) out.numbers.push_back({out.pages, row, static_cast<int>(l) + 1});
        size_t pos = 0;
        do {
            int column = 0;
            while (pos < line.size() && column < columns) {
                const wchar_t c = line[pos];
                if (c == L'\t') {
                    column += PRINT_TAB_WIDTH + 1;
                } else {
                    if (c != L'\n' && c != L'\r')
                        out.chars.push_back({out.pages, row, out.gutter + column, c,
                                             static_cast<int>(l), static_cast<int>(pos)});
                    ++column;
                }
                ++pos;
            }
            next_row();
            // What is left after a line end (the rest of "\r\n") is not a row of its own.
        } while (pos < line.size() && line.find_first_not_of(L"\r\n", pos) != std::wstring::npos);
    }
    if (row != 0) ++out.pages;
    return out;
}
