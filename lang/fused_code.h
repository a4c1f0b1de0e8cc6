#pragma once

#include <vector>

#include "lang/fused_forms.h"
#include "lang/whole_statements.h"
#include "lang/zqcode.h"

// Opcodes of the machine's own form of loaded code, above the byte an object file holds: each
// stands at the first instruction of a fused form (lang/fused_forms.h).
enum x_set : int32_t {
    x_BELOW_FIRST = 255,  // an instruction's opcode is below it
#define ZQ_FORM_ENUM(name, ...) x_##name,
    ZQ_FUSED_FORMS(ZQ_FORM_ENUM)
#undef ZQ_FORM_ENUM
    x_LIMIT,  // one past the last opcode the machine runs
};
constexpr int32_t x_FIRST = x_BELOW_FIRST + 1;

// How the handler of form op ends.
constexpr FormEnd form_end(int32_t op) {
    constexpr FormEnd ends[] = {
#define ZQ_FORM_END(name, end, ...) FormEnd::end,
        ZQ_FUSED_FORMS(ZQ_FORM_END)
#undef ZQ_FORM_END
    };
    return ends[op - x_FIRST];
}

// Whether op is a form of a whole statement, whose steps its record's whole gives.
constexpr bool is_whole_form(int32_t op) {
    return op == x_WHOLE_ASSIGN || op == x_WHOLE_ASSIGN_ELEM || op == x_WHOLE_BRANCH ||
           op == x_WHOLE_CALL;
}

// The form's name ("x_LOAD_ARITH" ...), or null for a value that is no form.
const char* x_set_name(int32_t op);

// The cell a form's one-cell load or address reaches, worked out when the code is loaded:
// its address, or for a cell of the frame its offset in bytes, to which the frame's address
// is added through a mask, so that a handler finds either without a branch.
struct __attribute__((packed)) CellRef {
    intptr_t at;
    int32_t in_frame;  // -1 for a cell of the frame, 0 otherwise
};

inline __attribute__((always_inline)) ZQVal* cell_at(const CellRef& r, const ZQVal* frame) {
    return reinterpret_cast<ZQVal*>(r.at + (reinterpret_cast<intptr_t>(frame) & r.in_frame));
}

// One instruction as the plain loop runs it, at the instruction's own index: its handler and
// everything a form standing there reads, worked out once when the run starts, so that a
// handler finds it all in the record (and the next ones) and nothing beside them.
struct FusedInst {
    const void* handler;   // the loop's handler of opcode, which the loop sets as it starts
    int32_t opcode;        // the form that stands here, or the instruction's own opcode
    int32_t op1;           // as loaded; a jump's taken straight to where its chain of jumps ends
    uint32_t op2;          // as loaded, or what a form keeps there (build_fused_code says what)
    i_set base;            // the instruction's own opcode, in which a form goes back (0: none)
    CellRef cell;          // a one-cell load's or an address's cell
    WholeStatement whole;  // a whole statement's form, length and steps, when one starts here
};

// The code the plain loop runs: a record per instruction, then one that is no instruction
// (opcode 0). Addresses, jumps and return addresses count instructions, as in the code.
struct FusedCode {
    std::vector<FusedInst> code;
    std::vector<WholeOp> steps;  // the whole statements' steps, each statement's in a row
    std::vector<ZQVal> numbers;  // the immediate numbers the forms read, as cells
    bool handlers_set = false;   // the records' and steps' handlers, set by the loop
};
// Built for a run whose globals and constants start at the given cells; with every_marker,
// every i_LINE and i_LINE_BREAK stays a dispatch of its own, where the pause hook is asked.
void build_fused_code(const INST* code, int n, FusedCode& out, const ZQVal* globals,
                      const ZQVal* constants, bool every_marker = false);

// Whether i pushes exactly one cell without changing anything else: the loads a group
// starts from.
bool is_one_cell_load(const INST& i);
