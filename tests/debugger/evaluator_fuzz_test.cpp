// Bounded fuzzing of the evaluator: token soup and random bytes, from a fixed seed, against
// programs paused in the main body, in a routine, and in a call made by an initializer.
// Every input must leave a terminated text inside the buffer and the paused stack as it was,
// and the program must go on to its normal end.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "debugger/deb_exprparser.h"
#include "tests/debugger/paused_program.h"
#include "tests/debugger/programs.h"

namespace {

constexpr int kIterations = 1500;

const char* const kTokens[] = {
    "n",     "s",    "f",      "v",    "m",    "ok", "w",      "d",     "t",      "r",
    "k",     "a",    "b",      "c",    "x",    "y",  "centro", "lados", "nombre", "Punto",
    "doble", "fact", "alen",   "TRUE", "SI",   "0",  "1",      "2",     "3",      "0.5",
    "1e400", "-1",   "\"ab\"", "'c'",  "\"\"", "(",  ")",      "[",     "]",      ",",
    ".",     "+",    "-",      "*",    "/",    "%",  "^",      "==",    "<>",     "<",
    ">=",    "and",  "or",     "not",  "&&",   "||", "!",      "{",     "}",      "\"",
    "#",     "\t",   "\xf1",   "/*",   "*/",   "\n", "..."};

struct Pause {
    const char* program;
    int line;
};

const Pause kPauses[] = {{kFiguras, 25}, {kFiguras, 34}, {kFactorial, 13}, {kInicial, 12}};

std::string random_expression(std::mt19937& rng) {
    std::string text;
    if (rng() % 8 == 0) {
        for (unsigned i = rng() % 40; i > 0; --i) text += static_cast<char>(rng() % 256);
        return text;
    }
    for (unsigned i = 1 + rng() % 16; i > 0; --i) {
        text += kTokens[rng() % std::size(kTokens)];
        if (rng() % 3 == 0) text += ' ';
    }
    return text;
}

TEST(EvaluatorFuzz, AnyInputLeavesTheProgramAsItWas) {
    std::mt19937 rng(20261211);
    for (const Pause& pause : kPauses) {
        PausedProgram p(pause.program);
        ASSERT_TRUE(p.pause_at(pause.line));
        const std::string before = p.stack_snapshot();
        for (int i = 0; i < kIterations; ++i) {
            const std::string text = random_expression(rng) + "\n";
            const unsigned size = rng() % 4 == 0 ? rng() % 64 : 256;
            char buffer[300];
            std::memset(buffer, '#', sizeof buffer);
            DEB_ExprParser e;
            e.init(&p.c.exec, &p.c.table, buffer, size);
            e.eval(text.c_str());
            if (size > 0) {
                ASSERT_NE(std::memchr(buffer, '\0', size), nullptr) << text;
            }
            for (size_t j = size; j < sizeof buffer; ++j) ASSERT_EQ(buffer[j], '#') << text;
            ASSERT_EQ(p.stack_snapshot(), before) << text;
        }
        EXPECT_TRUE(p.finish()) << pause.program;
    }
}

}  // namespace
