#pragma once

#include <cstdint>

#include "lang/stdf_id.h"

// The stack effect and argument kinds of one standard subroutine, shared by the load-time
// check of object files (which proves the stack effect) and the machine (which tests the
// argument tags before the subroutine reads them).
//
// Argument letters, first argument first: N number, S string, D any value, R address of a
// variable (one cell), K address of op2 cells. The counts "*" (op2 values of any kind)
// stand for the whole list.
struct StdfSig {
    STDF_ID id;
    const char* args;
    bool result;  // one cell left in the arguments' place
};

// Null for an identifier without run-time code (ifval and dim are expanded by the compiler).
const StdfSig* stdf_sig(int32_t id);
