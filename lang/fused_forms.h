#pragma once

#include <cstdint>

// Every fused form of the plain loop, once. A form stands at the first instruction of a run of
// instructions that its handler does in one dispatch. A row gives:
// - its name: the x_set opcode is x_ followed by it, and so is its handler's label;
// - how its handler ends: Straight goes on to the next handler without reading the state
//   word (it calls nothing that could change it and never goes back), Looks reads it (a
//   loop's end, a call), Jumps reads it when it jumps back;
// - the instructions it stands for, first to last, as the tests of enum Pat.
// From this list come the opcodes, the plain loop's table of handlers (a form without a
// handler does not compile), the matcher's rows and the names the disassembler prints. The
// matcher takes, at each instruction, the form that covers the most instructions from it.
//
// Adding a form: a row here and a handler CASE(x_NAME) in the loop, which runs the form
// only when the cells allow and otherwise goes BACK_TO_BASE before it has changed anything:
// a form reads nothing past the point where it commits.
#define ZQ_FUSED_FORMS(X)                                                              \
    X(LOAD_ARITH, Straight, Load, Arith)                                               \
    X(STORE_COPY, Straight, Addr, Load, Store1)                                        \
    X(CMP_JUMP, Jumps, Load, Load, Rel, CondJump)                                      \
    X(DESDE_TEST, Looks, DesdeTest)                                                    \
    X(DESDE_STEP, Looks, DesdeStep)                                                    \
    /* the step whose jump back leads to its test: op2 holds the distance to the test's \
       exit jump */                                                                    \
    X(DESDE_LOOP, Looks, DesdeStep, JmpToDesdeTest)                                    \
    X(ADDR_INDEX, Straight, Addr, Load, Index)                                         \
    X(ADDR_INDEX_LOAD, Straight, Addr, Load, Index1, Indirect1)                        \
    X(LOAD_INDEX, Straight, Load, Index)                                               \
    X(LOAD_INDEX_LOAD, Straight, Load, Index1, Indirect1)                              \
    X(LOAD_STORE, Straight, Load, Store1)                                              \
    X(LOAD2_ARITH, Straight, Load, Load, Arith)                                        \
    X(ARITH_STORE, Straight, AddSubMul, Store1)                                        \
    X(CHKSTK_DEFVAL, Straight, Chkstk, DefVal)                                         \
    X(ADDR_INDEX2_LOAD, Straight, Addr, Load, Index1, Load, Index1, Indirect1)          \
    X(REL_JUMP, Jumps, Rel, CondJump)                                                  \
    X(INDEX_LOAD, Straight, Index1, Indirect1)                                         \
    X(LOAD_LOAD, Straight, Load, Load)                                                 \
    X(ADDR_LOAD, Straight, Addr, Indirect1)                                            \
    X(ADDR_FIELD_LOAD, Straight, Addr, LdInt, AddrAdd, Indirect1)                      \
    X(ELEM_STORE, Straight, Addr, Load, Index1, Load, Store1)                          \
    X(ADDR_AND_LOAD, Straight, Addr, Load)                                             \
    X(LINE_JMP, Jumps, Marker, Jmp)                                                    \
    X(NOT_JUMP, Jumps, Not, CondJump)                                                  \
    /* statements on whole numbers (lang/whole_statements), by their form */           \
    X(WHOLE_ASSIGN, Straight, WholeAssign)                                             \
    X(WHOLE_ASSIGN_ELEM, Straight, WholeAssignElem)                                    \
    X(WHOLE_BRANCH, Jumps, WholeBranch)                                                \
    X(WHOLE_CALL, Looks, WholeCall)                                                    \
    /* op2 holds the call's own address */                                             \
    X(CALL_ENTER, Looks, CallEnter)                                                    \
    /* a line marker, then the form or instruction named: the marker's dispatch saved */ \
    X(LINE_STORE_COPY, Straight, Marker, HeadsStoreCopy)                               \
    X(LINE_CMP_JUMP, Jumps, Marker, HeadsCmpJump)                                      \
    X(LINE_ADDR_AND_LOAD, Straight, Marker, HeadsAddrAndLoad)                          \
    X(LINE_RET, Straight, Marker, Ret)                                                 \
    /* a line marker where the host's pause hook is asked (stepping, a desk check) */  \
    X(LINE_PAUSE, Looks, PausingMarker)

// The tests of a form's instructions, each on one instruction unless it says otherwise.
enum class Pat : uint8_t {
    End,               // past the form's last
    Load,              // a load that pushes one cell and changes nothing else
    Addr,              // i_LD_ADDR_LOCAL or i_LD_ADDR_GLOBAL
    Arith,             // i_ADD, i_SUB, i_MUL or i_MOD
    AddSubMul,         // i_ADD, i_SUB or i_MUL
    Rel,               // a comparison
    CondJump,          // i_JMPF or i_JMPT
    Index,             // i_INDEX
    Index1,            // i_INDEX of one cell
    Indirect1,         // i_LD_INDIRECT of one cell
    Store1,            // i_STORE of one cell
    Marker,            // a marker where no run pauses: i_LINE_RET, and i_LINE unless the
                       // pause hook is asked at every marker (never i_LINE_BREAK)
    PausingMarker,     // i_LINE or i_LINE_BREAK while the pause hook is asked at every one
    Jmp,               // i_JMP
    Not,               // i_NOT
    Chkstk,            // i_CHKSTK
    DefVal,            // i_LD_DEFVAL
    LdInt,             // i_LD_INT
    AddrAdd,           // i_ADDR_ADD
    Ret,               // i_RET
    CallEnter,         // i_CALL of a routine that starts with i_ENTER
    DesdeTest,         // the desde test group and its exit jump (lang/fused_groups.h)
    DesdeStep,         // the desde step group
    JmpToDesdeTest,    // i_JMP to a desde test group
    HeadsStoreCopy,    // the first of a STORE_COPY form, and the rest of it
    HeadsCmpJump,      // the same for CMP_JUMP
    HeadsAddrAndLoad,  // the same for ADDR_AND_LOAD
    WholeAssign,       // a whole statement of that form, all its instructions
    WholeAssignElem,
    WholeBranch,
    WholeCall,
};

// How a form's handler ends.
enum class FormEnd : uint8_t { Straight, Looks, Jumps };
