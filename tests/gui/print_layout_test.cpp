// The listing's grid of character cells: wrapping, tabs, empty lines and page breaks.
#include <gtest/gtest.h>

#include "app/print_layout.h"

namespace {

// One placed character; defaulted equality lets whole expected lists be compared at once.
struct Cell {
    int page, row, column;
    wchar_t ch;
    bool operator==(const Cell&) const = default;
};

// Keeps only page, row, column and character of each placed character.
std::vector<Cell> cells(const PrintedListing& l) {
    std::vector<Cell> out;
    for (const PrintedChar& c : l.chars) out.push_back({c.page, c.row, c.column, c.ch});
    return out;
}

// grid is {columns, rows per page}, as the cases show: {4, 10} wraps "abcdef" after four
// characters.
struct LayoutCase {
    const char* name;
    std::vector<std::wstring> lines;
    PrintGrid grid;
    int pages;
    std::vector<Cell> expected;
};

class PrintLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PrintLayout, PlacesEveryCharacter) {
    const LayoutCase& c = GetParam();
    const PrintedListing l = layout_listing(c.lines, c.grid);
    EXPECT_EQ(l.pages, c.pages);
    EXPECT_EQ(cells(l), c.expected);
}

// Traces: with 4 columns "abcdef" puts a to d on row 0 and e, f on row 1; a tab at column 0 puts x
// at column 4 and is not placed itself; "\n" alone takes row 1; four lines with 2 rows per page
// make exactly 2 pages; "abc\r\n" in 3 columns places d on row 1, the line ends placing nothing;
// with 2 columns and 1 row, "abcd" puts c, d on page 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintLayout,
    ::testing::Values(LayoutCase{"empty_text", {L""}, {10, 5}, 0, {}},
                      LayoutCase{"long_line_wraps",
                                 {L"abcdef\n", L"g"},
                                 {4, 10},
                                 1,
                                 {{0, 0, 0, 'a'},
                                  {0, 0, 1, 'b'},
                                  {0, 0, 2, 'c'},
                                  {0, 0, 3, 'd'},
                                  {0, 1, 0, 'e'},
                                  {0, 1, 1, 'f'},
                                  {0, 2, 0, 'g'}}},
                      LayoutCase{"tab_at_column_0", {L"\tx"}, {10, 5}, 1, {{0, 0, 4, 'x'}}},
                      LayoutCase{"empty_line_takes_a_row",
                                 {L"a\n", L"\n", L"b"},
                                 {10, 5},
                                 1,
                                 {{0, 0, 0, 'a'}, {0, 2, 0, 'b'}}},
                      LayoutCase{"two_exact_pages_and_no_third",
                                 {L"a\n", L"b\n", L"c\n", L"d\n"},
                                 {10, 2},
                                 2,
                                 {{0, 0, 0, 'a'}, {0, 1, 0, 'b'}, {1, 0, 0, 'c'}, {1, 1, 0, 'd'}}},
                      LayoutCase{"row_filled_to_its_line_end_is_not_followed_by_an_empty_row",
                                 {L"abc\r\n", L"d"},
                                 {3, 10},
                                 1,
                                 {{0, 0, 0, 'a'}, {0, 0, 1, 'b'}, {0, 0, 2, 'c'}, {0, 1, 0, 'd'}}},
                      LayoutCase{"a_wrapped_line_crosses_the_page",
                                 {L"abcd"},
                                 {2, 1},
                                 2,
                                 {{0, 0, 0, 'a'}, {0, 0, 1, 'b'}, {1, 0, 0, 'c'}, {1, 0, 1, 'd'}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Numbered lines: the numbers take the width of the largest and a blank, the text the rest of
// the row; a wrapped line is numbered on its first row only, and numbers follow the pages.
TEST(PrintLayoutNumbers, EachLineIsNumberedOnItsFirstRow) {
    std::vector<std::wstring> lines(10, L"a\n");
    lines[1] = L"bcdefg\n";
    const PrintedListing l = layout_listing(lines, {7, 6}, true);
    EXPECT_EQ(l.gutter, 3);
    EXPECT_EQ(l.pages, 2);
    const std::vector<Cell> second_line = {{0, 1, 3, 'b'}, {0, 1, 4, 'c'}, {0, 1, 5, 'd'},
                                           {0, 1, 6, 'e'}, {0, 2, 3, 'f'}, {0, 2, 4, 'g'}};
    const std::vector<Cell> all = cells(l);
    EXPECT_EQ(std::vector<Cell>(all.begin() + 1, all.begin() + 7), second_line);
    std::vector<std::vector<int>> numbers;
    for (const PrintedNumber& n : l.numbers) numbers.push_back({n.page, n.row, n.number});
    EXPECT_EQ(numbers, (std::vector<std::vector<int>>{{0, 0, 1},
                                                      {0, 1, 2},
                                                      {0, 3, 3},
                                                      {0, 4, 4},
                                                      {0, 5, 5},
                                                      {1, 0, 6},
                                                      {1, 1, 7},
                                                      {1, 2, 8},
                                                      {1, 3, 9},
                                                      {1, 4, 10}}));
}

}  // namespace
