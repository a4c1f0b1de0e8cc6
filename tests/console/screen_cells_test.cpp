// The text screen's cells and cursor after writes, without any drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen_cells.h"

namespace {

// Records every rectangle the screen reports through the overridden mark, in call order, so tests
// can check which cells a write or scroll flags as changed.
struct Marks : ScreenCells {
    std::vector<std::array<int, 4>> marked;
    void mark(int x1, int y1, int x2, int y2) override { marked.push_back({x1, y1, x2, y2}); }
};

// One table row: the strings are printed in order on a fresh screen, then one row's text and the
// cursor are compared. GetPos reports the column of the cell last written, so after "hola" it is
// 3, and it is -1 when nothing has been written on the row.
struct PrintCase {
    const char* name;
    std::vector<std::string> writes;
    int row;                     // logical row to look at
    std::string text;            // its text, trailing blanks removed
    int cursor_col, cursor_row;  // as GetPos reports them
};

class PrintTable : public ::testing::TestWithParam<PrintCase> {};

// row_text drops trailing blanks, so the expected texts need not be padded to the 80 columns.
TEST_P(PrintTable, RowTextAndCursor) {
    const PrintCase& c = GetParam();
    ScreenCells s;
    for (const std::string& w : c.writes) s.Print(w.c_str());
    EXPECT_EQ(s.row_text(c.row), c.text);
    int col = 0, row = 0;
    s.GetPos(&col, &row);
    EXPECT_EQ(col, c.cursor_col);
    EXPECT_EQ(row, c.cursor_row);
}

// Gives n characters cycling through the ten digits, e.g. digits(12) is "012345678901", so the
// digit at column k is k % 10 and the text past column 80 is easy to predict.
std::string digits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>('0' + i % 10));
    return s;
}

// A tab moves to the next multiple of 8 even when the next free column already is one: after eight
// digits fill columns 0 to 7, x lands at 16, not 8. Tab stops count from the screen's column,
// across separate Print calls and after a newline. "\r" is dropped, not a return to column 0. 85
// digits fill row 0 and wrap "01234" to row 1. Exactly 80 digits wrap to row 1 and the newline
// then moves again, so x lands on row 2. Latin-1 bytes take one cell each.
const PrintCase PRINT_CASES[] = {
    {"plain", {"hola"}, 0, "hola", 3, 0},
    {"tab_after_one_letter", {"a\tb"}, 0, "a       b", 8, 0},
    {"tab_after_eight_digits", {"12345678\tx"}, 0, "12345678        x", 16, 0},
    {"tab_counts_from_cursor", {"abc", "\tz"}, 0, "abc     z", 8, 0},
    {"tab_counts_from_newline", {"abc\nd\te"}, 1, "d       e", 8, 1},
    {"carriage_return_dropped", {"ab\rc"}, 0, "abc", 2, 0},
    {"newline_moves_down", {"uno\ndos"}, 1, "dos", 2, 1},
    {"wrap_after_80", {digits(85)}, 1, "01234", 4, 1},
    {"wrap_keeps_first_line", {digits(85)}, 0, digits(80), 4, 1},
    {"exactly_80_then_newline_leaves_empty_line", {digits(80) + "\nx"}, 2, "x", 0, 2},
    {"exactly_80_then_newline_row_1_empty", {digits(80) + "\nx"}, 1, "", 0, 2},
    {"latin1_bytes_kept", {"a\xf1o \xe9"}, 0, "a\xf1o \xe9", 4, 0},
    {"empty_text_changes_nothing", {""}, 0, "", -1, 0},
};

// Names each instantiated test after the case's name field.
INSTANTIATE_TEST_SUITE_P(Screen, PrintTable, ::testing::ValuesIn(PRINT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The grid has 25 rows (0 to 24), so the 26th line needs one scroll: L1 leaves, L2 becomes row 0
// and L26 sits on row 24 with the cursor.
TEST(ScreenScroll, TwentySixthLineScrollsTheTopLineAway) {
    ScreenCells s;
    for (int i = 1; i <= 26; ++i) {
        if (i > 1) s.Print("\n");
        s.Print(("L" + std::to_string(i)).c_str());
    }
    EXPECT_EQ(s.row_text(0), "L2");
    EXPECT_EQ(s.row_text(23), "L25");
    EXPECT_EQ(s.row_text(24), "L26");
    int col = 0, row = 0;
    s.GetPos(&col, &row);
    EXPECT_EQ(row, 24);
}

TEST(ScreenScroll, ManyLinesKeepTheLastTwentyFourAndAnEmptyBottom) {
    ScreenCells s;
    for (int i = 0; i < 1000; ++i) s.Print(("linea " + std::to_string(i) + "\n").c_str());
    EXPECT_EQ(s.row_text(0), "linea 976");
    EXPECT_EQ(s.row_text(23), "linea 999");
    EXPECT_EQ(s.row_text(24), "");
}

// After 24 lines and an "x" the cursor is on the bottom row, so the next newline must scroll, and
// the scroll is reported as one mark covering columns 0 to 79 and rows 0 to 24.
TEST(ScreenScroll, ScrollMarksTheWholeGrid) {
    Marks s;
    for (int i = 0; i < 24; ++i) s.Print("x\n");
    s.Print("x");
    // Drops the marks of the setup writes so only those of the scrolling newline are counted.
    s.marked.clear();
    s.Print("\n");
    ASSERT_EQ(s.marked.size(), 1u);
    EXPECT_EQ(s.marked[0], (std::array<int, 4>{0, 0, 79, 24}));
}

// SetPos takes 1-based column and row: (1, 1) is cell (0, 0). It leaves the cursor one column
// before the target, as GetPos shows (8, 4) after SetPos(10, 5), so the next write lands on
// 0-based column 9 of row 4.
TEST(ScreenPosition, SetPosThenWriteAndReadBack) {
    ScreenCells s;
    s.Print("relleno\nrelleno");
    s.SetPos(1, 1);
    s.Print("X");
    EXPECT_EQ(s.char_at(0, 0), 'X');
    int col = 0, row = 0;
    s.GetPos(&col, &row);
    EXPECT_EQ(col, 0);  // the column of the cell just written
    EXPECT_EQ(row, 0);
    s.SetPos(10, 5);
    s.GetPos(&col, &row);
    EXPECT_EQ(col, 8);
    EXPECT_EQ(row, 4);
    s.Print("z");
    EXPECT_EQ(s.char_at(9, 4), 'z');
}

// After 30 lines have scrolled, SetPos counts rows of the shown screen: row 2 is row_text(1), and
// column 3 overwrites the third letter of "linea".
TEST(ScreenPosition, SetPosAfterScrollingUsesTheShownRows) {
    ScreenCells s;
    for (int i = 0; i < 30; ++i) s.Print("linea\n");
    s.SetPos(3, 2);
    s.Print("Q");
    EXPECT_EQ(s.row_text(1), "liQea");
}

// Colours 1 to 16 are stored minus one, the foreground in the high nibble: SetColour(16, 2) gives
// (15 << 4) | 1. The second call changes only the foreground, to 5 - 1 = 4.
TEST(ScreenColour, WrittenCellsTakeTheCurrentColours) {
    ScreenCells s;
    s.SetColour(16, 2);
    s.Print("a");
    s.SetColour(5, 0);  // 0 leaves the background unchanged
    s.Print("b");
    EXPECT_EQ(s.attr_at(0, 0), (15 << 4) | 1);
    EXPECT_EQ(s.attr_at(1, 0), (4 << 4) | 1);
}

// Every pair has a foreground outside 1 to 16, so the whole call is ignored, including the
// background, even when the background is 17 or 300.
TEST(ScreenColour, OutOfRangeNumbersLeaveColoursUnchanged) {
    const int cases[][2] = {{0, 0}, {17, 17}, {-1, 300}, {0, 17}};
    for (const auto& c : cases) {
        ScreenCells s;
        s.SetColour(3, 4);
        s.SetColour(c[0], c[1]);
        int fg = 0, bg = 0;
        s.GetColour(&fg, &bg);
        EXPECT_EQ(fg, 3) << c[0];
        EXPECT_EQ(bg, 4) << c[1];
    }
}

// Forty lines have scrolled the screen before the clear; afterwards every row is empty, the cursor
// is back to column -1 of row 0, top_row is 0 and the clear reports one whole-grid mark.
TEST(ScreenClear, EmptiesEveryCellAndHomesTheCursor) {
    Marks s;
    for (int i = 0; i < 40; ++i) s.Print("texto\n");
    s.marked.clear();
    s.clear_cells();
    for (int r = 0; r < ScreenCells::rows; ++r) EXPECT_EQ(s.row_text(r), "") << r;
    int col = 0, row = 0;
    s.GetPos(&col, &row);
    EXPECT_EQ(col, -1);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(s.top_row(), 0);
    ASSERT_EQ(s.marked.size(), 1u);
    EXPECT_EQ(s.marked[0], (std::array<int, 4>{0, 0, 79, 24}));
}

// DelLine(row, col) empties row `row` from column `col` to its end; column 80 and row 25 lie
// outside the 80 by 25 grid and change nothing.
TEST(ScreenDelLine, EmptiesFromColumnToEndAndIgnoresOutside) {
    ScreenCells s;
    s.Print("abcdef");
    s.DelLine(0, 3);
    EXPECT_EQ(s.row_text(0), "abc");
    s.DelLine(0, 80);
    s.DelLine(25, 0);
    EXPECT_EQ(s.row_text(0), "abc");
}

// The newline moves writing to row 1, so the last mark lies on row 1 alone, from column 0 to 3.
TEST(ScreenMarks, WritesMarkOnlyTheirCells) {
    Marks s;
    s.Print("\nab");
    ASSERT_FALSE(s.marked.empty());
    EXPECT_EQ(s.marked.back(), (std::array<int, 4>{0, 1, 3, 1}));
}

}  // namespace

namespace {

// The text of view row `row` seen `back` rows above the live screen.
std::string view_text(const ScreenCells& s, int row, int back) {
    // view_char gives 0 for an empty cell and such cells are skipped, so a row of written text
    // reads like row_text's trimmed form.
    std::string out;
    for (int c = 0; c < ScreenCells::columns; ++c)
        if (const unsigned char ch = s.view_char(c, row, back))
            out.push_back(static_cast<char>(ch));
    return out;
}

// Writes "linea 1" to "linea n", each ending in a newline.
void print_lines(ScreenCells& s, int n) {
    for (int i = 1; i <= n; ++i) s.Print(("linea " + std::to_string(i) + "\n").c_str());
}

// Rows scrolled off the top are kept, the newest 2000, while the live screen, its cursor and
// cls behave as before.
TEST(Scrollback, RowsScrolledOffAreKeptUpTo2000) {
    ScreenCells s;
    print_lines(s, 60);
    ASSERT_EQ(s.history_size(), 36);
    EXPECT_EQ(view_text(s, 0, 36), "linea 1");
    EXPECT_EQ(view_text(s, 35, 36), "linea 36");
    EXPECT_EQ(view_text(s, 36, 36), "linea 37");
    EXPECT_EQ(view_text(s, 0, 0), s.row_text(0));
    EXPECT_EQ(s.row_text(0), "linea 37");
    int col = 0, row = 0;
    s.GetPos(&col, &row);
    EXPECT_EQ(row, 24);
    EXPECT_EQ(col, -1);

    // Clearing empties the live screen but keeps the scrolled-off rows.
    s.clear_cells();
    EXPECT_EQ(s.history_size(), 36);
    EXPECT_EQ(s.row_text(0), "");

    print_lines(s, 2100);
    ASSERT_EQ(s.history_size(), ScreenCells::scrollback_rows);
    EXPECT_EQ(view_text(s, 0, 2000), "linea 77");
}

}  // namespace
