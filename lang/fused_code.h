#pragma once

#include <vector>

#include "lang/whole_statements.h"
#include "lang/zqcode.h"

// Opcodes of the machine's own form of loaded code, above the byte an object file holds: each
// stands at the first instruction of a group that the plain loop runs in one dispatch.
enum x_set : int32_t {
    x_LOAD_ARITH = 256,  // a one-cell load, then i_ADD, i_SUB, i_MUL or i_MOD
    x_STORE_COPY,        // an address, a one-cell load, then i_STORE of one cell
    x_CMP_JUMP,          // two one-cell loads, a comparison, then i_JMPF or i_JMPT
    x_DESDE_TEST,        // the desde test group and its exit jump
    x_DESDE_STEP,        // the desde step group; the jump back follows
    x_DESDE_LOOP,        // the same, whose jump back leads to its desde test group; op2 holds
                         // the distance to that group's exit jump
    x_ADDR_INDEX,        // an array's address, a one-cell load, then i_INDEX
    x_ADDR_INDEX_LOAD,   // the same, then i_INDEX of one cell and i_LD_INDIRECT of one
    x_LOAD_INDEX,        // a one-cell load, then i_INDEX (the array's address below)
    x_LOAD_INDEX_LOAD,   // a one-cell load, i_INDEX of one cell and i_LD_INDIRECT of one
    x_LOAD_STORE,        // a one-cell load, then i_STORE of one cell (the address below)
    x_LOAD2_ARITH,       // two one-cell loads, then i_ADD, i_SUB, i_MUL or i_MOD
    x_ARITH_STORE,       // i_ADD, i_SUB or i_MUL, then i_STORE of one cell
    x_CHKSTK_DEFVAL,     // i_CHKSTK, then i_LD_DEFVAL (a function's result cell)
    x_ADDR_INDEX2_LOAD,  // an address, a one-cell load, i_INDEX of one cell, a one-cell load,
                         // i_INDEX of one cell and i_LD_INDIRECT of one: a matriz element
    x_REL_JUMP,          // a comparison, then i_JMPF or i_JMPT
    x_INDEX_LOAD,        // i_INDEX of one cell, then i_LD_INDIRECT of one
    x_LOAD_LOAD,         // two one-cell loads
    x_ADDR_LOAD,         // an address, then i_LD_INDIRECT of one cell
    x_ADDR_FIELD_LOAD,   // an address, i_LD_INT, i_ADDR_ADD, then i_LD_INDIRECT of one cell
    x_ELEM_STORE,        // an array's address, a one-cell load, i_INDEX of one cell, a
                         // one-cell load and i_STORE of one cell: v[i] = x
    x_ADDR_AND_LOAD,     // an address, then a one-cell load: the start of x = x + ...
    x_LINE_JMP,          // i_LINE or i_LINE_RET, then i_JMP: the start of a si or mientras body
    x_NOT_JUMP,          // i_NOT, then i_JMPF or i_JMPT: si (not ...)
    x_WHOLE_ASSIGN,      // a statement on whole numbers (lang/whole_statements), by its form
    x_WHOLE_ASSIGN_ELEM,
    x_WHOLE_BRANCH,
    x_WHOLE_CALL,
    x_CALL_ENTER,  // i_CALL of a routine that starts with i_ENTER; op2 holds its own address
    // A line marker, then the group or instruction named (the marker's dispatch saved).
    x_LINE_STORE_COPY,
    x_LINE_CMP_JUMP,
    x_LINE_ADDR_AND_LOAD,
    x_LINE_RET,
    x_LIMIT,  // one past the last opcode the machine runs
};

// The cell a group's one-cell load or address reaches, worked out when the code is loaded:
// its address, or for a cell of the frame its offset in bytes, to which the frame's address
// is added through a mask, so that a handler finds either without a branch.
struct __attribute__((packed)) CellRef {
    intptr_t at;
    int32_t in_frame;  // -1 for a cell of the frame, 0 otherwise
};
static_assert(sizeof(CellRef) == sizeof(INST));

inline __attribute__((always_inline)) ZQVal* cell_at(const CellRef& r, const ZQVal* frame) {
    return reinterpret_cast<ZQVal*>(r.at + (reinterpret_cast<intptr_t>(frame) & r.in_frame));
}

// The code the plain loop runs: the same instructions at the same addresses, the first of
// each group carrying its x_set opcode, and jumps to jumps taken straight to where they
// lead, and a comparison before a conditional jump carrying the jump's jump_outcomes in its
// op2; after the last, one that is no instruction (0). Decided once, when a run starts.
struct FusedCode {
    std::vector<INST> code;
    std::vector<WholeStatement> statements;  // by address: the whole statement starting there
    std::vector<CellRef> cells;  // by address: the cell of a one-cell load or an address
    std::vector<WholeOp> steps;
    std::vector<ZQVal> numbers;  // the statements' immediate numbers, as cells
};
// Built for a run whose globals and constants start at the given cells.
void build_fused_code(const INST* code, int n, FusedCode& out, const ZQVal* globals,
                      const ZQVal* constants);

// Whether i pushes exactly one cell without changing anything else: the loads a group
// starts from.
bool is_one_cell_load(const INST& i);
