// The code as the plain loop runs it: which fused forms the loaded code makes, so that a
// change in the compiler or the matcher that stops a form from forming fails here.
#include <gtest/gtest.h>

#include <string>

#include "lang/fused_code.h"
#include "lang/fused_groups.h"
#include "tests/compiler/test_support.h"

namespace {

// The lines of a listing that name a fused form.
std::string form_lines(const std::string& listing) {
    // Walks the listing one line at a time and keeps each line that contains " x_", newline
    // included, so the result has the same shape as the expected strings below. For example, "   2
    // x_LOAD_LOAD 0 0\n" is kept whole.
    std::string out;
    size_t at = 0;
    while (at < listing.size()) {
        const size_t end = listing.find('\n', at);
        const std::string line = listing.substr(at, end - at + 1);
        // The leading space ties the match to a name that begins a column, as in "   2
        // x_LOAD_LOAD 0 0", and not to "x_" inside a longer word.
        if (line.find(" x_") != std::string::npos) out += line;
        at = end + 1;
    }
    return out;
}

// One source program and the form lines its listing must show: what labels failures, and forms is
// every matching line, in listing order and joined, newlines included.
struct ListingCase {
    const char* what;
    const char* source;
    const char* forms;
};

// The later tests also read this table: the first source is listed again with the pause hook, and
// the forms of all four are searched for every form name. A case added or removed here changes
// what those tests see. Operands are as the disassembly prints them.
const ListingCase kListings[] = {
    {"assignments, elements and a desde loop",
     "var a, b, c : numerico\n"
     "    v : vector [5] numerico\n"
     "inicio\n"
     "  a = b\n"
     "  c = a + b * c\n"
     "  v[a] = b\n"
     "  desde a = 1 hasta 3 { b = v[a] + a % 2 }\n"
     "fin\n",
     "   2  x_LOAD_LOAD 0 0\n"
     "   3  x_LOAD_LOAD 0 0\n"
     "   4  x_LOAD_LOAD 0 0\n"
     "   5  x_LOAD_LOAD 0 0\n"
     "   6  x_LOAD_LOAD 5 0\n"
     "   9  x_LINE_STORE_COPY 0 4\n"
     "  10  x_STORE_COPY 1 0\n"
     "  11  x_LOAD_STORE 2 1\n"
     "  13  x_WHOLE_ASSIGN 0 5 {PushMul Mul Add EndAssign}\n"
     "  14  x_WHOLE_ASSIGN 3 0 {PushMul Mul Add EndAssign}\n"
     "  15  x_LOAD_LOAD 1 1\n"
     "  16  x_LOAD2_ARITH 2 1\n"
     "  17  x_LOAD_ARITH 3 1\n"
     "  19  x_ARITH_STORE 0 0\n"
     "  22  x_ELEM_STORE 4 0\n"
     "  23  x_LOAD_INDEX 1 1\n"
     "  25  x_LOAD_STORE 2 1\n"
     "  27  x_LINE_ADDR_AND_LOAD 0 7\n"
     "  28  x_ADDR_AND_LOAD 1 0\n"
     "  40  x_DESDE_TEST -4 0\n"
     "  47  x_REL_JUMP 0 4\n"
     "  49  x_WHOLE_ASSIGN 2 0 {PushElem Elem PushMod Mod AddTop EndAssign}\n"
     "  50  x_ADDR_INDEX_LOAD 4 0\n"
     "  51  x_LOAD_INDEX_LOAD 1 1\n"
     "  52  x_INDEX_LOAD 0 1\n"
     "  54  x_LOAD2_ARITH 1 1\n"
     "  55  x_LOAD_ARITH 4 1\n"
     "  57  x_ARITH_STORE 0 0\n"
     "  59  x_DESDE_LOOP -4 4294967285\n"},
    {"conditions, loops and calls",
     "var a, b : numerico\n"
     "    s : logico\n"
     "inicio\n"
     "  si (a < b) { a = 1 }\n"
     "  mientras (not s) { s = a == b }\n"
     "  mientras (a < b) { b = f(a + 1, 2) }\n"
     "fin\n"
     "\n"
     "sub f(x, y : numerico) retorna numerico\n"
     "inicio\n"
     "  retorna x * y\n"
     "fin\n",
     "   2  x_LOAD_LOAD 0 0\n"
     "   3  x_LOAD_LOAD 0 0\n"
     "   5  x_LINE_JMP 0 4\n"
     "   8  x_CMP_JUMP 1 1\n"
     "  10  x_REL_JUMP 0 6\n"
     "  12  x_STORE_COPY 1 0\n"
     "  13  x_LOAD_STORE 7 1\n"
     "  17  x_NOT_JUMP 0 0\n"
     "  19  x_ADDR_AND_LOAD 3 0\n"
     "  20  x_LOAD_LOAD 1 1\n"
     "  25  x_LINE_CMP_JUMP 0 6\n"
     "  26  x_CMP_JUMP 1 1\n"
     "  28  x_REL_JUMP 0 6\n"
     "  31  x_WHOLE_CALL 0 3 {PushAdd Add Push EndCall}\n"
     "  32  x_LOAD_LOAD 0 0\n"
     "  33  x_LOAD2_ARITH 1 1\n"
     "  34  x_LOAD_ARITH 7 1\n"
     "  37  x_CALL_ENTER 45 37\n"
     "  46  x_WHOLE_ASSIGN 45 11 {PushMul Mul EndAssign}\n"
     "  47  x_WHOLE_ASSIGN -4 0 {PushMul Mul EndAssign}\n"
     "  48  x_LOAD2_ARITH -3 1\n"
     "  49  x_LOAD_ARITH -2 1\n"
     "  50  x_ARITH_STORE 0 0\n"
     "  52  x_LINE_RET 45 12\n"},
    {"record fields, a matriz and addresses passed on",
     "tipos P : registro { x, y : numerico }\n"
     "var p : P\n"
     "    m : matriz [3, 3] numerico\n"
     "    i, j : numerico\n"
     "inicio\n"
     "  i = p.x + p.y\n"
     "  j = m[i, j] - 1\n"
     "  intercambiar(i, m[1, j])\n"
     "fin\n",
     "   2  x_LOAD_LOAD 0 0\n"
     "   3  x_LOAD_LOAD 0 0\n"
     "   4  x_LOAD_LOAD 0 0\n"
     "   5  x_LOAD_LOAD 3 0\n"
     "   6  x_LOAD_LOAD 0 0\n"
     "   7  x_LOAD_LOAD 3 0\n"
     "  11  x_LOAD_LOAD 0 0\n"
     "  13  x_WHOLE_ASSIGN 0 6 {PushAdd Add EndAssign}\n"
     "  14  x_WHOLE_ASSIGN 4 0 {PushAdd Add EndAssign}\n"
     "  15  x_ADDR_LOAD 1 0\n"
     "  17  x_ADDR_FIELD_LOAD 1 0\n"
     "  21  x_ARITH_STORE 0 0\n"
     "  23  x_WHOLE_ASSIGN 0 7 {PushPushElem2 Push Elem2 Sub EndAssign}\n"
     "  24  x_WHOLE_ASSIGN 5 0 {PushPushElem2 Push Elem2 Sub EndAssign}\n"
     "  25  x_ADDR_INDEX2_LOAD 3 0\n"
     "  26  x_LOAD_INDEX 4 1\n"
     "  28  x_LOAD_INDEX_LOAD 5 1\n"
     "  29  x_INDEX_LOAD 0 1\n"
     "  31  x_LOAD_ARITH 7 1\n"
     "  32  x_ARITH_STORE 0 0\n"
     "  36  x_ADDR_INDEX 3 0\n"
     "  37  x_LOAD_INDEX 7 1\n"
     "  39  x_LOAD_INDEX 5 1\n"},
    {"a function's result cell, an element from an element, a branch on a sum",
     "var a, b : numerico\n"
     "    v : vector [5] numerico\n"
     "inicio\n"
     "  a = f(a, 2)\n"
     "  v[a] = v[b] + 1\n"
     "  si (a + 1 > b) { a = 0 }\n"
     "fin\n"
     "\n"
     "sub f(x, y : numerico) retorna numerico\n"
     "inicio\n"
     "  retorna x\n"
     "fin\n",
     "   2  x_LOAD_LOAD 0 0\n"
     "   3  x_LOAD_LOAD 0 0\n"
     "   4  x_LOAD_LOAD 0 0\n"
     "   5  x_LOAD_LOAD 5 0\n"
     "  10  x_CHKSTK_DEFVAL 0 3\n"
     "  11  x_LOAD_LOAD 0 0\n"
     "  12  x_LOAD_LOAD 1 1\n"
     "  14  x_CALL_ENTER 44 14\n"
     "  17  x_WHOLE_ASSIGN_ELEM 0 5 {Push PushElem Elem Add EndAssignElem}\n"
     "  18  x_WHOLE_ASSIGN_ELEM 3 0 {Push PushElem Elem Add EndAssignElem}\n"
     "  19  x_LOAD_INDEX 1 1\n"
     "  21  x_ADDR_INDEX_LOAD 3 0\n"
     "  22  x_LOAD_INDEX_LOAD 2 1\n"
     "  23  x_INDEX_LOAD 0 1\n"
     "  25  x_LOAD_ARITH 7 1\n"
     "  26  x_ARITH_STORE 0 0\n"
     "  28  x_WHOLE_BRANCH 0 6 {PushAdd Add Push EndBranch}\n"
     "  31  x_WHOLE_BRANCH 1 1 {PushAdd Add Push EndBranch}\n"
     "  32  x_LOAD_ARITH 7 1\n"
     "  35  x_REL_JUMP 0 3\n"
     "  37  x_STORE_COPY 1 0\n"
     "  38  x_LOAD_STORE 0 1\n"
     "  45  x_LINE_STORE_COPY 44 11\n"
     "  46  x_STORE_COPY -4 0\n"
     "  47  x_LOAD_STORE -3 1\n"
     "  49  x_LINE_RET 44 12\n"},
};

// The filtered listing is compared whole, so a form that appears, disappears, moves to another
// address or changes its operands fails the case it belongs to.
TEST(FusedListing, EachSourceMakesItsForms) {
    for (const ListingCase& c : kListings) {
        Compilation comp(c.source);
        // A source that no longer compiles stops the test here, so the cases after it are not run.
        ASSERT_EQ(comp.error(), 0) << c.what;
        EXPECT_EQ(form_lines(disassemble_fused(comp.exec)), c.forms) << c.what;
    }
}

// While a pause hook is asked at every line marker, no marker is taken into another form,
// nor into a whole statement: each is a dispatch of its own, where the hook is asked.
TEST(FusedListing, EveryMarkerStandsAloneWhereTheHookIsAsked) {
    // The first case's program is listed here a second time, now with true as the second argument
    // to disassemble_fused.
    Compilation comp(kListings[0].source);
    ASSERT_EQ(comp.error(), 0);
    std::string markers_and_statements;
    // Two passes, marker lines first and then whole-statement lines, so the expected text lists
    // every LINE_PAUSE before any WHOLE_ASSIGN, whatever their addresses.
    for (const std::string& line : {std::string(" x_LINE"), std::string(" x_WHOLE")}) {
        const std::string forms = form_lines(disassemble_fused(comp.exec, true));
        // Each hit is widened to its full line. rfind gives the newline before it, plus one, and
        // for the first line npos plus one wraps to 0. The length runs from that newline to the
        // next one. For example, "   9  x_LINE_PAUSE 0 4\n" at the start with its newline at 22
        // gives a start of 0 and a length of 22 - npos, which is 23 in unsigned arithmetic: the
        // whole line and its newline.
        for (size_t at = forms.find(line); at != std::string::npos; at = forms.find(line, at + 1))
            markers_and_statements += forms.substr(forms.rfind('\n', at) + 1,
                                                   forms.find('\n', at) - forms.rfind('\n', at));
    }
    // Against the plain listing of the same program, addresses 9, 13 and 27 now show LINE_PAUSE
    // where there were LINE_STORE_COPY, a WHOLE_ASSIGN and LINE_ADDR_AND_LOAD. Only the
    // WHOLE_ASSIGN at 14 and the one at 49 remain.
    EXPECT_EQ(markers_and_statements,
              "   9  x_LINE_PAUSE 0 4\n"
              "  13  x_LINE_PAUSE 0 5\n"
              "  21  x_LINE_PAUSE 0 6\n"
              "  27  x_LINE_PAUSE 0 7\n"
              "  65  x_LINE_PAUSE 0 8\n"
              "  14  x_WHOLE_ASSIGN 3 0 {PushMul Mul Add EndAssign}\n"
              "  49  x_WHOLE_ASSIGN 2 0 {PushElem Elem PushMod Mod AddTop EndAssign}\n");
}

// The desde step whose jump back leads elsewhere than to its test, which the compiler never
// makes: the form still stands for the step alone.
TEST(FusedListing, ADesdeStepWithoutItsTest) {
    // The empty program is compiled only to get an exec. Its code segment is dropped and rebuilt
    // by hand below.
    Compilation comp("inicio\nfin\n", 1, 0);
    ZQExec& exec = comp.exec;
    exec.destroyCodeSeg();
    ASSERT_TRUE(exec.createCodeSeg(16));
    // After the step's instructions, JMP 2 goes forward past the next instruction, not back to a
    // test. The desde loop form has nothing to pair with, and only the step form remains.
    for (const INST& i : desde_step) exec.emit(i.opcode, i.op1, i.op2);
    exec.emit(i_JMP, 2, 0);
    // Two HALTs, so that the jump's target, two past the JMP, is the second HALT and lies inside
    // the code.
    exec.emit(i_HALT);
    exec.emit(i_HALT);
    EXPECT_EQ(form_lines(disassemble_fused(exec)), "   0  x_DESDE_STEP -4 0\n");
}

// Every form of the list is made by one of the cases above.
TEST(FusedListing, EveryFormHasACase) {
    // The two forms that only the hook listing and the hand-built step make are seeded here. Each
    // is followed by a space, so the search below finds them as it finds the listed ones.
    std::string all = "x_DESDE_STEP x_LINE_PAUSE \n";
    for (const ListingCase& c : kListings) all += c.forms;
    // The search includes the space after the name, so a name that begins a longer one is not
    // found inside it. For example, x_LOAD_INDEX is not counted as present because
    // x_LOAD_INDEX_LOAD appears.
    for (int32_t op = x_FIRST; op < x_LIMIT; ++op)
        EXPECT_NE(all.find(std::string(x_set_name(op)) + " "), std::string::npos)
            << x_set_name(op);
}

}  // namespace
