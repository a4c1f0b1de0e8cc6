#pragma once

#include <iterator>

#include "lang/stdf_id.h"
#include "lang/zqcode.h"

// The instruction groups that a desde loop runs at every turn, written once: the compiler
// emits them and the machine recognises them when it loads the code.
//
// The test at the top of the loop, with the variable's address, the limit and the
// direction flag kept on the stack; the exit jump (an i_JMPT whose offset varies) follows.
constexpr INST desde_test[] = {{i_DUP, -4, 0}, {i_LD_INDIRECT, 0, 1}, {i_DUP, -3, 0},
                               {i_DUP, -2, 0}, {i_JMPT, 3, 0},        {i_LT, 0, 0},
                               {i_JMP, 2, 0},  {i_GT, 0, 0}};
constexpr int desde_test_len = std::size(desde_test) + 1;  // with the exit jump
// The step of the variable at the bottom of the loop; the jump back to the test follows.
constexpr INST desde_step[] = {
    {i_DUP, -4, 0}, {i_DUP, -2, 0}, {i_CALL_STDF, sf_INC, 0}, {i_POP, 0, 1}};
