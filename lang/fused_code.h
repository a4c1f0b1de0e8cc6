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

// Whether op is a form of a whole statement, whose steps are in FusedCode::statements.
constexpr bool is_whole_form(int32_t op) {
    return op == x_WHOLE_ASSIGN || op == x_WHOLE_ASSIGN_ELEM || op == x_WHOLE_BRANCH ||
           op == x_WHOLE_CALL;
}

// The form's name ("x_LOAD_ARITH" ...), or null for a value that is no form.
const char* x_set_name(int32_t op);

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
    bool handlers_set = false;   // the steps' handlers, which the loop sets when it starts
};
// Built for a run whose globals and constants start at the given cells; with every_marker,
// every i_LINE and i_LINE_BREAK stays a dispatch of its own, where the pause hook is asked.
void build_fused_code(const INST* code, int n, FusedCode& out, const ZQVal* globals,
                      const ZQVal* constants, bool every_marker = false);

// Whether i pushes exactly one cell without changing anything else: the loads a group
// starts from.
bool is_one_cell_load(const INST& i);
