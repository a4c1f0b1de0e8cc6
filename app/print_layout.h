// The listing's layout on paper: a fixed grid of character cells inside the margins, long
// lines wrapped onto the next row, pages of a fixed number of rows, and, on request, each
// line's number in a column of its own before the text. No toolkit types, so the layout can
// be checked cell by cell.
#pragma once

#include <string>
#include <vector>

struct PrintGrid {
    int columns;  // cells per row
    int rows;     // rows per page
};

struct PrintedChar {
    int page;  // 0-based
    int row;   // 0-based within its page
    int column;
    wchar_t ch;
    int line;  // where it stands in the text: 0-based line and index within that line
    int index;
};

// A line's number, right-aligned in the first `PrintedListing::gutter` cells of the row where
// the line starts.
struct PrintedNumber {
    int page;
    int row;
    int number;  // from 1
};

struct PrintedListing {
    int pages = 0;
    int gutter = 0;  // cells taken by the numbers and the blank after them
    std::vector<PrintedChar> chars;
    std::vector<PrintedNumber> numbers;
};

// Tabs advance by this many cells plus one.
constexpr int PRINT_TAB_WIDTH = 3;

// Lays out the lines of a text (each with or without its line end). An empty text has no
// pages; an empty line takes one row.
PrintedListing layout_listing(const std::vector<std::wstring>& lines, PrintGrid grid,
                              bool numbered = false);
