// The chain of active calls of a paused program and evaluation in any of them.
#include <gtest/gtest.h>

#include <string>

#include "compiler/tablemgr.h"
#include "debugger/deb_call_stack.h"
#include "debugger/deb_exprparser.h"
#include "tests/debugger/paused_program.h"
#include "tests/debugger/programs.h"

namespace {

// A record passed by reference down a recursion, with an array in it.
const char* const kCuenta =
    "programa cuenta\n"                                                      // 1
    "tipos Caja : registro { total : numerico; v : vector [3] numerico }\n"  // 2
    "var c : Caja\n"                                                         // 3
    "inicio\n"                                                               // 4
    "  bajar(3, c)\n"                                                        // 5
    "fin\n"                                                                  // 6
    "subrutina bajar(n : numerico; ref b : Caja)\n"                          // 7
    "var doble : numerico\n"                                                 // 8
    "inicio\n"                                                               // 9
    "  doble = n * 2\n"                                                      // 10
    "  b.total = b.total + n\n"                                              // 11
    "  b.v[n] = doble\n"                                                     // 12
    "  si (n > 1) {\n"                                                       // 13
    "    bajar(n - 1, b)\n"                                                  // 14
    "  }\n"                                                                  // 15
    "fin\n";                                                                 // 16

// One expected entry of the chain: the routine's name and its current line.
struct Frame {
    const char* name;
    int line;
};

// The program pauses when line is reached for the occurrence-th time; calls lists the expected
// frames innermost first.
struct ChainCase {
    const char* program;
    int line;
    int occurrence;
    std::vector<Frame> calls;
};

const ChainCase kChains[] = {
    {kFactorial, 3, 1, {{"principal", 3}}},
    {kFactorial, 9, 3, {{"fact", 9}, {"fact", 11}, {"fact", 11}, {"principal", 3}}},
    {kFiguras, 34, 1, {{"doble", 34}, {"figuras", 26}}},
    {kCuenta, 12, 2, {{"bajar", 12}, {"bajar", 14}, {"cuenta", 5}}},
    // Paused in a call a global's initializer makes.
    {kInicial, 12, 1, {{"uno", 12}, {"principal", 2}}},
};

class CallChain : public testing::TestWithParam<ChainCase> {};

TEST_P(CallChain, InnermostFirstWithRoutineAndLine) {
    const ChainCase& c = GetParam();
    PausedProgram p(c.program);
    ASSERT_TRUE(p.compiled()) << p.c.firstError().getMessage();
    ASSERT_TRUE(p.pause_at(c.line, c.occurrence));
    const std::vector<DEB_Call> calls = llamadas_activas(&p.c.exec, &p.c.table);
    std::string got, want;
    // Both lists are rendered as name:line text, so a mismatch shows the whole chain at once.
    for (const DEB_Call& call : calls)
        got += nombre_rutina(call) + ":" + std::to_string(call.line) + " ";
    for (const Frame& f : c.calls) want += f.name + (":" + std::to_string(f.line)) + " ";
    EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(Pauses, CallChain, testing::ValuesIn(kChains));

TEST(CallChainRun, NothingUnlessPaused) {
    PausedProgram p(kFactorial);
    // The chain is empty before the first pause, with a null executor or table, and after the
    // program finishes.
    EXPECT_TRUE(llamadas_activas(&p.c.exec, &p.c.table).empty());
    ASSERT_TRUE(p.pause_at(9));
    EXPECT_TRUE(llamadas_activas(nullptr, &p.c.table).empty());
    EXPECT_TRUE(llamadas_activas(&p.c.exec, nullptr).empty());
    ASSERT_TRUE(p.finish());
    EXPECT_TRUE(llamadas_activas(&p.c.exec, &p.c.table).empty());
}

// A frame whose link was overwritten ends the chain there rather than wandering the stack.
TEST(CallChainRun, ABrokenLinkEndsTheChain) {
    PausedProgram p(kFactorial);
    ASSERT_TRUE(p.pause_at(9, 3));
    // base[fp] holds the frame's link; it is set to itself, to a higher slot, to a negative index
    // and to one far past the stack, and each leaves only the innermost frame.
    ZQVal* base = p.c.exec.getInternalStackPtr();
    const int fp = p.c.exec.getFP();
    const ZQVal saved = base[fp];
    for (const int link : {fp, fp + 5, -7, 1 << 30}) {
        set_raw(base + fp, link);
        EXPECT_EQ(llamadas_activas(&p.c.exec, &p.c.table).size(), 1u) << link;
    }
    // Restoring the saved link brings all four frames back.
    base[fp] = saved;
    EXPECT_EQ(llamadas_activas(&p.c.exec, &p.c.table).size(), 4u);
}

// call selects a frame by index, 0 innermost; text is what evaluating expression must write into
// the buffer.
struct InCallCase {
    const char* program;
    int line;
    int occurrence;
    int call;
    const char* expression;
    const char* text;
};

const InCallCase kInCall[] = {
    // Each depth of a recursion its own parameter and local; the main program the global
    // the parameter hides.
    {kFactorial, 9, 3, 0, "k", "1"},
    {kFactorial, 9, 3, 1, "k", "2"},
    {kFactorial, 9, 3, 2, "k * 10 + r", "31"},
    {kFactorial, 9, 3, 3, "k", "100"},
    {kFactorial, 9, 3, DEB_ExprParser::kOutermost, "k", "100"},
    {kFactorial, 9, 3, 4, "k", "<no disponible>"},
    {kFactorial, 9, 3, 3, "r", "<no disponible>"},
    // A parameter by reference, read from the caller's frame too.
    {kFiguras, 34, 1, 0, "r", "6"},
    {kFiguras, 34, 1, 0, "n", "2.5"},
    {kFiguras, 34, 1, 1, "n", "6"},
    {kFiguras, 34, 1, 1, "t", "<no disponible>"},
    // A record by reference and its array, at each depth.
    {kCuenta, 12, 2, 0, "b.total", "5"},
    {kCuenta, 12, 2, 0, "doble", "4"},
    {kCuenta, 12, 2, 1, "doble", "6"},
    {kCuenta, 12, 2, 1, "b.v[3] + n", "9"},
    {kCuenta, 12, 2, 1, "b", "{5, {0, 0, 6}}"},
    {kCuenta, 12, 2, 2, "c.v", "{0, 0, 6}"},
};

class InCall : public testing::TestWithParam<InCallCase> {};

TEST_P(InCall, EvaluatesInTheSelectedFrameAndLeavesTheStack) {
    const InCallCase& c = GetParam();
    PausedProgram p(c.program);
    ASSERT_TRUE(p.compiled()) << p.c.firstError().getMessage();
    ASSERT_TRUE(p.pause_at(c.line, c.occurrence));
    char buffer[256];
    DEB_ExprParser e;
    e.init(&p.c.exec, &p.c.table, buffer, sizeof buffer);
    // An index past the last frame, such as 4 of four, makes every name read as "<no disponible>".
    e.set_call(c.call);
    // Evaluating must leave the stack contents, the frame pointer and the current line exactly as
    // they were.
    const std::string before = p.stack_snapshot();
    const int fp = p.c.exec.getFP(), line = p.c.exec.getLine();
    e.eval((std::string(c.expression) + "\n").c_str());
    EXPECT_STREQ(buffer, c.text) << c.expression;
    EXPECT_EQ(p.stack_snapshot(), before);
    EXPECT_EQ(p.c.exec.getFP(), fp);
    EXPECT_EQ(p.c.exec.getLine(), line);
}

INSTANTIATE_TEST_SUITE_P(Pauses, InCall, testing::ValuesIn(kInCall));

TEST(CallVariables, ParametersThenLocalsOrTheGlobalsWithTheirTypes) {
    PausedProgram p(kFiguras);
    ASSERT_TRUE(p.pause_at(34));
    const std::vector<DEB_Call> calls = llamadas_activas(&p.c.exec, &p.c.table);
    ASSERT_EQ(calls.size(), 2u);
    const struct {
        size_t call;
        const char* shown;
    } cases[] = {
        {0, "n:numerico r:numerico t:numerico "},
        {1,
         "n:numerico s:cadena f:Figura v:vector [3] numerico m:matriz [2, 2] numerico "
         "ok:logico w:vector [*] numerico d:numerico septimo:numerico raro:cadena "},
    };
    for (const auto& c : cases) {
        std::string shown;
        // variables_de lists a routine's parameters and then its locals, or the globals for the
        // main program, each shown through texto_tipo.
        for (const Var* v : variables_de(calls[c.call].proc))
            shown += std::string(v->getName()) + ":" + texto_tipo(v->getType()) + " ";
        EXPECT_EQ(shown, c.shown);
    }
}

}  // namespace

namespace {

TEST(ArrayLength, CountsTheFirstDimensionOfWhatIsThere) {
    PausedProgram p(kFiguras);
    ASSERT_TRUE(p.pause_at(25));
    char buffer[256];
    DEB_ExprParser e;
    e.init(&p.c.exec, &p.c.table, buffer, sizeof buffer);
    const struct {
        const char* expression;
        int count;
    } cases[] = {
        {"v\n", 3},  {"m\n", 2},  {"m[2]\n", 2},  {"f.lados\n", 3}, {"w\n", 0},
        {"f\n", -1}, {"n\n", -1}, {"nada\n", -1}, {"v[9]\n", -1},
    };
    // elementos gives the first dimension's length of what the expression names: 0 for an open
    // vector holding nothing, and -1 for a record, a number, an unknown name or an index out of
    // range.
    for (const auto& c : cases) EXPECT_EQ(e.elementos(c.expression), c.count) << c.expression;
    // Counting writes nothing and the next evaluation formats as before.
    EXPECT_EQ(e.eval("v\n"), 1);
    EXPECT_STREQ(buffer, "{10, 20, 30}");
}

}  // namespace
