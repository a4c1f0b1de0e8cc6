// Fields of the window input channel, read from scripted lines instead of the input box.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

#include "console/definput_wx.h"
#include "lang/fpu.h"
#include "lang/zqexec.h"

namespace {

class ScriptedInput : public ZQ_DefInput_WX {
  public:
    // The base channel is built with no input box; lines come only from the deque, and each call
    // of read_one_line is counted in asked.
    explicit ScriptedInput(ZQExec* e) : ZQ_DefInput_WX(e, nullptr) {}
    std::deque<std::string> lines;
    int asked = 0;
    bool stopped = false;

    // With no line left the user ends the input (Ctrl-D).
    int read_one_line() override {
        // Each ask, failing or not, starts from an empty buffer at position 0, so nothing of the
        // previous line can be read again.
        ++asked;
        pos = 0;
        buffer[0] = '\0';
        // A stop gives 0 without setting input_ended: the read fails but the input has not ended.
        if (stopped) return 0;
        if (lines.empty()) {
            input_ended = true;
            return 0;
        }
        // Lines longer than the buffer are cut to buffer.size() - 1 bytes.
        std::strncpy(buffer.data(), lines.front().c_str(), buffer.size() - 1);
        lines.pop_front();
        return 1;
    }
};

// A value of one simple type whose string starts null; rm_val frees whatever string the reader
// stored when the cell goes out of scope.
struct Cell {
    ZQVal v{};
    explicit Cell(TipoSimple t) {
        v.tipo = t;
        v.str = nullptr;
    }
    ~Cell() { rm_val(&v); }
};

class InputFields : public ::testing::Test {
  protected:
    ZQExec exec;
    ScriptedInput in{&exec};
};

TEST_F(InputFields, NumberThenTextOfTheSameLineWithoutAskingAgain) {
    in.lines = {"12,abc"};
    Cell n(s_NUM), s(s_STR);
    ASSERT_EQ(in.leer(&n.v), 1);
    ASSERT_EQ(in.leer(&s.v), 1);
    EXPECT_EQ(num_of(&n.v), 12);
    EXPECT_STREQ(s.v.str, "abc");
    // One ask for both fields: the comma split "12,abc" and the text field took the rest of the
    // same line.
    EXPECT_EQ(in.asked, 1);
}

TEST_F(InputFields, UsedUpLineAsksForTheNextOne) {
    in.lines = {"1", "hola mundo,x"};
    Cell n(s_NUM), s(s_STR);
    ASSERT_EQ(in.leer(&n.v), 1);
    ASSERT_EQ(in.leer(&s.v), 1);
    // The space is kept inside a text field; only the comma ends it.
    EXPECT_STREQ(s.v.str, "hola mundo");
    EXPECT_EQ(in.asked, 2);
}

TEST_F(InputFields, Latin1BytesReachTheProgramUnchanged) {
    in.lines = {"ni\xf1o \xe1rbol"};
    Cell s(s_STR);
    ASSERT_EQ(in.leer(&s.v), 1);
    // Bytes above 0x7F pass through unconverted.
    EXPECT_STREQ(s.v.str, "ni\xf1o \xe1rbol");
}

struct FailCase {
    const char* line;
    TipoSimple tipo;
    bool no_separator;
    int code;
};

TEST_F(InputFields, ConversionFailuresAbortWithTheirCodes) {
    const FailCase cases[] = {
        {"abc", s_NUM, false, ar_NOT_NUMERIC},    {"1;2", s_NUM, false, ar_NEED_FS},
        {"quiza", s_BOOL, false, ar_NOT_BOOLEAN}, {"si", s_BOOL, true, ar_BOOL_NEEDS_IFS},
        {"x", s_NADA, false, ar_UNKNOWN_TYPE},
    };
    for (const FailCase& c : cases) {
        // A fresh executor per case, so one case's abort reason cannot be read by the next.
        ZQExec e;
        ScriptedInput input(&e);
        // With no separator, a boolean field cannot be ended and fails with ar_BOOL_NEEDS_IFS.
        if (c.no_separator) input.set_ifs(nullptr);
        input.lines = {c.line};
        Cell v(c.tipo);
        EXPECT_EQ(input.leer(&v.v), 0) << c.line;
        EXPECT_EQ(e.getAbortReason(), c.code) << c.line;
    }
}

TEST_F(InputFields, BooleansAndSingleCharactersWithoutSeparator) {
    in.lines = {"si,FALSE"};
    Cell a(s_BOOL), b(s_BOOL);
    ASSERT_EQ(in.leer(&a.v), 1);
    ASSERT_EQ(in.leer(&b.v), 1);
    EXPECT_EQ(a.v.b, 1);
    EXPECT_EQ(b.v.b, 0);
    in.set_ifs(nullptr);
    in.lines = {"ab"};
    Cell c(s_STR);
    ASSERT_EQ(in.leer(&c.v), 1);
    // Without a separator a text field takes one character: "ab" gives "a".
    EXPECT_STREQ(c.v.str, "a");
}

TEST_F(InputFields, TypedNumbersIgnoreTheProgramsUpwardRounding) {
    const FpuRounding saved(FPU_RC_NEAREST);
    fpu_reset();
    in.lines = {"0.3,0.1"};
    Cell a(s_NUM), b(s_NUM);
    ASSERT_EQ(in.leer(&a.v), 1);
    ASSERT_EQ(in.leer(&b.v), 1);
    // The same numbers as the literals 0.3 and 0.1 of a program, so comparisons hold.
    EXPECT_EQ(num_of(&a.v), 0.3L);
    EXPECT_EQ(num_of(&b.v), 0.1L);
}

TEST_F(InputFields, StoppedReadFailsWithoutAnAbort) {
    in.stopped = true;
    Cell n(s_NUM);
    EXPECT_EQ(in.leer(&n.v), 0);
    // A stop is not a conversion failure, so no abort reason is set.
    EXPECT_EQ(exec.getAbortReason(), ar_NONE);
}

TEST_F(InputFields, FlushDiscardsTheRestOfTheLine) {
    in.lines = {"1,2", "3"};
    Cell n(s_NUM);
    ASSERT_EQ(in.leer(&n.v), 1);
    // Drops ",2", so the next read asks for the line "3".
    in.flush();
    ASSERT_EQ(in.leer(&n.v), 1);
    EXPECT_EQ(num_of(&n.v), 3);
}

// mientras (not eof()) { leer(x); s = s + x }
long double sum_until_eof(ZQ_DefInput_File& in) {
    Cell x(s_NUM);
    long double s = 0;
    while (!in.at_eof()) {
        in.leer(&x.v);
        s += num_of(&x.v);
    }
    return s;
}

// The end of the input gives the program the same values whether it is typed or a file's.
TEST(EndOfInput, TypedOrFromAFileTheUsualLoopAddsTheSame) {
    ZQExec e;
    ScriptedInput typed(&e);
    typed.lines = {"4", "5"};
    // 9 = 4 + 5: the loop has to end before a failing read adds the unchanged 5 a second time.
    EXPECT_EQ(sum_until_eof(typed), 9);

    ZQ_DefInput_File file(&e);
    // The same two lines from a temporary file, read back from its start.
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs("4\n5\n", f);
    std::rewind(f);
    file.set_fp(f);
    EXPECT_EQ(sum_until_eof(file), 9);
    EXPECT_EQ(e.getAbortReason(), ar_NONE);
}

TEST_F(InputFields, AfterTheEndNothingChangesAndNothingIsAsked) {
    in.lines = {"4"};
    Cell n(s_NUM), s(s_STR);
    ASSERT_EQ(in.leer(&n.v), 1);
    s.v.str = zqval_strdup("queda");
    // No line is left, so the read fails and the text field keeps "queda".
    EXPECT_EQ(in.leer(&s.v), 0);
    EXPECT_STREQ(s.v.str, "queda");
    EXPECT_TRUE(in.at_eof());
    EXPECT_EQ(in.leer(&n.v), 0);
    EXPECT_EQ(num_of(&n.v), 4);
    // Two asks: the first line, then the empty queue that ended the input; the read after the end
    // asks nothing.
    EXPECT_EQ(in.asked, 2);
    EXPECT_EQ(exec.getAbortReason(), ar_NONE);
}

}  // namespace
