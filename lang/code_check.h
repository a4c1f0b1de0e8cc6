#pragma once

#include <cstdint>
#include <vector>

#include "lang/abort_reason.h"
#include "lang/zqcode.h"

// What the load-time check of a code segment learned, one walk for whoever rewrites or runs
// the code afterwards.
struct CodeFacts {
    // Per instruction: the cells above the routine's frame link before it runs, or -1 when
    // no run reaches it.
    std::vector<int32_t> depth;
    // Per instruction: the address of the routine it belongs to, or -1.
    std::vector<int32_t> routine;
    // The code loads a shared library: what follows a call into it is as trustworthy as the
    // library and is not proved.
    bool calls_native = false;
    // The code reaches a subroutine that works on files or commands (set_stdin, set_stdout,
    // runcmd).
    bool touches_files = false;
};

// Proves, for every instruction that a run can reach, that its operands stay inside the
// constant pool, the code and the cells the stack holds at that point: the depth of the stack
// is the same on every path into an instruction and never drops below the routine's own
// cells; frame links and return addresses are never written or addressed; addresses reach
// only value cells, the ones they were made for; library handles stay in their cells.
// Cells' value tags are left to the instructions, which test them where they read a payload.
// ar_NONE, or ar_NOT_ZQX for code that fails. stack_cells bounds the depth worth following.
abort_reason check_code(const INST* code, int n_inst, int n_const, int stack_cells,
                        CodeFacts* facts = nullptr);
