/*
 * Tests the bytecode machine ZQExec by building small programs by hand. Each test makes a machine
 * with a stack and points its output at a CaptureOut. It then adds constants, emits instructions,
 * calls initExec and runs the code through exec or the stepping loop of run_loop. Afterwards it
 * checks the cells left on the stack, the abort reason, the run state and the error text written.
 * The tables cover single opcodes, globals, calls and frames, array indexing, abort messages,
 * bit-exact long double arithmetic and the debugger's shallow copy; the last tests run the same
 * code through the plain loop and one instruction at a time and require both to agree on results,
 * abort reasons and the current line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "lang/fpu.h"
#include "lang/fused_code.h"
#include "lang/stdf_id.h"
#include "tests/core/vm_fixture.h"

namespace {

// One row of the opcode effect table: a name for failure messages, the instructions that compute a
// value, and the expected description of the top cell.
struct OpCase {
    const char* name;
    std::vector<INST> code;  // i_HALT is appended
    // Compared with describe of the top cell, so "n:5" is the number 5 and "b:1" a true bool.
    const char* top;
};

// Constants of every case: 0:"ab" 1:"cd" 2:7.9 3:2.5 4:true 5:false 6:-7 7:3
void add_case_consts(ZQExec& e) {
    // Added in this order so constant indexes 0 to 7 match the list above; the cases name them as
    // the first operand of i_LD_CONST and i_LD_DEFVAL.
    ZQVal cells[] = {str_cell("ab"),  str_cell("cd"),   num_cell(7.9L), num_cell(2.5L),
                     bool_cell(true), bool_cell(false), num_cell(-7),   num_cell(3)};
    for (ZQVal& c : cells) e.addConst(&c);
}

TEST(VMOpcodes, EffectTable) {
    // More worked rows: INT32_MIN mod 3 is -2 since 2^31 leaves 2 over 3, and its mod by -1 is 0.
    // Jump offsets count from the jump itself: i_JMP 2 at index 1 lands on index 3, the appended
    // i_HALT, skipping the load of 2. "dim static" sizes by constant 3, which is 2.5, and expects
    // a count of 2; "dim dynamic", with a leading 1 and two cells per element, expects -6 for 3
    // elements. In "replicate" the two pops bring a 7 back to the top.
    const OpCase cases[] = {
        {"add", {{i_LD_NUM, 2, 0}, {i_LD_NUM, 3, 0}, {i_ADD, 0, 0}}, "n:5"},
        {"sub", {{i_LD_NUM, 2, 0}, {i_LD_NUM, 3, 0}, {i_SUB, 0, 0}}, "n:-1"},
        {"mul", {{i_LD_NUM, -2, 0}, {i_LD_NUM, 3, 0}, {i_MUL, 0, 0}}, "n:-6"},
        {"div", {{i_LD_NUM, 7, 0}, {i_LD_NUM, 2, 0}, {i_DIV, 0, 0}}, "n:3.5"},
        {"mod negative", {{i_LD_CONST, 6, 1}, {i_LD_CONST, 7, 1}, {i_MOD, 0, 0}}, "n:-1"},
        {"mod truncates", {{i_LD_CONST, 2, 1}, {i_LD_CONST, 3, 1}, {i_MOD, 0, 0}}, "n:1"},
        {"mod beyond 32 bits",
         {{i_LD_NUM, 1 << 20, 0},
          {i_LD_NUM, 1 << 20, 0},
          {i_MUL, 0, 0},
          {i_LD_NUM, 4, 0},
          {i_ADD, 0, 0},
          {i_LD_NUM, 3, 0},
          {i_MOD, 0, 0}},
         "n:2"},
        {"mod negative beyond 32 bits",
         {{i_LD_NUM, -(1 << 20), 0},
          {i_LD_NUM, 1 << 20, 0},
          {i_MUL, 0, 0},
          {i_LD_NUM, 7, 0},
          {i_MOD, 0, 0}},
         "n:-2"},
        {"mod by a divisor beyond 32 bits",
         {{i_LD_NUM, 7, 0},
          {i_LD_NUM, 1 << 20, 0},
          {i_LD_NUM, 1 << 20, 0},
          {i_MUL, 0, 0},
          {i_MOD, 0, 0}},
         "n:7"},
        {"mod of 2^31",
         {{i_LD_NUM, 65536, 0},
          {i_LD_NUM, 32768, 0},
          {i_MUL, 0, 0},
          {i_LD_NUM, 10, 0},
          {i_MOD, 0, 0}},
         "n:8"},
        {"mod of the most negative 32-bit integer",
         {{i_LD_NUM, INT32_MIN, 0}, {i_LD_NUM, 3, 0}, {i_MOD, 0, 0}},
         "n:-2"},
        {"mod by -1", {{i_LD_NUM, INT32_MIN, 0}, {i_LD_NUM, -1, 0}, {i_MOD, 0, 0}}, "n:0"},
        {"pow", {{i_LD_NUM, 2, 0}, {i_LD_NUM, 10, 0}, {i_POW, 0, 0}}, "n:1024"},
        {"neg zero", {{i_LD_NUM, 0, 0}, {i_NEG, 0, 0}}, "n:-0"},
        {"concat", {{i_LD_CONST, 0, 1}, {i_LD_CONST, 1, 1}, {i_CONCAT, 0, 0}}, "s:abcd"},
        {"eq num", {{i_LD_NUM, 2, 0}, {i_LD_NUM, 2, 0}, {i_EQ, 0, 0}}, "b:1"},
        {"ne num", {{i_LD_NUM, 2, 0}, {i_LD_NUM, 2, 0}, {i_NE, 0, 0}}, "b:0"},
        {"gt num", {{i_LD_NUM, 3, 0}, {i_LD_NUM, 2, 0}, {i_GT, 0, 0}}, "b:1"},
        {"ge num", {{i_LD_NUM, 2, 0}, {i_LD_NUM, 2, 0}, {i_GE, 0, 0}}, "b:1"},
        {"lt num", {{i_LD_NUM, 2, 0}, {i_LD_NUM, 2, 0}, {i_LT, 0, 0}}, "b:0"},
        {"le num", {{i_LD_NUM, 2, 0}, {i_LD_NUM, 2, 0}, {i_LE, 0, 0}}, "b:1"},
        {"lt str", {{i_LD_CONST, 0, 1}, {i_LD_CONST, 1, 1}, {i_LT, 0, 0}}, "b:1"},
        {"eq str", {{i_LD_CONST, 0, 1}, {i_LD_CONST, 0, 1}, {i_EQ, 0, 0}}, "b:1"},
        {"gt bool", {{i_LD_CONST, 4, 1}, {i_LD_CONST, 5, 1}, {i_GT, 0, 0}}, "b:1"},
        {"and", {{i_LD_CONST, 4, 1}, {i_LD_CONST, 5, 1}, {i_AND, 0, 0}}, "b:0"},
        {"or", {{i_LD_CONST, 4, 1}, {i_LD_CONST, 5, 1}, {i_OR, 0, 0}}, "b:1"},
        {"not", {{i_LD_CONST, 5, 1}, {i_NOT, 0, 0}}, "b:1"},
        {"defval", {{i_LD_DEFVAL, 1, 0}}, "s:cd"},
        {"dup", {{i_LD_NUM, 4, 0}, {i_LD_NUM, 5, 0}, {i_DUP, -1, 0}}, "n:4"},
        {"pop", {{i_LD_NUM, 4, 0}, {i_LD_CONST, 0, 1}, {i_POP, 0, 1}}, "n:4"},
        {"jmp skips", {{i_LD_NUM, 1, 0}, {i_JMP, 2, 0}, {i_LD_NUM, 2, 0}}, "n:1"},
        {"jmpf taken",
         {{i_LD_NUM, 1, 0}, {i_LD_CONST, 5, 1}, {i_JMPF, 2, 0}, {i_LD_NUM, 2, 0}},
         "n:1"},
        {"jmpf not taken",
         {{i_LD_NUM, 1, 0}, {i_LD_CONST, 4, 1}, {i_JMPF, 2, 0}, {i_LD_NUM, 2, 0}},
         "n:2"},
        {"jmpt taken",
         {{i_LD_NUM, 1, 0}, {i_LD_CONST, 4, 1}, {i_JMPT, 2, 0}, {i_LD_NUM, 2, 0}},
         "n:1"},
        {"null array", {{i_LD_NULLARRAY, 0, 0}}, "a:0"},
        {"dim static",
         {{i_LD_NUM, 0, 0}, {i_LD_CONST, 3, 1}, {i_LD_NUM, 0, 0}, {i_DIM, 0, 1}},
         "a:2"},
        {"dim dynamic",
         {{i_LD_NUM, 1, 0}, {i_LD_NUM, 3, 0}, {i_LD_NUM, 0, 0}, {i_LD_NUM, 0, 0}, {i_DIM, 0, 2}},
         "a:-6"},
        {"replicate",
         {{i_LD_NUM, 7, 0}, {i_LD_NUM, 8, 0}, {i_REPLICATE, 2, 2}, {i_POP, 0, 2}, {i_POP, 0, 1}},
         "n:7"},
        {"chkstk passes", {{i_CHKSTK, 0, 10}, {i_LD_NUM, 9, 0}}, "n:9"},
    };
    // Each row builds its own machine and capture channel, so a failing row leaves no state for
    // the next.
    for (const OpCase& c : cases) {
        CaptureOut out;
        ZQExec e(100);
        ASSERT_TRUE(e.createStack(500));
        e.set_def_stdout(&out);
        add_case_consts(e);
        for (const INST& i : c.code) e.emit(i.opcode, i.op1, i.op2);
        // The appended halt ends the run with the stack kept, so the row's result is still on top
        // for describe.
        e.emit(i_HALT);
        ASSERT_EQ(e.initExec(nullptr, 0), 1) << c.name;
        // The captured text is added to the failure message, so an unexpected abort shows the
        // machine's own error line.
        EXPECT_EQ(e.exec(0, 0), 1) << c.name << ": " << out.text;
        EXPECT_EQ(describe(e.getTopPtr()), c.top) << c.name;
    }
}

// Main program: ENTER, global slot 0, one global x; x := 5; x := x * 2; halt.
TEST_F(VMTest, GlobalsLoadAndStore) {
    // The frame is i_ENTER with one global, i_LD_INT as global 0 and i_LD_NUM 0 as x, global 1. A
    // store takes the address below the value: the address of global 1, then 5, then i_STORE sets
    // x to 5; the second store writes x * 2 the same way.
    ASSERT_EQ(run({{i_ENTER, 0, 1},
                   {i_LD_INT, 0, 0},
                   {i_LD_NUM, 0, 0},
                   {i_LD_ADDR_GLOBAL, 1, 0},
                   {i_LD_NUM, 5, 0},
                   {i_STORE, 0, 1},
                   {i_LD_ADDR_GLOBAL, 1, 0},
                   {i_LD_GLOBAL, 1, 1},
                   {i_LD_NUM, 2, 0},
                   {i_MUL, 0, 0},
                   {i_STORE, 0, 1},
                   {i_LD_GLOBAL, 1, 1},
                   {i_HALT, 0, 0}}),
              1);
    // x as the last load pushed it: 5 * 2 = 10.
    EXPECT_EQ(num_of(top()), 10);
    EXPECT_EQ(e.getState(), st_STOPPED);
    // i_HALT leaves st_STOPPED but keeps the frame's cells, three above the stack base, until
    // stop.
    EXPECT_EQ(top() - e.getInternalStackPtr(), 3) << "halt leaves the stack until stop";
    // stop frees the cells, so the top pointer reads null after it.
    e.stop();
    EXPECT_EQ(top(), nullptr);
}

// A record of two fields (2 cells) stored and loaded as one value, and one field selected
// through i_ADDR_ADD and read with i_LD_INDIRECT.
TEST_F(VMTest, MultiCellValues) {
    // The only constant, index 0: a string that each load must copy rather than share.
    consts({str_cell("campo")});
    // Global 1 is a record of two cells laid out by the two i_LD_NUM 0. The store with 2 as its
    // second operand writes 4 and "campo" as one value, and i_LD_GLOBAL 1,2 pushes both cells.
    // Then the address of global 1 plus the integer 1, through i_ADDR_ADD, points at the second
    // cell, which i_LD_INDIRECT reads.
    ASSERT_EQ(run({{i_ENTER, 0, 2},
                   {i_LD_INT, 0, 0},
                   {i_LD_NUM, 0, 0},
                   {i_LD_NUM, 0, 0},
                   {i_LD_ADDR_GLOBAL, 1, 0},
                   {i_LD_NUM, 4, 0},
                   {i_LD_CONST, 0, 1},
                   {i_STORE, 0, 2},
                   {i_LD_GLOBAL, 1, 2},
                   {i_LD_ADDR_GLOBAL, 1, 0},
                   {i_LD_INT, 1, 0},
                   {i_ADDR_ADD, 0, 0},
                   {i_LD_INDIRECT, 0, 1},
                   {i_HALT, 0, 0}}),
              1);
    // From the top: the field read through the address, then the two cells of the whole record,
    // string above number.
    EXPECT_STREQ(top()->str, "campo");
    EXPECT_STREQ(top()[-1].str, "campo");
    // Equal text at different addresses shows each load duplicated the string.
    EXPECT_NE(top()[-1].str, top()->str) << "loads are deep copies";
    EXPECT_EQ(num_of(&top()[-2]), 4);
}

// f(a) = a + 1 called with 41: result slot, argument, call, line marker after the call.
TEST_F(VMTest, CallAndReturn) {
    // Constant 0, the number 0, is what i_LD_DEFVAL 0 puts in the result slot.
    consts({num_cell(0)});
    // i_CALL names an absolute instruction index, 8, unlike the relative jumps. Inside f the frame
    // sees the result slot at local -3 and the argument at local -2. i_RET 0,1 returns and drops
    // the one argument, and i_LINE_RET after the call leaves the caller's line at 3.
    ASSERT_EQ(run({{i_ENTER, 0, 0},           // 0
                   {i_LD_INT, 0, 0},          // 1
                   {i_CHKSTK, 0, 2},          // 2
                   {i_LD_DEFVAL, 0, 0},       // 3 result slot
                   {i_LD_NUM, 41, 0},         // 4 argument
                   {i_CALL, 8, 0},            // 5
                   {i_LINE_RET, 0, 3},        // 6
                   {i_HALT, 0, 0},            // 7
                   {i_ENTER, 0, 0},           // 8 f
                   {i_LINE, 8, 20},           // 9
                   {i_LD_ADDR_LOCAL, -3, 0},  // 10 result slot
                   {i_LD_LOCAL, -2, 1},       // 11 a
                   {i_LD_NUM, 1, 0},          // 12
                   {i_ADD, 0, 0},             // 13
                   {i_STORE, 0, 1},           // 14
                   {i_RET, 0, 1}}),           // 15
              1);
    // 41 + 1 was stored into the result slot, which the caller now finds on top.
    EXPECT_EQ(num_of(top()), 42);
    // After the return only the main frame's cells and the result remain, three above the stack
    // base.
    EXPECT_EQ(top() - e.getInternalStackPtr(), 3) << "arguments are removed by the return";
    EXPECT_EQ(e.getLine(), 3);
    // Routine 0 and frame pointer 1 are those of the main program, restored by the return.
    EXPECT_EQ(e.getRoutine(), 0);
    EXPECT_EQ(e.getFP(), 1);
}

TEST_F(VMTest, IndexSelectsElements) {
    // a: array of 3 elements of 2 cells; a[3] second cell := 9, then read back.
    ASSERT_EQ(run({{i_ENTER, 0, 1},
                   {i_LD_INT, 0, 0},
                   {i_LD_NUM, 0, 0},
                   {i_LD_NUM, 3, 0},
                   {i_LD_NUM, 0, 0},
                   {i_LD_NUM, 0, 0},
                   {i_DIM, 0, 2},
                   {i_LD_ADDR_GLOBAL, 1, 0},
                   {i_LD_NUM, 3, 0},
                   {i_INDEX, 0, 2},
                   {i_LD_INT, 1, 0},
                   {i_ADDR_ADD, 0, 0},
                   {i_LD_NUM, 9, 0},
                   {i_STORE, 0, 1},
                   {i_LD_GLOBAL, 1, 1},
                   {i_HALT, 0, 0}}),
              1);
    // The global read back is the whole array cluster, whose cells are checked directly.
    ASSERT_EQ(top()->tipo, s_CLUSTER);
    // Element 3 begins at cell (3 - 1) * 2 = 4, so its second cell is 5; cell 4 keeps the 0 it was
    // made with.
    EXPECT_EQ(num_of(&top()->cluster->cells[5]), 9);
    EXPECT_EQ(num_of(&top()->cluster->cells[4]), 0);
}

struct AbortCase {
    const char* name;
    std::vector<INST> code;
    abort_reason code_expected;
    const char* message;
};

// The array rows dimension two elements, so 0, 3 and -1 all fall outside 1 to 2. "mod by a
// fraction" aborts as a division by zero since 0.5 truncates to 0. "stack overflow" jumps back to
// its load until the 500-cell stack is full. "push nothing" reads local 1 of a frame with no
// locals, and "index non-array" indexes a local holding a number. "lib load" names constant 2, a
// path where no library is.
TEST(VMAborts, Table) {
    // Constants: 0: dynamic-array template count, 1: 0.5, 2: "x"
    const AbortCase cases[] = {
        {"index zero",
         {{i_LD_NUM, 0, 0},
          {i_LD_NUM, 2, 0},
          {i_LD_NUM, 0, 0},
          {i_DIM, 0, 1},
          {i_LD_ADDR_LOCAL, 1, 0},
          {i_LD_NUM, 0, 0},
          {i_INDEX, 0, 1}},
         ar_INDEX,
         "Indice fuera de rango"},
        {"index past end",
         {{i_LD_NUM, 0, 0},
          {i_LD_NUM, 2, 0},
          {i_LD_NUM, 0, 0},
          {i_DIM, 0, 1},
          {i_LD_ADDR_LOCAL, 1, 0},
          {i_LD_NUM, 3, 0},
          {i_INDEX, 0, 1}},
         ar_INDEX,
         "Indice fuera de rango"},
        {"index negative",
         {{i_LD_NUM, 0, 0},
          {i_LD_NUM, 2, 0},
          {i_LD_NUM, 0, 0},
          {i_DIM, 0, 1},
          {i_LD_ADDR_LOCAL, 1, 0},
          {i_LD_NUM, -1, 0},
          {i_INDEX, 0, 1}},
         ar_INDEX,
         "Indice fuera de rango"},
        {"div zero",
         {{i_LD_NUM, 1, 0}, {i_LD_NUM, 0, 0}, {i_DIV, 0, 0}},
         ar_DIV_ZERO,
         "Divisor es 0"},
        {"mod zero",
         {{i_LD_NUM, 1, 0}, {i_LD_NUM, 0, 0}, {i_MOD, 0, 0}},
         ar_DIV_ZERO,
         "Divisor es 0"},
        {"mod by a fraction",
         {{i_LD_NUM, 1, 0}, {i_LD_CONST, 1, 1}, {i_MOD, 0, 0}},
         ar_DIV_ZERO,
         "Divisor es 0"},
        {"mod by a loaded zero",
         {{i_LD_NUM, 1, 0}, {i_LD_CONST, 3, 1}, {i_MOD, 0, 0}},
         ar_DIV_ZERO,
         "Divisor es 0"},
        {"stack overflow",
         {{i_LD_NUM, 1, 0}, {i_JMP, -1, 0}},
         ar_STACK_OVERFLOW,
         "Desbordamiento de pila"},
        {"undefined stdf", {{i_CALL_STDF, 110, 0}}, ar_UNDEF_FUNC, "Funcion no definida"},
        {"bad opcode", {{static_cast<i_set>(17), 0, 0}}, ar_BAD_INST, "Instruccion no valida"},
        {"push nothing", {{i_LD_LOCAL, 1, 1}}, ar_UNKNOWN_TYPE, "Se desconoce tipo de variable"},
        {"index non-array",
         {{i_LD_NUM, 1, 0}, {i_LD_ADDR_LOCAL, 1, 0}, {i_LD_NUM, 1, 0}, {i_INDEX, 0, 1}},
         ar_TYPE_EXPECTED,
         "Se esperaba otro tipo de variable (error interno)"},
        {"index undimensioned",
         {{i_LD_NULLARRAY, 0, 0}, {i_LD_ADDR_LOCAL, 1, 0}, {i_LD_NUM, 1, 0}, {i_INDEX, 0, 1}},
         ar_NOT_DIMENSIONED,
         "Arreglo no fue dimensionado"},
        {"dim zero",
         {{i_LD_NUM, 0, 0}, {i_LD_NUM, 0, 0}, {i_LD_NUM, 0, 0}, {i_DIM, 0, 1}},
         ar_BAD_DIM,
         "Dimension debe ser mayor a 0"},
        {"dynamic into static",
         {{i_LD_NUM, 0, 0},
          {i_LD_NUM, 2, 0},
          {i_LD_NUM, 0, 0},
          {i_DIM, 0, 1},
          {i_LD_ADDR_LOCAL, 1, 0},
          {i_LD_NUM, 1, 0},
          {i_LD_NUM, 2, 0},
          {i_LD_NUM, 0, 0},
          {i_DIM, 0, 1},
          {i_STORE, 0, 1}},
         ar_DYN_TO_STATIC,
         "Arreglo dinamico no puede ser asignado a uno estatico"},
        {"chkstk", {{i_CHKSTK, 0, 450}}, ar_NO_MEMORY, "No hay suficiente memoria"},
        {"huge dim",
         {{i_LD_NUM, 0, 0}, {i_LD_NUM, 1 << 30, 0}, {i_LD_NUM, 0, 0}, {i_DIM, 0, 1}},
         ar_NO_MEMORY,
         "No hay suficiente memoria"},
        {"pow invalid",
         {{i_LD_NUM, -8, 0}, {i_LD_CONST, 1, 1}, {i_POW, 0, 0}},
         ar_MATH,
         "Durante calculo matematico"},
        {"lib load", {{i_LIB_LOAD, 2, 0}}, ar_LIB_LOAD, "No se pudo enlazar libreria externa"},
        {"lib sym",
         {{i_LD_NUM, 0, 0}, {i_LD_CONST, 3, 1}, {i_LIB_SYM, 2, 1}},
         ar_LIB_SYM,
         "Subrutina externa no existe"},
    };
    // Each row gets its own machine, constants and output, so the released cells and stopped state
    // checked at the end belong to that row alone.
    for (const AbortCase& c : cases) {
        CaptureOut out;
        ZQExec e(100);
        ASSERT_TRUE(e.createStack(500));
        e.set_def_stdout(&out);
        // Constants 0 to 3 as the rows use them: 2, 0.5, the library path and 0.
        ZQVal k[] = {num_cell(2), num_cell(0.5L), str_cell("/no/such/libzq.so"), num_cell(0)};
        for (ZQVal& v : k) e.addConst(&v);
        e.emit(i_ENTER, 0, 0);
        e.emit(i_LINE, 0, 12);
        for (const INST& i : c.code) e.emit(i.opcode, i.op1, i.op2);
        e.emit(i_HALT);
        ASSERT_EQ(e.initExec(nullptr, 0), 1) << c.name;
        // An abort makes exec return 0.
        EXPECT_EQ(e.exec(0, 0), 0) << c.name;
        EXPECT_EQ(e.getAbortReason(), c.code_expected) << c.name;
        // The message goes to the program's output after two newlines and carries the line of the
        // last marker.
        EXPECT_EQ(out.text, std::string("\n\nError de ejecucion (linea=12): ") + c.message)
            << c.name;
        // After an abort in the plain loop, exec releases the stack and leaves st_STOPPED, not
        // st_ABORTED.
        EXPECT_EQ(e.getTopPtr(), nullptr) << c.name << ": the run's cells are released";
        EXPECT_EQ(e.getState(), st_STOPPED) << c.name;
    }
}

// A routine outside the machine records a failure without touching the run state.
void record_cancel(ZQExec* e) {
    // Only the abort reason is set; the state stays st_RUNNING, so the failure shows where the
    // machine next looks for one.
    e->setAbortReason(ar_USER_CANCEL);
}

// The routine, then the instruction under test, after a line marker; the constant 0 is the
// routine's entry point.
void emit_after_cancel(ZQExec& e, const std::vector<INST>& code) {
    // Constant 0 is an address cell holding the entry point of record_cancel, stored as the
    // untyped pointer the cell keeps.
    ZQVal entry{};
    entry.tipo = s_ADDR;
    entry.ptr = reinterpret_cast<void*>(&record_cancel);
    e.addConst(&entry);
    e.emit(i_ENTER, 0, 0);
    e.emit(i_LD_INT, 0, 0);
    e.emit(i_LD_CONST, 0, 1);
    e.emit(i_LINE, 0, 12);
    e.emit(i_LD_ADDR_GLOBAL, 0, 0);
    e.emit(i_CALL_EXT, 1, 0);
    for (const INST& i : code) e.emit(i.opcode, i.op1, i.op2);
    e.emit(i_HALT);
}

// Every space check after such a routine ends the run with the recorded failure, in the
// plain loop and in a stepping loop, instead of retrying its instruction or running on.
TEST(VMAbort, SpaceCheckAfterAnExternalFailureEndsTheRun) {
    // Each case is an instruction that checks for stack space, run once the routine has recorded
    // ar_USER_CANCEL.
    const struct {
        const char* name;
        std::vector<INST> code;  // runs after the routine, with an address on top
    } cases[] = {
        {"enter", {{i_ENTER, 0, 1}}},         {"indirect load", {{i_LD_INDIRECT, 0, 1}}},
        {"chkstk", {{i_CHKSTK, 0, 1}}},       {"load of two cells", {{i_LD_GLOBAL, 0, 2}}},
        {"replicate", {{i_REPLICATE, 2, 1}}},
    };
    // The same program runs twice: through exec on e, and by hand on stepped.
    for (const auto& c : cases) {
        CaptureOut out;
        ZQExec e(100);
        ASSERT_TRUE(e.createStack(500));
        e.set_def_stdout(&out);
        emit_after_cancel(e, c.code);
        ASSERT_EQ(e.initExec(nullptr, 0), 1) << c.name;
        // The plain loop reports the recorded reason with its message and ends st_STOPPED.
        EXPECT_EQ(e.exec(0, 0), 0) << c.name;
        EXPECT_EQ(e.getAbortReason(), ar_USER_CANCEL) << c.name;
        EXPECT_EQ(out.text, "\n\nError de ejecucion (linea=12): Programa cancelado por el usuario")
            << c.name;
        EXPECT_EQ(e.getState(), st_STOPPED) << c.name;

        // The second machine writes into the same capture channel; its text is not checked again.
        ZQExec stepped(100);
        ASSERT_TRUE(stepped.createStack(500));
        stepped.set_def_stdout(&out);
        emit_after_cancel(stepped, c.code);
        ASSERT_EQ(stepped.initExec(nullptr, 0), 1) << c.name;
        stepped.setState(st_RUNNING);
        // The bound of 100 instructions keeps a check that kept retrying from hanging the test.
        // Stepping is expected to end in st_ABORTED, left for the host, rather than st_STOPPED.
        for (int n = 0; n < 100 && stepped.getState() == st_RUNNING; ++n) stepped.execOneInst();
        EXPECT_EQ(stepped.getState(), st_ABORTED) << c.name;
        EXPECT_EQ(stepped.getAbortReason(), ar_USER_CANCEL) << c.name;
        // Stepping leaves the cells in place, so stop releases them here.
        stepped.stop();
    }
}

// Integer operands take a path of their own; every result keeps the bits the x87 gives
// under the program's rounding, signed zeros, fractions and magnitudes past 2^62 included.
TEST(VMOpcodes, ArithmeticKeepsTheX87Bits) {
    // big is 2^61 + 1, so big + big = 2^62 + 2 still fits the 64-bit mantissa, while bigger *
    // bigger = 2^124 and 3e9 passes 32 bits. These operands probe where results leave the whole
    // numbers, and the signed zeros probe the sign of sums and products such as 0 + -0.
    const long double big = std::ldexp(1.0L, 61) + 1, bigger = std::ldexp(1.0L, 62);
    const long double values[] = {0.0L, -0.0L, 1, -1, 3, -7, 2.5L, 1e-3L, big, -big, bigger, 3e9L};
    const struct {
        i_set op;
        // The expected value is the same operator applied by the host to long double operands.
        long double (*x87)(long double, long double);
    } ops[] = {
        {i_ADD, [](long double a, long double b) { return a + b; }},
        {i_SUB, [](long double a, long double b) { return a - b; }},
        {i_MUL, [](long double a, long double b) { return a * b; }},
    };
    // Kept alive across every case; FPU_RC_UP names upward rounding, under which operands like
    // 1e-3 make the last bits depend on the rounding direction.
    FpuRounding up(FPU_RC_UP);
    for (const auto& o : ops) {
        for (const long double a : values) {
            for (const long double b : values) {
                // A fresh machine for each pair, with the two operands as constants 0 and 1 and
                // the operator between their loads.
                ZQExec e(10);
                ASSERT_TRUE(e.createStack(500));
                ZQVal ka = num_cell(a), kb = num_cell(b);
                e.addConst(&ka);
                e.addConst(&kb);
                e.emit(i_LD_CONST, 0, 1);
                e.emit(i_LD_CONST, 1, 1);
                e.emit(o.op);
                e.emit(i_HALT);
                ASSERT_EQ(e.initExec(nullptr, 0), 1);
                ASSERT_EQ(e.exec(0, 0), 1);
                const long double expected = o.x87(a, b);
                const long double got = num_of(e.getTopPtr());
                // Ten bytes is the x87 extended format; comparing the bytes instead of using ==
                // tells 0 from -0 and checks every mantissa bit.
                EXPECT_EQ(std::memcmp(&got, &expected, 10), 0)
                    << i_set_name(o.op) << " " << static_cast<double>(a) << " "
                    << static_cast<double>(b);
                // stop releases the cells before the next pair.
                e.stop();
            }
        }
    }
}

// INFINITY - INFINITY is NaN, which the machine reports as ar_MATH.
TEST_F(VMTest, NanResultAborts13) {
    consts({num_cell(INFINITY)});
    EXPECT_EQ(run({{i_LD_CONST, 0, 1}, {i_LD_CONST, 0, 1}, {i_SUB, 0, 0}, {i_HALT, 0, 0}}), 0);
    EXPECT_EQ(e.getAbortReason(), ar_MATH);
    // No line marker ran, so the message has no "(linea=...)" part.
    EXPECT_EQ(out.text, "\n\nError de ejecucion: Durante calculo matematico");
}

TEST_F(VMTest, NoCodeAborts12) {
    // Nothing was emitted, so initExec refuses to start and records ar_NO_CODE.
    EXPECT_EQ(e.initExec(nullptr, 0), 0);
    EXPECT_EQ(e.getAbortReason(), ar_NO_CODE);
    EXPECT_STREQ(get_abort_descrip(ar_NO_CODE), "No hay codigo a ejecutar");
}

// One instruction runs, pushing 1, before the pause. initExec on a paused machine returns 1
// without resetting the program counter, and exec goes on from the second load.
TEST_F(VMTest, InitExecWhilePausedDoesNothing) {
    code({{i_LD_NUM, 1, 0}, {i_LD_NUM, 2, 0}, {i_HALT, 0, 0}});
    ASSERT_EQ(e.initExec(nullptr, 0), 1);
    e.setState(st_RUNNING);
    e.execOneInst();
    e.setState(st_PAUSED);
    INST* pc = e.getPC();
    EXPECT_EQ(e.initExec(nullptr, 0), 1);
    EXPECT_EQ(e.getPC(), pc);
    EXPECT_EQ(e.exec(0, 0), 1) << "exec continues a paused run";
    // Both loads are there, the second on top: 2 over 1.
    EXPECT_EQ(num_of(top()), 2);
    EXPECT_EQ(num_of(&top()[-1]), 1);
}

// The code has no i_HALT: 1 / 0 aborts before the run can pass its end, with the string loaded
// below it.
TEST_F(VMTest, RunsAgainAfterAnAbort) {
    consts({str_cell("k")});
    code({{i_LD_CONST, 0, 1}, {i_LD_NUM, 1, 0}, {i_LD_NUM, 0, 0}, {i_DIV, 0, 0}});
    ASSERT_EQ(e.initExec(nullptr, 0), 1);
    EXPECT_EQ(e.exec(0, 0), 0);
    EXPECT_STREQ(e.getConstPtr(0)->str, "k") << "constants survive the abort";
    // A second initExec after the abort clears the reason to ar_NONE, and the same code aborts the
    // same way.
    ASSERT_EQ(e.initExec(nullptr, 0), 1);
    EXPECT_EQ(e.getAbortReason(), ar_NONE);
    EXPECT_EQ(e.exec(0, 0), 0);
    EXPECT_EQ(e.getAbortReason(), ar_DIV_ZERO);
}

// Values with no description, ar_NONE and 28, give null; the known ones give their text.
TEST(AbortDescrip, OutsideTheTableIsNull) {
    EXPECT_EQ(get_abort_descrip(ar_NONE), nullptr);
    EXPECT_EQ(get_abort_descrip(static_cast<abort_reason>(28)), nullptr);
    EXPECT_STREQ(get_abort_descrip(ar_READ_BUFFER), "Buffer de lectura es muy peque\xA4o");
    EXPECT_STREQ(get_abort_descrip(ar_USER_CANCEL), "Programa cancelado por el usuario");
}

}  // namespace

namespace {

// initExec makes this machine the one get_current_zqexec returns. FPE_handler, called directly
// here, leaves that machine st_ABORTED with ar_MATH without running any instruction.
TEST_F(VMTest, FloatingPointHandlerAbortsTheCurrentRun) {
    code({{i_HALT, 0, 0}});
    ASSERT_EQ(e.initExec(nullptr, 0), 1);
    EXPECT_EQ(get_current_zqexec(), &e);
    FPE_handler(0, 0);
    EXPECT_EQ(e.getAbortReason(), ar_MATH);
    EXPECT_EQ(e.getState(), st_ABORTED);
}

// The debugger's companion machine runs single instructions over a paused program's stack.
TEST_F(VMTest, ShallowCopyWorksOnTheSameCells) {
    // The program ends with global 1 holding 21 and its stack kept.
    ASSERT_EQ(run({{i_ENTER, 0, 1}, {i_LD_INT, 0, 0}, {i_LD_NUM, 21, 0}, {i_HALT, 0, 0}}), 1);
    ZQExec view(0);
    // view shares e's stack and global base instead of copying the cells.
    view.shallowCopy(&e);
    EXPECT_EQ(view.getInternalStackPtr(), e.getInternalStackPtr());
    EXPECT_EQ(view.getGB(), e.getGB());
    // A single instruction outside any code segment; the view's PC points at it, and execOneInst
    // runs just that one.
    INST probe{i_LD_GLOBAL, 1, 1};
    view.setPC(&probe);
    view.execOneInst();
    EXPECT_EQ(num_of(view.getTopPtr()), 21);
    // The view's pushes go above the program's top, so the program's own cells are left as they
    // were.
    EXPECT_EQ(view.getTopPtr(), e.getTopPtr() + 1) << "pushes land above the program's top";
    // Removes the pushed copy before detaching, leaving e's stack as the program left it.
    view.pop();
    const ZQExec empty(0);
    view.shallowCopy(&empty);  // detach, so the view's end leaves the program alone
    // The program's global still reads 21 after the view detached.
    EXPECT_EQ(num_of(e.getTopPtr()), 21);
}

}  // namespace

namespace {

// Known opcodes give their enumerator's name as text; values that name no opcode give null.
TEST(ISetName, KnownAndUnknownOpcodes) {
    EXPECT_STREQ(i_set_name(i_ADD), "i_ADD");
    EXPECT_STREQ(i_set_name(i_INDEX), "i_INDEX");
    EXPECT_STREQ(i_set_name(i_LINE_RET), "i_LINE_RET");
    for (int op : {0, 9, 17, 51, 102, 123, 203, -1}) EXPECT_EQ(i_set_name(op), nullptr) << op;
}

// A desde loop as the compiler shapes it, with s := s * 10 + i as its body. The plain loop
// runs the test and the step in one dispatch each; stepping runs every instruction, and both
// must leave the same variable and sum.
TEST(DesdeLoop, PlainLoopAndSteppingAgree) {
    // Worked cases: 1 to 9 by 2 runs i = 1, 3, 5, 7, 9, so s = 13579 and i ends at 11. 10 to 1 by
    // -3 runs 10, 7, 4, 1, giving 10741 and i = -2. -2 to -1 gives -2 * 10 + -1 = -21, with i
    // ending at 0. 1 to 0 by 1, and 3 to 4 by -1, make no pass and leave s at 0 and i at its
    // start.
    struct Case {
        // Whole-number bounds and step, emitted as i_LD_NUM operands.
        int32_t start, end, step;
        const char *i, *s;
    } const cases[] = {
        {1, 9, 2, "n:11", "n:13579"}, {10, 1, -3, "n:-2", "n:10741"}, {1, 0, 1, "n:1", "n:0"},
        {3, 3, 1, "n:4", "n:3"},      {3, 4, -1, "n:3", "n:0"},       {-2, -1, 1, "n:0", "n:-21"},
    };
    // Every case runs twice on fresh machines, plain and stepping, against the same expectations.
    for (const Case& c : cases) {
        for (const bool stepping : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.start << ".." << c.end << " by " << c.step
                                            << (stepping ? ", stepping" : ""));
            CaptureOut out;
            ZQExec e(100);
            ASSERT_TRUE(e.createStack(500));
            e.set_def_stdout(&out);
            // The address of i, start, end and step stay on the stack for the whole loop. After i
            // := start, a bool for step >= 1 is pushed as a fifth cell and chooses the comparison.
            // At 14 the loop reloads i and compares it with end: i > end when counting up, i < end
            // when counting down. On true, i_JMPT 13 at 22 leaves for 35. The body sets s := s *
            // 10 + i, sf_INC gets i's address and the step, and i_JMP -20 at 34 returns to 14.
            const INST code[] = {
                {i_ENTER, 0, 2},
                {i_LD_INT, 0, 0},
                {i_LD_NUM, 0, 0},
                {i_LD_NUM, 0, 0},
                {i_LD_ADDR_GLOBAL, 1, 0},
                {i_LD_NUM, c.start, 0},
                {i_LD_NUM, c.end, 0},
                {i_LD_NUM, c.step, 0},
                {i_DUP, -3, 0},
                {i_DUP, -3, 0},
                {i_STORE, 0, 1},
                {i_DUP, 0, 0},
                {i_LD_NUM, 1, 0},
                {i_GE, 0, 0},
                {i_DUP, -4, 0},  // 14: test
                {i_LD_INDIRECT, 0, 1},
                {i_DUP, -3, 0},
                {i_DUP, -2, 0},
                {i_JMPT, 3, 0},
                {i_LT, 0, 0},
                {i_JMP, 2, 0},
                {i_GT, 0, 0},
                {i_JMPT, 13, 0},
                {i_LD_ADDR_GLOBAL, 2, 0},
                {i_LD_GLOBAL, 2, 1},
                {i_LD_NUM, 10, 0},
                {i_MUL, 0, 0},
                {i_LD_GLOBAL, 1, 1},
                {i_ADD, 0, 0},
                {i_STORE, 0, 1},
                {i_DUP, -4, 0},
                {i_DUP, -2, 0},
                {i_CALL_STDF, sf_INC, 0},
                {i_POP, 0, 1},
                {i_JMP, -20, 0},
                {i_POP, 0, 5},  // 35: exit
                {i_HALT, 0, 0},
            };
            for (const INST& i : code) e.emit(i.opcode, i.op1, i.op2);
            ASSERT_EQ(e.initExec(nullptr, 0), 1);
            // Both loops must end normally; run_loop returns 1 when no abort is left.
            ASSERT_EQ(run_loop(e, stepping), 1);
            const ZQVal* globals = e.getInternalStackPtr() + e.getGB();
            EXPECT_EQ(describe(globals + 1), c.i);
            EXPECT_EQ(describe(globals + 2), c.s);
            // i_POP 0,5 removed the five loop cells, leaving s on top.
            EXPECT_EQ(e.getTopPtr(), globals + 2);
            e.stop();
        }
    }
}

// The plain loop runs some groups of instructions in one dispatch; on cells that do not fit
// a group's fast path it must do exactly what running the instructions one by one does.
// Globals: 1 and 2 the operands, 3 the result.
TEST(VMOpcodes, FusedGroupsActAsTheirInstructions) {
    // Global 3 takes global 1, then what the given instructions compute.
    const auto one_then = [](std::initializer_list<INST> value) {
        // The first three instructions copy global 1 into 3. The address of 3 is then left for the
        // given instructions and the final store.
        std::vector<INST> g = {{i_LD_ADDR_GLOBAL, 3, 0},
                               {i_LD_GLOBAL, 1, 1},
                               {i_STORE, 0, 1},
                               {i_LD_ADDR_GLOBAL, 3, 0}};
        g.insert(g.end(), value);
        g.push_back({i_STORE, 0, 1});
        return g;
    };
    // Each pair becomes globals 1 and 2. Strings, bools, a number with a string, and 1e30 fall
    // outside whole-number arithmetic. 2^61 + 2^61 = 2^62, -3 * 0 = -0 and 2^40 * -2^40 = -2^80
    // leave the whole numbers through sums and products.
    ZQVal operands[][2] = {
        {num_cell(3), num_cell(3)},
        {num_cell(2.5L), num_cell(-7)},
        {num_cell(-0.0L), num_cell(0)},
        {str_cell("ab"), str_cell("ac")},
        {bool_cell(true), bool_cell(false)},
        {num_cell(4), str_cell("x")},
        {num_cell(1e30L), num_cell(3)},
        // sums and products that leave the integers held whole: 2^62, -0, past 2^63
        {num_cell(0x1p61L), num_cell(0x1p61L)},
        {num_cell(-3), num_cell(0)},
        {num_cell(0x1p40L), num_cell(-0x1p40L)},
    };
    // Every group runs after the same five-instruction head: frame, global 0, the two operands,
    // and global 3 as 0; constant 0 is the number 3. Jumps are relative, so in the first group
    // i_JMPF 5 at its index 3 reaches index 8, the store of 2.
    const std::vector<INST> groups[] = {
        // compare and branch: global 3 = 1 when the relation holds, else 2
        {{i_LD_GLOBAL, 1, 1},
         {i_LD_GLOBAL, 2, 1},
         {i_GT, 0, 0},
         {i_JMPF, 5, 0},
         {i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_NUM, 1, 0},
         {i_STORE, 0, 1},
         {i_JMP, 4, 0},
         {i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_NUM, 2, 0},
         {i_STORE, 0, 1}},
        {{i_LD_GLOBAL, 1, 1},
         {i_LD_CONST, 0, 1},
         {i_EQ, 0, 0},
         {i_JMPT, 4, 0},
         {i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_NUM, 2, 0},
         {i_STORE, 0, 1}},
        // a comparison of computed values and its branch
        {{i_LD_ADDR_GLOBAL, 1, 0},
         {i_LD_INDIRECT, 0, 1},
         {i_LD_GLOBAL, 2, 1},
         {i_GE, 0, 0},
         {i_JMPT, 5, 0},
         {i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_NUM, 1, 0},
         {i_STORE, 0, 1},
         {i_JMP, 4, 0},
         {i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_NUM, 2, 0},
         {i_STORE, 0, 1}},
        // store of a copy
        {{i_LD_ADDR_GLOBAL, 3, 0}, {i_LD_GLOBAL, 1, 1}, {i_STORE, 0, 1}},
        // loads through an address, of a record's first field and of its second
        {{i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_ADDR_GLOBAL, 1, 0},
         {i_LD_INDIRECT, 0, 1},
         {i_STORE, 0, 1}},
        {{i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_ADDR_GLOBAL, 1, 0},
         {i_LD_INT, 1, 0},
         {i_ADDR_ADD, 0, 0},
         {i_LD_INDIRECT, 0, 1},
         {i_STORE, 0, 1}},
        // two loads in a row
        {{i_LD_GLOBAL, 2, 1}, {i_LD_GLOBAL, 1, 1}},
        {{i_LD_ADDR_GLOBAL, 1, 0}, {i_LD_GLOBAL, 1, 1}, {i_STORE, 0, 1}},
        // a load and the arithmetic after it
        {{i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_LD_GLOBAL, 2, 1},
         {i_MOD, 0, 0},
         {i_STORE, 0, 1}},
        {{i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_LD_GLOBAL, 2, 1},
         {i_ADD, 0, 0},
         {i_STORE, 0, 1}},
        {{i_LD_ADDR_GLOBAL, 1, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_LD_GLOBAL, 2, 1},
         {i_MUL, 0, 0},
         {i_STORE, 0, 1}},
        // a call's space check and its result cell
        {{i_CHKSTK, 0, 2}, {i_LD_DEFVAL, 1, 0}, {i_CHKSTK, 0, 2}, {i_LD_DEFVAL, 2, 0}},
        {{i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_LD_NUM, 5, 0},
         {i_SUB, 0, 0},
         {i_LD_GLOBAL, 2, 1},
         {i_MUL, 0, 0},
         {i_STORE, 0, 1}},
        // statements on whole numbers: arithmetic of loads and numbers, a left operand
        // taken last, a record's field read and written, a comparison and its branch
        {{i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_LD_GLOBAL, 2, 1},
         {i_MUL, 0, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_LD_NUM, 7, 0},
         {i_MOD, 0, 0},
         {i_ADD, 0, 0},
         {i_LD_NUM, 5, 0},
         {i_SUB, 0, 0},
         {i_STORE, 0, 1}},
        {{i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_LD_GLOBAL, 2, 1},
         {i_LD_NUM, 2, 0},
         {i_MUL, 0, 0},
         {i_SUB, 0, 0},
         {i_STORE, 0, 1}},
        {{i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_LD_GLOBAL, 2, 1},
         {i_ADD, 0, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_ADD, 0, 0},
         {i_LD_GLOBAL, 2, 1},
         {i_ADD, 0, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_ADD, 0, 0},
         {i_LD_GLOBAL, 2, 1},
         {i_ADD, 0, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_ADD, 0, 0},
         {i_LD_GLOBAL, 2, 1},
         {i_ADD, 0, 0},
         {i_STORE, 0, 1}},
        {{i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_NUM, 2, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_LD_GLOBAL, 2, 1},
         {i_SUB, 0, 0},
         {i_MUL, 0, 0},
         {i_LD_GLOBAL, 2, 1},
         {i_LD_GLOBAL, 1, 1},
         {i_LD_CONST, 0, 1},
         {i_MOD, 0, 0},
         {i_ADD, 0, 0},
         {i_SUB, 0, 0},
         {i_STORE, 0, 1}},
        {{i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_ADDR_GLOBAL, 1, 0},
         {i_LD_INT, 1, 0},
         {i_ADDR_ADD, 0, 0},
         {i_LD_INDIRECT, 0, 1},
         {i_LD_GLOBAL, 1, 1},
         {i_SUB, 0, 0},
         {i_STORE, 0, 1},
         {i_LD_ADDR_GLOBAL, 1, 0},
         {i_LD_INT, 1, 0},
         {i_ADDR_ADD, 0, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_LD_NUM, 3, 0},
         {i_MUL, 0, 0},
         {i_STORE, 0, 1}},
        {{i_LINE, 0, 9},
         {i_LD_GLOBAL, 1, 1},
         {i_LD_NUM, 1, 0},
         {i_ADD, 0, 0},
         {i_LD_GLOBAL, 2, 1},
         {i_LD_NUM, 2, 0},
         {i_MUL, 0, 0},
         {i_GT, 0, 0},
         {i_JMPF, 5, 0},
         {i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_NUM, 1, 0},
         {i_STORE, 0, 1},
         {i_JMP, 4, 0},
         {i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_NUM, 2, 0},
         {i_STORE, 0, 1}},
        {{i_LINE, 0, 4},
         {i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_LD_GLOBAL, 2, 1},
         {i_MOD, 0, 0},
         {i_STORE, 0, 1}},
        // a call whose argument is computed, to a routine at 16 (this group starts at 5)
        // that returns its argument plus its local, which starts as constant 0 (3)
        {{i_LD_ADDR_GLOBAL, 3, 0},
         {i_CHKSTK, 0, 2},
         {i_LD_DEFVAL, 0, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_LD_NUM, 2, 0},
         {i_MUL, 0, 0},
         {i_LD_GLOBAL, 2, 1},
         {i_SUB, 0, 0},
         {i_CALL, 16, 0},
         {i_STORE, 0, 1},
         {i_JMP, 10, 0},
         {i_ENTER, 0, 1},
         {i_LD_DEFVAL, 0, 0},
         {i_LD_ADDR_LOCAL, -3, 0},
         {i_LD_LOCAL, -2, 1},
         {i_LD_LOCAL, 1, 1},
         {i_ADD, 0, 0},
         {i_STORE, 0, 1},
         {i_LINE, 16, 3},
         {i_RET, 0, 2}},
        // assignments whose last arithmetic reads the variable assigned: 3 takes 1, then
        // 2 - 3, 2 % 3 and 1 * 2 + 3
        one_then({{i_LD_GLOBAL, 2, 1}, {i_LD_GLOBAL, 3, 1}, {i_SUB, 0, 0}}),
        one_then({{i_LD_GLOBAL, 2, 1}, {i_LD_GLOBAL, 3, 1}, {i_MOD, 0, 0}}),
        one_then({{i_LD_GLOBAL, 1, 1},
                  {i_LD_GLOBAL, 2, 1},
                  {i_MUL, 0, 0},
                  {i_LD_GLOBAL, 3, 1},
                  {i_ADD, 0, 0}}),
        // a product stored over what 3 took from 1: a fraction, -0 or a string
        one_then({{i_LD_GLOBAL, 2, 1}, {i_LD_GLOBAL, 2, 1}, {i_MUL, 0, 0}}),
        // a negated comparison and its branch
        {{i_LD_GLOBAL, 1, 1},
         {i_LD_GLOBAL, 2, 1},
         {i_GE, 0, 0},
         {i_NOT, 0, 0},
         {i_JMPF, 4, 0},
         {i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_NUM, 1, 0},
         {i_STORE, 0, 1}},
        // line markers before the groups that take them in their dispatch
        {{i_LINE, 0, 6},
         {i_LD_GLOBAL, 1, 1},
         {i_LD_GLOBAL, 2, 1},
         {i_GT, 0, 0},
         {i_JMPF, 4, 0},
         {i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_NUM, 1, 0},
         {i_STORE, 0, 1},
         {i_LINE, 0, 8},
         {i_LD_ADDR_GLOBAL, 1, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_LD_GLOBAL, 2, 1},
         {i_DIV, 0, 0},
         {i_STORE, 0, 1},
         {i_LINE, 0, 5},
         {i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_STORE, 0, 1}},
        // a line marker and the jump after it, into a statement that may fail on its line
        {{i_LINE, 0, 7},
         {i_JMP, 4, 0},
         {i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_NUM, 9, 0},
         {i_STORE, 0, 1},
         {i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_LD_GLOBAL, 2, 1},
         {i_SUB, 0, 0},
         {i_STORE, 0, 1}},
    };
    {
        // Each group meets each operand pair, run through the plain loop (stepping 0) and one
        // instruction at a time (1); the two runs must agree.
        for (std::size_t g = 0; g < std::size(groups); ++g) {
            for (const auto& ops : operands) {
                std::string results[2];
                int codes[2];
                for (int stepping = 0; stepping < 2; ++stepping) {
                    CaptureOut out;
                    ZQExec e(100);
                    ASSERT_TRUE(e.createStack(500));
                    e.set_def_stdout(&out);
                    // Constant 0 is the number 3 the groups load with i_LD_CONST 0; the operands
                    // become constants 1 and 2.
                    ZQVal k = num_cell(3);
                    e.addConst(&k);
                    const std::vector<INST> head = {{i_ENTER, 0, 3}, {i_LD_INT, 0, 0}};
                    for (const INST& i : head) e.emit(i.opcode, i.op1, i.op2);
                    for (const ZQVal& v : ops) {
                        // A string gets its own copy for each machine, while the operands table
                        // keeps the original that rm_val releases at the end.
                        ZQVal c = v;
                        if (c.tipo == s_STR) c.str = zqval_strdup(v.str);
                        ZQVal copy = c;
                        e.addConst(&copy);
                        // Loads the constant just added, the last one, as the next global.
                        e.emit(i_LD_CONST, e.getConstantsSize() - 1, 1);
                    }
                    // Global 3, the result, starts as 0.
                    e.emit(i_LD_NUM, 0);
                    for (const INST& i : groups[g]) e.emit(i.opcode, i.op1, i.op2);
                    e.emit(i_HALT);
                    ASSERT_EQ(e.initExec(nullptr, 0), 1);
                    // The return value is not checked here: an abort is one of the outcomes both
                    // loops must share.
                    run_loop(e, stepping);
                    codes[stepping] = e.getAbortReason();
                    // An abort has emptied the stack of the plain run.
                    const ZQVal* top = e.getTopPtr();
                    // On an abort only the line is compared; otherwise the top three cells as
                    // describe prints them.
                    results[stepping] =
                        codes[stepping] != ar_NONE || !top
                            ? std::string()
                            : describe(top) + " " + describe(top - 1) + " " + describe(top - 2);
                    // The line at the end is appended, so a run that ends or fails on a different
                    // line also counts as a difference.
                    results[stepping] += " line " + std::to_string(e.getLine());
                    // stop releases the run's cells whatever the outcome.
                    e.stop();
                }
                EXPECT_EQ(results[0], results[1]) << "group " << g;
                EXPECT_EQ(codes[0], codes[1]) << "group " << g;
            }
        }
    }
    // Releases the strings the per-run copies were taken from.
    for (auto& pair : operands)
        for (ZQVal& v : pair) rm_val(&v);
}

// The same for the groups around array elements: global 1 the index, 2 a vector of three
// numbers (7, 8, 9), 3 the result, 4 a matriz of 2 x 3 (11 12 13, 21 22 23); indexes out of
// range, fractional, of other tags, and an array without storage.
TEST(VMOpcodes, FusedElementGroupsActAsTheirInstructions) {
    // Index 2 is in range and 3.7 is fractional. 0, 4 and -1 fall outside 1 to 3, and a string and
    // a bool have the wrong tag.
    ZQVal indexes[] = {num_cell(2),  num_cell(3.7L), num_cell(0),    num_cell(4),
                       num_cell(-1), str_cell("x"),  bool_cell(true)};
    // The groups read and write elements of the vector and the matriz in sequences the plain loop
    // runs together. Some index the vector twice or replace it with a null array before indexing,
    // so failures must also match between the two loops.
    const std::vector<INST> groups[] = {
        {{i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_ADDR_GLOBAL, 2, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_INDEX, 0, 1},
         {i_LD_INDIRECT, 0, 1},
         {i_STORE, 0, 1}},
        {{i_LD_ADDR_GLOBAL, 2, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_INDEX, 0, 1},
         {i_LD_NUM, 5, 0},
         {i_STORE, 0, 1},
         {i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_ADDR_GLOBAL, 2, 0},
         {i_LD_NUM, 1, 0},
         {i_INDEX, 0, 1},
         {i_LD_GLOBAL, 1, 1},
         {i_INDEX, 0, 1},
         {i_LD_INDIRECT, 0, 1},
         {i_STORE, 0, 1}},
        {{i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_ADDR_GLOBAL, 2, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_INDEX, 0, 1},
         {i_LD_INDIRECT, 0, 1},
         {i_STORE, 0, 1},
         {i_LD_ADDR_GLOBAL, 2, 0},
         {i_LD_NULLARRAY, 0, 0},
         {i_STORE, 0, 1},
         {i_LD_ADDR_GLOBAL, 2, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_INDEX, 0, 1},
         {i_POP, 0, 1}},
        {{i_LD_ADDR_GLOBAL, 2, 0}, {i_LD_GLOBAL, 1, 1},
         {i_INDEX, 0, 1},          {i_LD_NUM, 5, 0},
         {i_STORE, 0, 1},          {i_LD_ADDR_GLOBAL, 2, 0},
         {i_LD_NUM, 3, 0},         {i_INDEX, 0, 1},
         {i_LD_GLOBAL, 1, 1},      {i_STORE, 0, 1},
         {i_LD_ADDR_GLOBAL, 3, 0}, {i_LD_ADDR_GLOBAL, 2, 0},
         {i_LD_NUM, 2, 0},         {i_INDEX, 0, 1},
         {i_LD_INDIRECT, 0, 1},    {i_LD_ADDR_GLOBAL, 2, 0},
         {i_LD_NUM, 3, 0},         {i_INDEX, 0, 1},
         {i_LD_INDIRECT, 0, 1},    {i_ADD, 0, 0},
         {i_STORE, 0, 1}},
        {{i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_ADDR_GLOBAL, 2, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_LD_NUM, 0, 0},
         {i_ADD, 0, 0},
         {i_INDEX, 0, 1},
         {i_LD_INDIRECT, 0, 1},
         {i_STORE, 0, 1}},
        {{i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_ADDR_GLOBAL, 4, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_INDEX, 0, 1},
         {i_LD_NUM, 3, 0},
         {i_INDEX, 0, 1},
         {i_LD_INDIRECT, 0, 1},
         {i_STORE, 0, 1}},
        {{i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_ADDR_GLOBAL, 4, 0},
         {i_LD_NUM, 2, 0},
         {i_INDEX, 0, 1},
         {i_LD_GLOBAL, 1, 1},
         {i_INDEX, 0, 1},
         {i_LD_INDIRECT, 0, 1},
         {i_STORE, 0, 1}},
        // statements on whole numbers: an element computed from itself, a matriz element
        // from another row, a comparison of elements and its branch
        {{i_LD_ADDR_GLOBAL, 2, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_INDEX, 0, 1},
         {i_LD_ADDR_GLOBAL, 2, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_INDEX, 0, 1},
         {i_LD_INDIRECT, 0, 1},
         {i_LD_NUM, 2, 0},
         {i_MUL, 0, 0},
         {i_STORE, 0, 1},
         {i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_ADDR_GLOBAL, 2, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_INDEX, 0, 1},
         {i_LD_INDIRECT, 0, 1},
         {i_STORE, 0, 1}},
        {{i_LD_ADDR_GLOBAL, 4, 0},
         {i_LD_NUM, 1, 0},
         {i_INDEX, 0, 1},
         {i_LD_GLOBAL, 1, 1},
         {i_INDEX, 0, 1},
         {i_LD_ADDR_GLOBAL, 4, 0},
         {i_LD_NUM, 2, 0},
         {i_INDEX, 0, 1},
         {i_LD_GLOBAL, 1, 1},
         {i_INDEX, 0, 1},
         {i_LD_INDIRECT, 0, 1},
         {i_LD_NUM, 100, 0},
         {i_ADD, 0, 0},
         {i_STORE, 0, 1},
         {i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_ADDR_GLOBAL, 4, 0},
         {i_LD_NUM, 1, 0},
         {i_INDEX, 0, 1},
         {i_LD_GLOBAL, 1, 1},
         {i_INDEX, 0, 1},
         {i_LD_INDIRECT, 0, 1},
         {i_STORE, 0, 1}},
        {{i_LD_ADDR_GLOBAL, 2, 0},
         {i_LD_GLOBAL, 1, 1},
         {i_INDEX, 0, 1},
         {i_LD_INDIRECT, 0, 1},
         {i_LD_ADDR_GLOBAL, 2, 0},
         {i_LD_NUM, 1, 0},
         {i_INDEX, 0, 1},
         {i_LD_INDIRECT, 0, 1},
         {i_LT, 0, 0},
         {i_JMPT, 4, 0},
         {i_LD_ADDR_GLOBAL, 3, 0},
         {i_LD_NUM, 1, 0},
         {i_STORE, 0, 1}},
    };
    // Same structure as above, with one index constant per run.
    for (std::size_t g = 0; g < std::size(groups); ++g) {
        for (const ZQVal& index : indexes) {
            std::string results[2];
            int codes[2];
            for (int stepping = 0; stepping < 2; ++stepping) {
                CaptureOut out;
                ZQExec e(100);
                ASSERT_TRUE(e.createStack(500));
                e.set_def_stdout(&out);
                // The index is constant 0, with its own copy of a string if it holds one.
                ZQVal c = index;
                if (c.tipo == s_STR) c.str = zqval_strdup(index.str);
                e.addConst(&c);
                // Globals: 1 the index, 2 the vector, 3 the result and 4 the matriz, in the order
                // the loads below push them.
                e.emit(i_ENTER, 0, 4);
                e.emit(i_LD_INT, 0);
                e.emit(i_LD_CONST, 0, 1);
                e.emit(i_LD_NUM, 0);  // a vector of three cells, then 7, 8, 9 in them
                e.emit(i_LD_NUM, 3);
                e.emit(i_LD_NUM, 0);
                e.emit(i_DIM, 0, 1);
                // v[k] := 6 + k gives 7, 8 and 9 for k = 1 to 3.
                for (int k = 1; k <= 3; ++k) {
                    e.emit(i_LD_ADDR_GLOBAL, 2);
                    e.emit(i_LD_NUM, k);
                    e.emit(i_INDEX, 0, 1);
                    e.emit(i_LD_NUM, 6 + k);
                    e.emit(i_STORE, 0, 1);
                }
                // Global 3, the result, starts as 0.
                e.emit(i_LD_NUM, 0);
                for (const int n : {0, 2, 0, 3, 0}) e.emit(i_LD_NUM, n);  // two rows of three
                e.emit(i_DIM, 0, 1);
                e.emit(i_DIM, 0, 1);
                // m[r][k] := 10 * r + k, so row 1 holds 11 12 13 and row 2 holds 21 22 23.
                for (int r = 1; r <= 2; ++r) {
                    for (int k = 1; k <= 3; ++k) {
                        for (const INST& i : std::vector<INST>{{i_LD_ADDR_GLOBAL, 4, 0},
                                                               {i_LD_NUM, r, 0},
                                                               {i_INDEX, 0, 1},
                                                               {i_LD_NUM, k, 0},
                                                               {i_INDEX, 0, 1},
                                                               {i_LD_NUM, 10 * r + k, 0},
                                                               {i_STORE, 0, 1}})
                            e.emit(i.opcode, i.op1, i.op2);
                    }
                }
                for (const INST& i : groups[g]) e.emit(i.opcode, i.op1, i.op2);
                e.emit(i_HALT);
                ASSERT_EQ(e.initExec(nullptr, 0), 1);
                run_loop(e, stepping);
                codes[stepping] = e.getAbortReason();
                const ZQVal* top = e.getTopPtr();
                // Top two cells only; an abort leaves an empty string, so only the reason is
                // compared.
                results[stepping] = codes[stepping] != ar_NONE || !top
                                        ? std::string()
                                        : describe(top) + " " + describe(top - 1);
                e.stop();
            }
            EXPECT_EQ(results[0], results[1]) << "group " << g;
            EXPECT_EQ(codes[0], codes[1]) << "group " << g;
        }
    }
    for (ZQVal& v : indexes) rm_val(&v);
}

// Values that are no instruction end the run in both loops, those equal to the opcodes the
// plain loop gives its fused groups included (they once ran as a group that never ended).
TEST(VMAbort, ValuesThatAreNoInstructionEndTheRun) {
    // 17, -1 and 2^30 are outside the instruction set. x_LOAD_ARITH and the values around x_LIMIT
    // are numbers the plain loop uses for its fused groups, and emitted directly they must still
    // be refused.
    const int32_t opcodes[] = {17, x_LOAD_ARITH, x_LIMIT - 1, x_LIMIT, -1, 1 << 30};
    for (const int32_t op : opcodes) {
        for (int stepping = 0; stepping < 2; ++stepping) {
            ZQExec e(10);
            ASSERT_TRUE(e.createStack(100));
            e.emit(i_ENTER, 0, 0);
            e.emit(i_LD_NUM, 1);
            e.emit(i_LD_NUM, 2);
            // Cast past the enum so the raw value lands in the opcode field, after two loads that
            // could serve as operands.
            e.emit(static_cast<i_set>(op), 0, 0);
            e.emit(i_HALT);
            ASSERT_EQ(e.initExec(nullptr, 0), 1);
            // Both loops return 0 and record ar_BAD_INST.
            EXPECT_EQ(run_loop(e, stepping), 0) << op;
            EXPECT_EQ(e.getAbortReason(), ar_BAD_INST) << op << ", " << stepping;
            e.stop();
        }
    }
}

// Cells of a tag an instruction does not read, as a hostile object file may arrange them:
// the run ends with abort 7 before a payload is misread, in both loops. Constants: 0 a
// string, 1 a number.
TEST(VMAbort, CellsOfAnotherTagEndTheRun) {
    const struct {
        const char* name;
        std::vector<INST> code;  // after the main program's frame
    } cases[] = {
        {"sum of a string", {{i_LD_CONST, 0, 1}, {i_LD_CONST, 1, 1}, {i_ADD, 0, 0}}},
        {"load and sum of a string", {{i_LD_NUM, 2, 0}, {i_LD_CONST, 0, 1}, {i_MUL, 0, 0}}},
        {"concatenation of numbers", {{i_LD_CONST, 1, 1}, {i_LD_CONST, 1, 1}, {i_CONCAT, 0, 0}}},
        {"jump on a number", {{i_LD_CONST, 1, 1}, {i_JMPF, 1, 0}}},
        {"negation of a string", {{i_LD_CONST, 0, 1}, {i_NOT, 0, 0}}},
        {"minus of a string", {{i_LD_CONST, 0, 1}, {i_NEG, 0, 0}}},
        {"string against number", {{i_LD_CONST, 0, 1}, {i_LD_CONST, 1, 1}, {i_EQ, 0, 0}}},
        {"strlen of a number", {{i_LD_CONST, 1, 1}, {i_CALL_STDF, sf_STRLEN, 0}}},
        {"inc of a string",
         {{i_LD_ADDR_GLOBAL, 1, 0}, {i_LD_CONST, 1, 1}, {i_CALL_STDF, sf_INC, 0}}},
        {"string index", {{i_LD_ADDR_GLOBAL, 1, 0}, {i_LD_CONST, 0, 1}, {i_INDEX, 0, 1}}},
    };
    // Each case runs plain and stepping on a fresh machine.
    for (const auto& c : cases) {
        for (int stepping = 0; stepping < 2; ++stepping) {
            CaptureOut out;
            ZQExec e(100);
            ASSERT_TRUE(e.createStack(500));
            e.set_def_stdout(&out);
            // Constant 0 is the string "ab" and constant 1 the number 4, as the cases name them.
            ZQVal s = str_cell("ab"), n = num_cell(4);
            e.addConst(&s);
            e.addConst(&n);
            // One global after global 0, the string, so i_LD_ADDR_GLOBAL 1 is the address of a
            // string cell for the inc and index cases.
            e.emit(i_ENTER, 0, 1);
            e.emit(i_LD_INT, 0);
            e.emit(i_LD_CONST, 0, 1);  // global 1: a string
            for (const INST& i : c.code) e.emit(i.opcode, i.op1, i.op2);
            e.emit(i_HALT);
            ASSERT_EQ(e.initExec(nullptr, 0), 1);
            EXPECT_EQ(run_loop(e, stepping), 0) << c.name;
            // Both loops must stop with ar_TYPE_EXPECTED, whichever instruction met the mistyped
            // cell.
            EXPECT_EQ(e.getAbortReason(), ar_TYPE_EXPECTED) << c.name << ", " << stepping;
            e.stop();
        }
    }
}

}  // namespace
