// Ctrl-F9 runs the program at full speed, in the machine's plain loop: its breakpoints pause it
// as the stepping loop would, breakpoints set while it runs reach it, and its run-time errors
// keep their line. (Stops in every state are in stop_test.cpp.)
#include "debugger/expr_win.h"
#include "run_fixture.h"
#include "ui/ids.h"

namespace {

class PlainRunTest : public RunTest {
  protected:
    void breakpoint_at(int line) {
        active()->editor()->GotoLine(line - 1);
        editor_command(ID_BREAK_POINT);
    }
    // The 1-based line the program is parked at, with its line shown; 0 while it is not.
    int paused_at() const { return active()->parked_program().exec ? current_line() + 1 : 0; }
    // Ctrl-F9, then the line of the next pause, or 0 when the run ended instead.
    int run_to_pause() {
        editor_command(ID_EJECUTAR);
        if (!wait_until([&] { return paused_at() > 0 || !running(); })) return -1;
        return paused_at();
    }
    // The expression window's result for expr in the paused program.
    wxString value(const char* expr) {
        editor_command(ID_EXPR_WIN);
        ExprWin* win = active()->expression_window();
        win->input()->SetValue(expr);
        win->evaluar();
        return win->result()->GetValue();
    }
};

struct LoopShape {
    const char* name;
    std::string source;
    int breakpoint;
    const char* exprs[2];
    // The two expressions at each of the first three pauses.
    const char* values[3][2];
    const char* output;  // once the breakpoint is gone
};

class LoopShapeTest : public PlainRunTest, public ::testing::WithParamInterface<LoopShape> {};

const LoopShape SHAPES[] = {
    {"desde",
     // 1                          2          3                        4
     "var i, s : numerico\ninicio\n  desde i = 1 hasta 5 {\n    s = s + i\n"
     // 5    6              7
     "  }\n  imprimir(s)\nfin\n",
     4,
     {"i", "s"},
     {{"1", "0"}, {"2", "1"}, {"3", "3"}},
     "15\n"},
    {"mientras",
     // 1                          2          3                        4
     "var i, s : numerico\ninicio\n  mientras (i < 5) {\n    i = i + 1\n"
     // 5             6    7              8
     "    s = s + i\n  }\n  imprimir(s)\nfin\n",
     5,
     {"i", "s"},
     {{"1", "0"}, {"2", "1"}, {"3", "3"}},
     "15\n"},
    {"subrutina",
     // 1                          2          3                        4
     "var i, s : numerico\ninicio\n  desde i = 1 hasta 5 {\n    s = suma(s, i)\n"
     // 5    6              7      8
     "  }\n  imprimir(s)\nfin\nsub suma(a, b : numerico) retorna numerico\n"
     // 9        10               11
     "inicio\n  retorna a + b\nfin\n",
     10,
     {"a", "b"},
     {{"0", "1"}, {"1", "2"}, {"3", "3"}},
     "15\n"},
};

// Each Ctrl-F9 goes on from the pause to the next turn's; the values are those before the
// statement at the breakpoint runs.
TEST_P(LoopShapeTest, ABreakpointPausesEveryTurnWithThatTurnsValues) {
    const LoopShape& c = GetParam();
    open_program("p.zq", c.source);
    breakpoint_at(c.breakpoint);
    for (const auto& turn : c.values) {
        ASSERT_EQ(run_to_pause(), c.breakpoint);
        EXPECT_TRUE(active()->editor()->GetReadOnly());
        for (int k = 0; k < 2; ++k) EXPECT_EQ(value(c.exprs[k]), turn[k]) << c.exprs[k];
    }
    breakpoint_at(c.breakpoint);  // off
    EXPECT_EQ(run_to_pause(), 0);
    EXPECT_EQ(screen_text(), c.output);
    EXPECT_TRUE(errors_shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Loops, LoopShapeTest, ::testing::ValuesIn(SHAPES),
                         [](const auto& info) { return std::string(info.param.name); });

// A breakpoint set in a loop that would run for minutes pauses it there, with the loop's
// variables in step.
TEST_F(PlainRunTest, ABreakpointSetWhileALongLoopRunsPausesIt) {
    // Lines:  1                          2          3                  4
    open_program("l.zq",
                 "var i, s : numerico\ninicio\n  imprimir(\"ya\")\n"
                 "  desde i = 1 hasta 2000000000 {\n"
                 // 5             6    7
                 "    s = s + 1\n  }\nfin\n");
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_until([&] { return screen_text() == "ya\n"; }));
    breakpoint_at(5);
    ASSERT_TRUE(wait_until([&] { return paused_at() == 5; }));
    EXPECT_EQ(value("s + 1 == i"), "SI");
    command(main, ID_TERMINAR);
    EXPECT_TRUE(wait_run_end());
    EXPECT_TRUE(errors_shown.empty());
}

// Set while the program waits for a line, the breakpoint stops it once the line is read.
TEST_F(PlainRunTest, ABreakpointSetDuringAReadPausesAfterIt) {
    // Lines:  1                   2                    3          4
    open_program("r.zq",
                 "var t : cadena\n    n : numerico\ninicio\n  mientras (n < 3) {\n"
                 // 5           6                7    8
                 "    leer(t)\n    n = n + 1\n  }\nfin\n");
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_until([&] { return output()->reading_line(); }));
    breakpoint_at(6);
    type_line("uno");
    ASSERT_TRUE(wait_until([&] { return paused_at() == 6; }));
    EXPECT_EQ(value("t"), "\"uno\"");
    EXPECT_EQ(value("n"), "0");
    breakpoint_at(6);  // off
    editor_command(ID_EJECUTAR);
    type_line("dos");
    type_line("tres");
    EXPECT_TRUE(wait_run_end());
}

// The line of the last marker, through calls and returns that the plain loop runs in one go.
TEST_F(PlainRunTest, ARunTimeErrorInARoutineCalledFromALoopShowsItsLine) {
    // Lines:  1                          2          3                        4
    open_program("e.zq",
                 "var i, s : numerico\ninicio\n  desde i = 1 hasta 5 {\n"
                 "    s = s + inverso(3 - i)\n"
                 // 5    6      7
                 "  }\nfin\nsub inverso(x : numerico) retorna numerico\n"
                 // 8        9                10
                 "inicio\n  retorna 1 / x\nfin\n");
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_until([&] { return !errors_shown.empty(); }));
    EXPECT_EQ(errors_shown[0].title, L"Error de ejecución");
    // The note names the routine's own parameter.
    EXPECT_EQ(errors_shown[0].message, "Error : Divisor es 0\nNota: `x' vale 0\n");
    mytext* text = active()->editor();
    EXPECT_EQ(text->GetCurrentPos(), text->PositionFromLine(8));
    EXPECT_TRUE(wait_run_end());
}

}  // namespace
