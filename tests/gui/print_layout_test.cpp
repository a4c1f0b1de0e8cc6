// The listing's grid of character cells: wrapping, tabs, empty lines and page breaks.
#include <gtest/gtest.h>

#include "app/print_layout.h"

namespace {

struct Cell {
    int page, row, column;
    wchar_t ch;
    bool operator==(const Cell&) const = default;
};

std::vector<Cell> cells(const PrintedListing& l) {
    std::vector<Cell> out;
    for (const PrintedChar& c : l.chars) out.push_back({c.page, c.row, c.column, c.ch});
    return out;
}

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

}  // namespace
