#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "lang/exact_int.h"
#include "lang/zqcode.h"

// Statements on whole numbers. Most statements of a program assign, compare or pass to a
// subroutine what loads, array elements and +, -, * and % make of numbers that hold
// integers. The plain loop runs
// such a statement in one dispatch, on 64-bit integers in place of stack cells, when every
// value it reads and makes is a whole number held as one; anything else (a fraction, a
// string, an index out of range, a result of 2^62 or more) leaves the statement to its
// instructions, which have changed nothing yet, since the statement only reads until its
// last step.

// Where a step's cell is: the frame, the globals, the constants, or the code's own numbers
// (the operands of i_LD_NUM, made cells when the code is loaded).
enum WholePlace : uint8_t { InFrame, InGlobals, InConstants, InNumbers };

// One step of a statement's expressions, on a stack of integers. A step with a cell reads
// the cell's integer; the arithmetic takes it as its right operand, or the "Top" forms the
// integer on top. The last step ends the statement as its form has it; an assignment's with
// the variable, or the array, as its cell.
//
// Every step, once: its name, where its cell is (Cell: in the frame or outside it, each with
// its own handler; Placed: outside the frame always; None: it has none) and whether it is a
// statement's Last. The enum, the names, the handlers' table and the placing of the cells are
// made from this list.
#define ZQ_WHOLE_STEPS(X)                                                                   \
    X(Push, Cell, On)                                                                       \
    X(Add, Cell, On)                                                                        \
    X(Sub, Cell, On)                                                                        \
    X(Mul, Cell, On)                                                                        \
    X(Mod, Cell, On)                                                                        \
    X(AddTop, None, On)                                                                     \
    X(SubTop, None, On)                                                                     \
    X(MulTop, None, On)                                                                     \
    X(ModTop, None, On)                                                                     \
    /* the element of the vector in the cell at the index on top, in its stead */           \
    X(Elem, Cell, On)                                                                       \
    /* the element of the matriz in the cell at the two indexes on top */                  \
    X(Elem2, Cell, On)                                                                      \
    X(EndAssign, Cell, Last)                                                                \
    X(EndAssignElem, Cell, Last)                                                            \
    X(EndBranch, None, Last)                                                                \
    X(EndCall, Placed, Last) /* with the call's result cell as its cell */                  \
    /* an assignment's arithmetic on its own variable, its last step: s = (...) + s */      \
    X(AddStore, Cell, Last)                                                                 \
    X(SubStore, Cell, Last)                                                                 \
    X(MulStore, Cell, Last)                                                                 \
    X(ModStore, Cell, Last)                                                                 \
    /* a push whose integer the next step's arithmetic takes at once, with that step's      \
       cell (the next step is passed over): i * j */                                        \
    X(PushAdd, Cell, On)                                                                    \
    X(PushSub, Cell, On)                                                                    \
    X(PushMul, Cell, On)                                                                    \
    X(PushMod, Cell, On)                                                                    \
    /* a push of an index and the element of the next step's array at it: v[i]; or two      \
       pushes and the element of the matriz of the step after them: m[i, j] */              \
    X(PushElem, Cell, On)                                                                   \
    X(PushPushElem2, Cell, On)

enum class WholeStep : uint8_t {
#define ZQ_WHOLE_STEP_ENUM(name, ...) name,
    ZQ_WHOLE_STEPS(ZQ_WHOLE_STEP_ENUM)
#undef ZQ_WHOLE_STEP_ENUM
    Count,
};

enum class StepCell : uint8_t { Cell, Placed, None };

constexpr StepCell step_cell(WholeStep s) {
    constexpr StepCell cells[] = {
#define ZQ_WHOLE_STEP_CELL(name, cell, last) StepCell::cell,
        ZQ_WHOLE_STEPS(ZQ_WHOLE_STEP_CELL)
#undef ZQ_WHOLE_STEP_CELL
    };
    return cells[static_cast<int>(s)];
}

// Whether the step is a statement's last.
constexpr bool step_is_last(WholeStep s) {
    constexpr bool lasts[] = {
#define ZQ_WHOLE_STEP_LAST(name, cell, last) ZQ_WHOLE_STEP_##last,
#define ZQ_WHOLE_STEP_Last true
#define ZQ_WHOLE_STEP_On false
        ZQ_WHOLE_STEPS(ZQ_WHOLE_STEP_LAST)
#undef ZQ_WHOLE_STEP_On
#undef ZQ_WHOLE_STEP_Last
#undef ZQ_WHOLE_STEP_LAST
    };
    return lasts[static_cast<int>(s)];
}

// The step's name ("Push" ...), for listings.
const char* whole_step_name(WholeStep s);

// Where the cell a one-cell load or an address instruction reaches lies; an immediate number
// (i_LD_NUM) is appended to numbers as a cell.
struct CellPlace {
    WholePlace place;
    int32_t offset;
};
CellPlace cell_place(const INST& i, std::vector<ZQVal>& numbers);

// The cell at a place outside the frame, for a run whose globals and constants start at the
// given cells.
inline const ZQVal* placed_cell(CellPlace p, const ZQVal* globals, const ZQVal* constants,
                                const std::vector<ZQVal>& numbers) {
    const ZQVal* const starts[] = {nullptr, globals, constants, numbers.data()};
    return starts[p.place] + p.offset;
}

struct WholeOp {
    WholeStep step;
    WholePlace place;
    uint8_t label;      // whole_label of the step, set when the cells are placed
    int32_t offset;     // the cell's offset in its place
    const ZQVal* cell;  // a cell outside the frame, set when the cells are placed
    // The plain loop's handler of the label, set by the loop as it starts: one load from
    // the step, where looking the label up takes three instructions at every step.
    const void* handler;
};

// The plain loop's handler of a step: by the step, and for a step with a cell, whether the
// cell lies outside the frame (so that its address is known for the whole run).
constexpr uint8_t whole_label(WholeStep s, bool outside_frame) {
    return static_cast<uint8_t>(2 * static_cast<int>(s) + (outside_frame ? 1 : 0));
}
constexpr int kWholeLabels = 2 * static_cast<int>(WholeStep::Count);

enum class WholeForm : uint8_t {
    Assign,      // a variable takes the value
    AssignElem,  // an element takes it (the indexes are computed first)
    Branch,      // two values compared, then a conditional jump
    Call,        // a subroutine's space check, result cell and arguments, then its call
};

// A whole statement, in the record of its first instruction.
struct WholeStatement {
    uint32_t first;       // its first step in the steps of the code
    int32_t operand;      // Branch: its jump_outcomes; Call: the cells its check asks
    uint8_t length;       // instructions to its last (a Branch's jump), from the marker's
    uint8_t form : 2;     // a WholeForm
    uint8_t line : 1;     // starts with a line marker (i_LINE or i_LINE_RET)
    uint8_t indexes : 2;  // AssignElem: 1 for a vector, 2 for a matriz
};

// The deepest the integers of a statement stack up, and the most steps it has.
constexpr int kWholeDepth = 16;
constexpr int kWholeSteps = 48;
// The longest jump from a line marker to its statement's first instruction.
constexpr int kWholeJump = 64;

// The statement whose instructions start at code[at], in s, its steps appended to steps and
// its immediate numbers to numbers; false when there is none there, or when one of the
// groups already does as well (a statement without arithmetic or elements).
bool parse_whole_statement(const INST* code, int n, int at, WholeStatement& s,
                           std::vector<WholeOp>& steps, std::vector<ZQVal>& numbers);

// A number cell holding an integer below 2^62 in magnitude: the flag and the tag, which
// follow each other, read and tested as one (little-endian, as the x87's machines are).
inline __attribute__((always_inline)) bool is_whole(const ZQVal* c) {
    uint16_t flag_and_tag;
    std::memcpy(&flag_and_tag, reinterpret_cast<const char*>(c) + offsetof(ZQVal, held_whole),
                sizeof flag_and_tag);
    return flag_and_tag == (s_NUM << 8 | 1);
}

// The element at index i of the array in cell arr, whose elements take k cells (0 taken as
// 1), that i_INDEX would address; null when the cell or the index leaves that to the
// instruction, which then fails as it should.
inline __attribute__((always_inline)) ZQVal* element_at(const ZQVal* arr, int64_t i, uint32_t k) {
    if (arr->tipo != s_CLUSTER || !arr->cluster) return nullptr;
    const uint64_t at = static_cast<uint64_t>(i) - 1;  // below 1: past any size
    const uint64_t size = static_cast<uint64_t>(arr->cluster->get_size());
    const uint64_t kk = k ? k : 1;
    // One-cell elements, by far the most common, need no division.
    if (at >= (kk == 1 ? size : size / kk)) return nullptr;
    return arr->cluster->cells + kk * at;
}

// The same for one-cell elements, as the whole statements index.
inline __attribute__((always_inline)) ZQVal* whole_element(const ZQVal* arr, int64_t i) {
    return element_at(arr, i, 1);
}

// Sets each step's label, and the address of each cell outside the frame, for a run whose
// globals and constants start at the given cells.
void place_whole_cells(std::vector<WholeOp>& steps, const std::vector<ZQVal>& numbers,
                       const ZQVal* globals, const ZQVal* constants);

bool is_relation(i_set op);

// A comparison and the conditional jump after it, as the outcomes (less, equal and greater,
// bits 0 to 2) on which the jump is taken: worked out when the code is loaded, so that the
// loop neither tells the comparisons apart nor the jumps.
uint32_t jump_outcomes(int32_t rel, int32_t jump);

// Whether a jump with those outcomes is taken for x and y (numbers, none a NaN).
template <typename T>
inline __attribute__((always_inline)) bool jump_taken(uint32_t outcomes, T x, T y) {
    return outcomes >> ((x > y) - (x < y) + 1) & 1;
}
