/*
 * Tests check_code, which judges a vector of instructions before it runs: ar_NONE for code shaped
 * as the compiler emits it, ar_NOT_ZQX otherwise. good_program is the base; most failure tests
 * change or add instructions in a fresh copy of it and expect rejection. The optional CodeFacts
 * records, per instruction, the stack depth and the start of the routine it belongs to, with -1
 * depth for code no path reaches, and whether the code calls native libraries.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lang/code_check.h"
#include "lang/stdf_id.h"

namespace {

// A main program with one global number (global 1) that calls a function of one number
// parameter at address 10, prints the result and ends; the function returns its parameter.
std::vector<INST> good_program() {
    // In the routine at 10, local 0 holds the frame link and -1 the return address, so the
    // parameter the caller pushed is at -2 and the result slot at -3.
    return {
        {i_ENTER, 0, 1},                // 0
        {i_LD_INT, 0, 0},               // 1  global 0
        {i_LD_DEFVAL, 0, 0},            // 2  global 1
        {i_CHKSTK, 0, 2},               // 3
        {i_LD_DEFVAL, 0, 0},            // 4  result slot
        {i_LD_GLOBAL, 1, 1},            // 5  argument
        {i_CALL, 10, 0},                // 6
        {i_CALL_STDF, sf_IMPRIMIR, 1},  // 7
        {i_POP, 0, 2},                  // 8
        {i_HALT, 0, 0},                 // 9
        {i_ENTER, 0, 0},                // 10
        {i_LD_ADDR_LOCAL, -3, 0},       // 11 the result slot
        {i_LD_LOCAL, -2, 1},            // 12 the parameter
        {i_STORE, 0, 1},                // 13
        {i_RET, 0, 1},                  // 14
    };
}

// Every test checks the whole vector with the same two fixed limits.
abort_reason check(const std::vector<INST>& code, CodeFacts* facts = nullptr) {
    return check_code(code.data(), static_cast<int>(code.size()), 2, 500, facts);
}

// Instruction 12 belongs to the routine starting at 10, instruction 8 to the main program at 0.
TEST(CodeCheck, CompilerShapedCodePasses) {
    CodeFacts facts;
    ASSERT_EQ(check(good_program(), &facts), ar_NONE);
    EXPECT_EQ(facts.depth[7], 3) << "the result is left on the caller's stack";
    EXPECT_EQ(facts.depth[14], 0);
    EXPECT_EQ(facts.routine[12], 10);
    EXPECT_EQ(facts.routine[8], 0);
    EXPECT_FALSE(facts.calls_native);
}

// Jump offsets count from the jump itself: JMPF 10 at 19 goes to 29 and JMP -15 at 28 goes back to
// 13.
TEST(CodeCheck, RecordFieldsLoopsAndArraysPass) {
    const std::vector<INST> code = {
        {i_ENTER, 0, 3},
        {i_LD_INT, 0, 0},
        {i_LD_DEFVAL, 0, 0},  // global 1 and 2: a record of two numbers
        {i_LD_DEFVAL, 0, 0},
        {i_LD_NUM, 0, 0},  // global 3: a vector of 4 numbers
        {i_LD_NUM, 4, 0},
        {i_LD_DEFVAL, 0, 0},
        {i_DIM, 0, 1},
        {i_LD_ADDR_GLOBAL, 1, 0},  // 8: r.b = 1
        {i_LD_INT, 1, 0},
        {i_ADDR_ADD, 0, 0},
        {i_LD_NUM, 1, 0},
        {i_STORE, 0, 1},
        {i_LD_ADDR_GLOBAL, 3, 0},  // 13: while v[2] < 5: v[2] = v[2] + 1
        {i_LD_NUM, 2, 0},
        {i_INDEX, 0, 1},
        {i_LD_INDIRECT, 0, 1},
        {i_LD_NUM, 5, 0},
        {i_LT, 0, 0},
        {i_JMPF, 10, 0},  // 19 -> 29
        {i_LD_ADDR_GLOBAL, 3, 0},
        {i_LD_NUM, 2, 0},
        {i_INDEX, 0, 1},
        {i_DUP, 0, 0},
        {i_LD_INDIRECT, 0, 1},
        {i_LD_NUM, 1, 0},
        {i_ADD, 0, 0},
        {i_STORE, 0, 1},
        {i_JMP, -15, 0},  // 28 -> 13
        {i_POP, 0, 4},
        {i_HALT, 0, 0},
    };
    EXPECT_EQ(check(code), ar_NONE);
}

// Each row changes one instruction of the good program into one that a hostile file might
// carry; none of them may load.
TEST(CodeCheck, HostileInstructionsFail) {
    // Each case names the position to replace and the instruction that replaces it.
    struct Case {
        const char* name;
        int at;
        INST inst;
    } const cases[] = {
        {"global beyond the globals", 5, {i_LD_GLOBAL, 1000000, 1}},
        {"negative global", 5, {i_LD_GLOBAL, -5, 1}},
        {"global load of many cells", 5, {i_LD_GLOBAL, 1, 4000000000u}},
        {"return from the main program", 9, {i_RET, 0, 0}},
        {"pop below the frame", 8, {i_POP, 0, 9}},
        {"frame link addressed", 11, {i_LD_ADDR_LOCAL, 0, 0}},
        {"return address addressed", 11, {i_LD_ADDR_LOCAL, -1, 0}},
        {"below what the callers pushed", 12, {i_LD_LOCAL, -9, 1}},
        {"local above the stack", 12, {i_LD_LOCAL, 5, 1}},
        {"local in the main program below its frame", 5, {i_LD_LOCAL, -2, 1}},
        {"store through a number", 11, {i_LD_NUM, 0, 0}},
        {"store of more cells than addressed", 13, {i_STORE, 0, 2}},
        {"call of an instruction that is no routine", 6, {i_CALL, 11, 0}},
        {"call of the main program", 6, {i_CALL, 0, 0}},
        {"jump into another routine", 9, {i_JMP, 3, 0}},
        {"fall into another routine", 9, {i_LINE, 0, 3}},
        {"return that leaves cells behind", 14, {i_RET, 0, 5}},
        {"dup below the frame", 12, {i_DUP, -3, 0}},
        {"positive dup", 12, {i_DUP, 1, 0}},
        {"indirect load through a number", 13, {i_LD_INDIRECT, 0, 1}},
        {"index without an index", 12, {i_INDEX, 0, 1}},
        {"field offset from a number", 13, {i_ADDR_ADD, 0, 0}},
        {"constant outside the pool", 4, {i_LD_CONST, 2, 1}},
        {"standard subroutine without its arguments", 1, {i_CALL_STDF, sf_STRLEN, 0}},
        {"reference argument that is a number", 7, {i_CALL_STDF, sf_LEER, 1}},
        {"library routine from a number", 7, {i_LIB_SYM, 0, 1}},
        {"external call through a number", 7, {i_CALL_EXT, 1, 0}},
        {"enter in the middle of a routine", 3, {i_ENTER, 0, 0}},
    };
    // A fresh copy each round, so exactly one instruction differs from the good program.
    for (const Case& c : cases) {
        std::vector<INST> code = good_program();
        code[c.at] = c.inst;
        EXPECT_EQ(check(code), ar_NOT_ZQX) << c.name;
    }
}

// JMPF at 3 goes to 5, past the LD_NUM at 4, so instruction 5 is reached with two depths one cell
// apart.
TEST(CodeCheck, PathsMustAgreeOnTheDepth) {
    const std::vector<INST> code = {
        {i_ENTER, 0, 0}, {i_LD_INT, 0, 0}, {i_LD_CONST, 1, 1},
        {i_JMPF, 2, 0},  {i_LD_NUM, 7, 0},  // only on one path
        {i_POP, 0, 1},   {i_HALT, 0, 0},
    };
    EXPECT_EQ(check(code), ar_NOT_ZQX);
}

// JMPT at 12 goes to 15, whose RET removes 2 cells while the RET at 13 removes 1.
TEST(CodeCheck, ReturnsOfOneRoutineRemoveTheSameCells) {
    std::vector<INST> code = good_program();
    code[11] = {i_LD_LOCAL, -2, 1};  // the parameter stands in for a condition
    code[12] = {i_JMPT, 3, 0};
    code[13] = {i_RET, 0, 1};
    code[14] = {i_HALT, 0, 0};
    code.push_back({i_RET, 0, 2});
    EXPECT_EQ(check(code), ar_NOT_ZQX);
}

// Both added instructions follow the HALT and no path reaches them, so even the unknown opcode 7
// and the far global pass, and depth -1 marks instruction 15 as unreached.
TEST(CodeCheck, UnreachableCodeIsNotJudged) {
    std::vector<INST> code = good_program();
    code.push_back({i_LD_GLOBAL, 1000000, 1});
    code.push_back({static_cast<i_set>(7), 0, 0});
    CodeFacts facts;
    ASSERT_EQ(check(code, &facts), ar_NONE);
    EXPECT_EQ(facts.depth[15], -1);
}

// The LIB_LOAD, LIB_SYM and CALL_EXT instructions set calls_native.
TEST(CodeCheck, LibrariesAreNoted) {
    const std::vector<INST> code = {
        {i_ENTER, 0, 3},  {i_LD_INT, 0, 0},   {i_LIB_LOAD, 1, 0}, {i_LIB_SYM, 1, 1},
        {i_LD_NUM, 4, 0}, {i_CALL_EXT, 2, 0}, {i_HALT, 0, 0},
    };
    CodeFacts facts;
    ASSERT_EQ(check(code, &facts), ar_NONE);
    EXPECT_TRUE(facts.calls_native);
    // Loading global 1, the library handle, as a plain value makes the check fail.
    std::vector<INST> bad = code;
    bad[4] = {i_LD_GLOBAL, 1, 1};  // a library handle copied onto the stack
    EXPECT_EQ(check(bad), ar_NOT_ZQX);
}

}  // namespace
