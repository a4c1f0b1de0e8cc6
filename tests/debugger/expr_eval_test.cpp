// The display texts every front end shows: what getText reports in each state of the run,
// the escapes, and the bounds of its output.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "debugger/deb_display_text.h"
#include "debugger/deb_expr_eval.h"
#include "tests/debugger/paused_program.h"
#include "tests/debugger/programs.h"

namespace {

class List : public ExprEval {
  public:
    std::vector<std::string> rows;
    std::string GetExpression(int i) const override { return rows[static_cast<size_t>(i)]; }
    int ItemCount() const override { return static_cast<int>(rows.size()); }
};

std::string text_of(List& list, int i, EvalOutcome* outcome = nullptr) {
    std::string text;
    const EvalOutcome o = list.getText(i, &text);
    if (outcome) *outcome = o;
    return text;
}

TEST(ExprEval, ReportsWhetherTheProgramWasRead) {
    PausedProgram p(kFiguras);
    List list;
    list.rows = {"n", "n / 0"};
    EvalOutcome o;
    EXPECT_EQ(text_of(list, 0, &o), "");
    EXPECT_EQ(o, ev_NONE);
    list.set_exec_env(&p.c.exec, &p.c.table);
    EXPECT_EQ(text_of(list, 0, &o), "");
    EXPECT_EQ(o, ev_NOT_PAUSED);
    ASSERT_TRUE(p.pause_at(25));
    EXPECT_EQ(text_of(list, 0, &o), "5");
    EXPECT_EQ(o, ev_VALUE);
    EXPECT_EQ(text_of(list, 1, &o), "Divisor es 0");
    EXPECT_EQ(o, ev_ERROR);
    EXPECT_EQ(text_of(list, 2, &o), "");
    EXPECT_EQ(o, ev_NONE);
    EXPECT_EQ(text_of(list, -1, &o), "");
    EXPECT_EQ(o, ev_NONE);
    p.c.exec.setState(st_RUNNING);
    EXPECT_EQ(text_of(list, 0, &o), "");
    EXPECT_EQ(o, ev_NOT_PAUSED);
    p.c.exec.setState(st_PAUSED);
    ASSERT_TRUE(p.pause_at(34));
    EXPECT_EQ(text_of(list, 0), "2.5");
    ASSERT_TRUE(p.finish());
    EXPECT_EQ(text_of(list, 0, &o), "");
    EXPECT_EQ(o, ev_NOT_PAUSED);
    list.set_exec_env(nullptr, nullptr);
    EXPECT_EQ(text_of(list, 0, &o), "");
    EXPECT_EQ(o, ev_NONE);
}

// Tab, carriage return and line break take two bytes each, and an escape that does not fit
// whole is left out; a text cut to its output ends in "...", and nothing is written past size.
TEST(ExprEval, EscapesAndStaysWithinItsOutput) {
    PausedProgram p(kInicial);
    ASSERT_TRUE(p.pause_at(12));
    List list;
    list.rows = {"t", "t + \"\\r\""};
    list.set_exec_env(&p.c.exec, &p.c.table);
    EXPECT_EQ(text_of(list, 0), "\"\\t\\t\\t\\t\"");
    EXPECT_EQ(text_of(list, 1), "\"\\t\\t\\t\\t\\r\"");
    const struct {
        short size;
        const char* text;
    } cases[] = {
        {1, ""},
        {2, ""},
        {3, ""},
        {4, "..."},
        {5, "\"..."},
        {6, "\"..."},
        {7, "\"\\t..."},
        {8, "\"\\t..."},
        {9, "\"\\t\\t..."},
        {10, "\"\\t\\t..."},
        {11, "\"\\t\\t\\t\\t\""},
        {12, "\"\\t\\t\\t\\t\""},
    };
    for (const auto& c : cases) {
        char out[32];
        std::memset(out, '#', sizeof out);
        list.getText(out, 0, c.size);
        EXPECT_STREQ(out, c.text) << c.size;
        for (size_t i = static_cast<size_t>(c.size); i < sizeof out; ++i)
            ASSERT_EQ(out[i], '#') << c.size;
    }
}

// An expression longer than the work area is cut, not run past it.
TEST(ExprEval, CutsLongExpressions) {
    PausedProgram p(kFiguras);
    ASSERT_TRUE(p.pause_at(25));
    List list;
    std::string sum = "1";
    while (sum.size() < 400) sum += "+1";
    list.rows = {sum, sum.substr(0, 253)};
    list.set_exec_env(&p.c.exec, &p.c.table);
    EvalOutcome o;
    EXPECT_EQ(text_of(list, 0, &o), "se espera factor");
    EXPECT_EQ(o, ev_ERROR);
    EXPECT_EQ(text_of(list, 1, &o), "127");
}

// Values longer than the display text, by themselves or once escaped, end in "..." so that
// the last element left is not read as a whole one; a value that just fits is whole.
const char* const kLargos =
    "var\n"                                // 1
    "  v : vector [200] numerico\n"        // 2
    "  i : numerico\n"                     // 3
    "  ab, justo, largo, tabs : cadena\n"  // 4
    "inicio\n"                             // 5
    "  desde i = 1 hasta 200 {\n"          // 6
    "    v[i] = i * 1000\n"                // 7
    "  }\n"                                // 8
    "  ab = strdup(\"ab\", 200)\n"         // 9
    "  justo = strdup(\"x\", 253)\n"       // 10
    "  largo = strdup(\"x\", 254)\n"       // 11
    "  tabs = strdup(ascii(9), 200)\n"     // 12
    "  imprimir(i)\n"                      // 13
    "fin\n";                               // 14

std::string repeated(const std::string& piece, size_t times) {
    std::string s;
    for (size_t i = 0; i < times; ++i) s += piece;
    return s;
}

TEST(ExprEval, ACutValueEndsInThreeDots) {
    PausedProgram p(kLargos);
    ASSERT_TRUE(p.pause_at(13));
    const struct {
        const char* expr;
        std::string text;
    } cases[] = {
        {"v[200]", "200000"},
        {"justo", "\"" + repeated("x", 253) + "\""},
        {"largo", "\"" + repeated("x", 251) + "..."},
        {"ab", "\"" + repeated("ab", 125) + "a..."},
        {"tabs", "\"" + repeated("\\t", 125) + "..."},
    };
    List list;
    for (const auto& c : cases) list.rows.push_back(c.expr);
    list.rows.push_back("v");
    list.set_exec_env(&p.c.exec, &p.c.table);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(text_of(list, static_cast<int>(i)), cases[i].text) << cases[i].expr;
    const std::string v = text_of(list, static_cast<int>(std::size(cases)));
    EXPECT_EQ(v.size(), 255u);
    EXPECT_EQ(v.substr(0, 13), "{1000, 2000, ");
    EXPECT_EQ(v.substr(v.size() - 3), "...");
    EXPECT_EQ(v.find('}'), std::string::npos);
}

TEST(DisplayText, EscapesEveryLineBreakingCharacterAndNothingElse) {
    EXPECT_EQ(escape_controls("a\tb\rc\nd\\e \"f\" \xf1"), "a\\tb\\rc\\nd\\e \"f\" \xf1");
    EXPECT_EQ(escape_controls("\n\n\n", 5), "\\n\\n");
}

}  // namespace
