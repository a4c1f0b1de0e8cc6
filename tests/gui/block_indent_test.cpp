// The indentation of ZQ's blocks, on texts as the editor hands them over: everything up to the
// line in question.
#include <gtest/gtest.h>

#include "app/block_indent.h"

namespace {

// Both numbers are 3; in the cases one block level adds 3 columns and a leading tab counts as 3,
// so "\tsi (x > 0) {" gives 3 + 3 = 6.
const IndentStyle STYLE{3, 3};

// A text and the indentation expected for the line typed after it.
struct After {
    const char* text;
    int indent;
};

TEST(BlockIndent, ANewLineFollowsTheBlocksOfTheLineAbove) {
    // A brace closed on the same line or at the end of a later line adds nothing, so "   si (x)
    // {\n      y = 1 }" gives back 3; braces in comments or quotes count for nothing.
    const After cases[] = {
        {"", 0},
        {"fin", 0},
        {"inicio", 3},
        {"inicio\n   x = 1", 3},
        {"   si (x > 0) {", 6},
        {"\tsi (x > 0) {", 6},
        {"   si (x > 0) { y = 1 }", 3},
        {"   si (x) {\n      y = 1 }", 3},
        {"si (a) {\n   si (b) {\n      x = 1\n   } }", 0},
        {"   si (x) {\n      y = 1\n   sino", 6},
        {"   si (x) {\n      y = 1\n   sino si (z)", 6},
        {"   eval {\n      caso (x == 1)", 9},
        {"   repetir", 6},
        {"   repetir\n      x = 1\n   hasta (x <= 0)", 3},
        {"   desde i = 1 hasta 10 paso 2 {", 6},
        {"   mientras (x < 3) {", 6},
        {"tipos\n   punto : registro {", 6},
        {"   }", 3},
        {"si (x)\n{", 3},
        {"   // si (x) {", 3},
        {"   x = \"{\" + '{'", 3},
        {"   /* {\n   */ x = 1", 3},
        {"   /* {", 3},
    };
    // Streaming the text names the failing case.
    for (const After& c : cases) EXPECT_EQ(indent_after(c.text, STYLE), c.indent) << c.text;
}

// No value means the last line gets no closing column: a closing word in a comment or at the start
// of a longer word, a closer that does not fit the open construct, or nothing open at all.
struct Closing {
    const char* text;
    std::optional<int> indent;
};

// Blocks are matched from the inside out: in the second nested case "mientras" is already closed,
// so the brace lines up with "si" at 3, not 6; "hasta" after a "desde" block and "caso" inside
// "si" match nothing.
TEST(BlockIndent, AClosingLineLinesUpWithItsConstruct) {
    const Closing cases[] = {
        {"inicio\n   si (x) {\n      y = 1\n      }", 3},
        {"inicio\n   x = 1\n   fin", 0},
        {"inicio\n   x = 1\n   fin // del programa", 0},
        {"inicio\n   repetir\n      x = 1\n      hasta (x <= 0)", 3},
        {"inicio\n   desde i = 1 hasta 3 {\n      x = 1\n      }", 3},
        {"inicio\n   desde i = 1 hasta 3 {\n      x = 1\n      hasta", std::nullopt},
        {"   si (x) {\n      y = 1\n      sino", 3},
        {"   si (x) {\n      y = 1\n      sino si (z)", 3},
        {"   eval {\n      caso (x == 1)\n         a()\n         caso", 6},
        {"   eval {\n      caso (x == 1)\n         a()\n         sino", 6},
        {"   eval\n   {\n      caso", 6},
        {"   si (x) {\n      caso", std::nullopt},
        {"sub f()\ninicio\n   si (a) {\n      mientras (b) {\n         x = 1\n         }", 6},
        {"sub f()\ninicio\n   si (a) {\n      mientras (b) {\n      }\n      }", 3},
        {"inicio\n   x = \"{\"\n   fin", 0},
        {"inicio\n   /* {\n   */\n   fin", 0},
        {"inicio\n   /* comentario\n   fin */", std::nullopt},
        {"inicio\n   // fin", std::nullopt},
        {"inicio\n   finalizar = 1", std::nullopt},
        {"inicio\n   x = 1 }", std::nullopt},
        {"x = 1\n   }", std::nullopt},
        {"fin", std::nullopt},
    };
    for (const Closing& c : cases) EXPECT_EQ(closing_indent(c.text, STYLE), c.indent) << c.text;
}

TEST(BlockIndent, ClosingWords) {
    // The match is exact and case-sensitive, so "Fin" and "final" are not closing words.
    for (const char* w : {"fin", "hasta", "sino", "caso"}) EXPECT_TRUE(is_closing_word(w)) << w;
    for (const char* w : {"si", "final", "Fin", "inicio", "}"})
        EXPECT_FALSE(is_closing_word(w)) << w;
}

}  // namespace
