// The evaluator against programs paused at a line, as the debugger pauses them: each row is
// a pause, an expression and the text it must give.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "compiler/tablemgr.h"
#include "debugger/deb_exprparser.h"
#include "tests/debugger/paused_program.h"
#include "tests/debugger/programs.h"

namespace {

struct Case {
    const char* program;
    int line;
    int occurrence;
    const char* expression;
    const char* text;
    int value;  // 1 a value, 0 an error text
};

const Case kCases[] = {
    // Simple values, as the language prints them.
    {kFiguras, 25, 1, "n", "5", 1},
    {kFiguras, 25, 1, "s", "\"abc\"", 1},
    {kFiguras, 25, 1, "ok", "SI", 1},
    {kFiguras, 25, 1, "TRUE", "SI", 1},
    {kFiguras, 25, 1, "not ok", "NO", 1},
    {kFiguras, 25, 1, "-n", "-5", 1},
    {kFiguras, 25, 1, "+n * 2 ^ 3", "40", 1},
    {kFiguras, 25, 1, "7 % 4", "3", 1},
    {kFiguras, 25, 1, "0.1", "0.1", 1},
    {kFiguras, 25, 1, "1 == 1 and 2 > 3", "NO", 1},
    {kFiguras, 25, 1, "n == 5 || s == 'x'", "SI", 1},
    {kFiguras, 25, 1, "\"ab\" + 'cd'", "\"abcd\"", 1},
    {kFiguras, 25, 1, "s < \"abd\"", "SI", 1},
    {kFiguras, 25, 1, "(n + 1) * 2", "12", 1},
    // Literals and arithmetic are the program's: its 0.1 and its rounded 1 / 3.
    {kFiguras, 25, 1, "d == 0.1", "SI", 1},
    {kFiguras, 25, 1, "septimo == 1 / 7", "SI", 1},
    // Structures whole, and their parts.
    {kFiguras, 25, 1, "f", "{{1, \"a\"}, {3, 4, 5}}", 1},
    {kFiguras, 25, 1, "f.centro", "{1, \"a\"}", 1},
    {kFiguras, 25, 1, "f.centro.nombre", "\"a\"", 1},
    {kFiguras, 25, 1, "f.lados[2] + f.centro.x", "5", 1},
    {kFiguras, 25, 1, "f.centro.nombre[1]", "\"a\"", 1},
    {kFiguras, 25, 1, "v", "{10, 20, 30}", 1},
    {kFiguras, 25, 1, "v[n - 2]", "30", 1},
    {kFiguras, 25, 1, "m", "{{1, 2}, {3, 4}}", 1},
    {kFiguras, 25, 1, "m[2, 1]", "3", 1},
    {kFiguras, 25, 1, "m[2][1]", "3", 1},
    {kFiguras, 25, 1, "m[2]", "{3, 4}", 1},
    {kFiguras, 25, 1, "w", "{}", 1},
    {kFiguras, 25, 1, "s[2]", "\"b\"", 1},
    {kFiguras, 25, 1, "s[10]", "\"\"", 1},
    {kFiguras, 25, 1, "raro", "\"x\ty\nz\"", 1},
    // Failures of the program's own instructions.
    {kFiguras, 25, 1, "v[0]", "Indice fuera de rango", 0},
    {kFiguras, 25, 1, "v[4]", "Indice fuera de rango", 0},
    {kFiguras, 25, 1, "m[1, 3]", "Indice fuera de rango", 0},
    {kFiguras, 25, 1, "w[1]", "Arreglo no fue dimensionado", 0},
    {kFiguras, 25, 1, "n / 0", "Divisor es 0", 0},
    // Names and types.
    {kFiguras, 25, 1, "nada", "<no disponible>", 0},
    {kFiguras, 25, 1, "t", "<no disponible>", 0},
    {kFiguras, 25, 1, "Punto", "<no aplicable>", 0},
    {kFiguras, 25, 1, "doble", "<no aplicable>", 0},
    {kFiguras, 25, 1, "alen", "<no aplicable>", 0},
    {kFiguras, 25, 1, "n + s", "<no aplicable>", 0},
    {kFiguras, 25, 1, "s - s", "<no aplicable>", 0},
    {kFiguras, 25, 1, "s * 2", "<no aplicable>", 0},
    {kFiguras, 25, 1, "v + 1", "<no aplicable>", 0},
    {kFiguras, 25, 1, "f == f", "<no aplicable>", 0},
    {kFiguras, 25, 1, "ok and n", "<no aplicable>", 0},
    {kFiguras, 25, 1, "-s", "<no aplicable>", 0},
    {kFiguras, 25, 1, "not n", "expresion debe ser booleana", 0},
    {kFiguras, 25, 1, "n.x", "<no disponible>", 0},
    {kFiguras, 25, 1, "n[1]", "<no disponible>", 0},
    {kFiguras, 25, 1, "f.nada", "<no disponible>", 0},
    {kFiguras, 25, 1, "v.x", "se espera [", 0},
    {kFiguras, 25, 1, "f[1]", "se espera .", 0},
    {kFiguras, 25, 1, "v[s]", "<no disponible>", 0},
    {kFiguras, 25, 1, "s[s]", "<no aplicable>", 0},
    {kFiguras, 25, 1, "s.x", "<no disponible>", 0},
    {kFiguras, 25, 1, "m[1, 1, 1]", "<no disponible>", 0},
    // Syntax.
    {kFiguras, 25, 1, "(n + 1", "se espera )", 0},
    {kFiguras, 25, 1, "n +", "se espera factor", 0},
    {kFiguras, 25, 1, "", "se espera factor", 0},
    {kFiguras, 25, 1, "n n", "se espera fin de linea", 0},
    {kFiguras, 25, 1, "1 < 2 < 3", "se espera fin de linea", 0},
    {kFiguras, 25, 1, "f.", "se espera identificador", 0},
    {kFiguras, 25, 1, "v[1", "se espera ]", 0},
    {kFiguras, 25, 1, "s[1", "se espara ']'", 0},
    {kFiguras, 25, 1, "\"sin cerrar", "error de sintaxis", 0},
    {kFiguras, 25, 1, "n # 1", "error de sintaxis", 0},
    {kFiguras, 25, 1, "n */ 1", "error de sintaxis", 0},
    {kFiguras, 25, 1, "1.", "error de sintaxis", 0},
    // Inside the routine: its parameter hides the global, the global stays visible.
    {kFiguras, 34, 1, "n", "2.5", 1},
    {kFiguras, 34, 1, "t", "5", 1},
    {kFiguras, 34, 1, "r", "6", 1},
    {kFiguras, 34, 1, "r + n", "8.5", 1},
    {kFiguras, 34, 1, "s + \"!\"", "\"abc!\"", 1},
    {kFiguras, 34, 1, "f.centro.x", "1", 1},
    // Each pause of the recursion sees its own frame, and the global stays hidden.
    {kFactorial, 9, 1, "k", "3", 1},
    {kFactorial, 9, 2, "k", "2", 1},
    {kFactorial, 13, 1, "k * 10 + r", "11", 1},
    {kFactorial, 13, 2, "r", "2", 1},
    {kFactorial, 3, 1, "k", "100", 1},
    // Paused in a call made by a global's initializer: the later globals do not exist yet,
    // and the cells where they will be are not read as theirs.
    {kInicial, 12, 1, "t", "\"\t\t\t\t\"", 1},
    {kInicial, 12, 1, "a", "0", 1},
    {kInicial, 12, 1, "c.y + \"x\"", "**tipo basico inesperado**", 0},
    {kInicial, 12, 1, "c.y[1]", "**tipo basico inesperado**", 0},
};

class Evaluator : public testing::TestWithParam<Case> {};

TEST_P(Evaluator, GivesTheTextAndLeavesTheStackAsItWas) {
    const Case& c = GetParam();
    PausedProgram p(c.program);
    ASSERT_TRUE(p.compiled()) << p.c.firstError().getMessage();
    ASSERT_TRUE(p.pause_at(c.line, c.occurrence));
    char buffer[256];
    DEB_ExprParser e;
    e.init(&p.c.exec, &p.c.table, buffer, sizeof buffer);
    const ZQVal* top = p.c.exec.getTopPtr();
    const std::string before = p.stack_snapshot();
    const std::string text = std::string(c.expression) + "\n";
    EXPECT_EQ(e.eval(text.c_str()), c.value) << c.expression;
    EXPECT_EQ(std::string(buffer), c.text) << c.expression;
    EXPECT_EQ(p.c.exec.getTopPtr(), top) << c.expression;
    EXPECT_EQ(p.stack_snapshot(), before) << c.expression;
}

INSTANTIATE_TEST_SUITE_P(Pauses, Evaluator, testing::ValuesIn(kCases));

// Many evaluations at several pauses change nothing the program computes.
TEST(EvaluatorRun, TheProgramEndsAsIfNothingWasAsked) {
    PausedProgram quiet(kFiguras);
    ASSERT_TRUE(quiet.finish());
    PausedProgram asked(kFiguras);
    char buffer[256];
    DEB_ExprParser e;
    e.init(&asked.c.exec, &asked.c.table, buffer, sizeof buffer);
    for (const int line : {25, 33, 34, 27}) {
        ASSERT_TRUE(asked.pause_at(line));
        for (const Case& c : kCases) {
            if (c.program != kFiguras) continue;
            const std::string text = std::string(c.expression) + "\n";
            e.eval(text.c_str());
        }
    }
    ASSERT_TRUE(asked.finish());
    EXPECT_EQ(asked.output(), quiet.output());
    EXPECT_EQ(asked.output(), "5");
}

// A machine that is not paused is never read: before its run, while it runs, after it ends.
TEST(EvaluatorRun, ReadsOnlyAPausedMachine) {
    PausedProgram p(kFiguras);
    char buffer[256];
    DEB_ExprParser e;
    e.init(&p.c.exec, &p.c.table, buffer, sizeof buffer);
    EXPECT_EQ(e.eval("n\n"), 0);
    EXPECT_STREQ(buffer, "<no disponible>");
    ASSERT_TRUE(p.pause_at(25));
    EXPECT_EQ(e.eval("n\n"), 1);
    p.c.exec.setState(st_RUNNING);
    EXPECT_EQ(e.eval("n\n"), 0);
    EXPECT_STREQ(buffer, "<no disponible>");
    p.c.exec.setState(st_PAUSED);
    ASSERT_TRUE(p.finish());
    EXPECT_EQ(e.eval("n\n"), 0);
    EXPECT_STREQ(buffer, "<no disponible>");
    DEB_ExprParser unbound;
    unbound.init(nullptr, nullptr, buffer, sizeof buffer);
    EXPECT_EQ(unbound.eval("1\n"), 0);
    EXPECT_STREQ(buffer, "<no disponible>");
}

// Results are cut at the end of the buffer, whatever their kind; tiny buffers get nothing.
TEST(EvaluatorRun, NeverWritesPastTheBuffer) {
    PausedProgram p(kFiguras);
    ASSERT_TRUE(p.pause_at(25));
    const struct {
        const char* expression;
        const char* full;
    } cases[] = {
        {"f", "{{1, \"a\"}, {3, 4, 5}}"},  {"s + s + s + s + s", "\"abcabcabcabcabc\""},
        {"1234567 * 1000", "1.23457e+09"}, {"nada", "<no disponible>"},
        {"v[9]", "Indice fuera de rango"},
    };
    for (const auto& c : cases) {
        for (unsigned size = 0; size <= 24; ++size) {
            char buffer[40];
            std::memset(buffer, '#', sizeof buffer);
            DEB_ExprParser e;
            e.init(&p.c.exec, &p.c.table, buffer, size);
            e.eval((std::string(c.expression) + "\n").c_str());
            const std::string expected = size < 12 ? "" : std::string(c.full).substr(0, size - 1);
            if (size > 0) {
                EXPECT_EQ(std::string(buffer), expected) << c.expression << " " << size;
            }
            for (unsigned i = size == 0 ? 0 : size; i < sizeof buffer; ++i)
                ASSERT_EQ(buffer[i], '#') << c.expression << " " << size;
        }
    }
}

}  // namespace
