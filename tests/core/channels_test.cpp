/*
 * Tests the executor's input and output channels. InputTest writes text to a temporary file, hands
 * it to a ZQ_DefInput_File and reads it with leer into cells of a chosen type, checking both the
 * value and the abort reason the channel reports to its executor. OutputTest checks the line
 * buffering of file output and the redirection of standard output and input through ZQExec, where
 * an empty path brings back the default channel. DefaultChannelTest checks that reading the
 * default input resumes where it stopped after a redirection, both when the process's standard
 * input is the data file and when the host opens it with open_def_stdin before the channels are
 * created.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "lang/fpu.h"
#include "lang/zqexec.h"
#include "tests/core/cells.h"

namespace {

// An input channel reading text from a temporary file, reporting to its own executor.
class InputTest : public ::testing::Test {
  protected:
    // e must be declared before in: members are built in declaration order and the channel takes
    // e's address to report aborts.
    ZQExec e{0};
    ZQ_DefInput_File in{&e};

    // Each call makes a new temporary file and rewinds it, so the next leer starts at the first
    // byte of text.
    void feed(const std::string& text) {
        FILE* f = std::tmpfile();
        std::fputs(text.c_str(), f);
        std::rewind(f);
        in.set_fp(f);
    }
    // The cell starts at -999, so a read that assigns nothing would show; leer must return 1.
    long double read_number() {
        ZQVal v = num_cell(-999);
        EXPECT_EQ(in.leer(&v), 1);
        return num_of(&v);
    }
    // The cell's string is freed and set to null before the read, so it holds only what leer
    // stores; "<fail>" marks leer returning 0.
    std::string read_text() {
        ZQVal v = str_cell("");
        zqval_freestr(v.str);
        v.str = nullptr;
        if (!in.leer(&v)) return "<fail>";
        std::string s = v.str;
        rm_val(&v);
        return s;
    }
    // 7 is neither 0 nor 1, so a read that does not assign shows up; -1 marks a failed read.
    int read_boolean() {
        ZQVal v = bool_cell(false);
        v.b = 7;
        if (!in.leer(&v)) return -1;
        return v.b;
    }
};

TEST_F(InputTest, MixedFieldsOnOneLine) {
    feed("12,hola,SI\n");
    EXPECT_EQ(read_number(), 12);
    EXPECT_EQ(read_text(), "hola");
    EXPECT_EQ(read_boolean(), 1);
    EXPECT_EQ(e.getAbortReason(), ar_NONE);
}

TEST_F(InputTest, NumbersOnLinesAndWithBlanks) {
    feed("1,2\n   3\n-4.5e1\n");
    for (long double x : {1.0L, 2.0L, 3.0L, -45.0L}) EXPECT_EQ(read_number(), x);
}

// fpu_reset puts the upward rounding of the program's set-up in place, yet the text "0.1" must
// still read as the nearest value 0.1L.
TEST_F(InputTest, NumberReadsToNearest) {
    const uint16_t saved = fpu_get_cw();
    fpu_reset();
    feed("0.1\n");
    const long double x = read_number();
    // The saved control word is restored before the check, so a failing expectation does not leave
    // later tests rounding upward.
    fpu_set_cw(saved);
    EXPECT_EQ(x, 0.1L);
}

// The number before the ';' is read and stored, and only the missing separator makes leer return 0
// with ar_NEED_FS.
TEST_F(InputTest, WrongSeparatorAborts17) {
    feed("1;2\n");
    ZQVal one = num_cell(0);
    EXPECT_EQ(in.leer(&one), 0);
    EXPECT_EQ(num_of(&one), 1) << "the number itself was read";
    EXPECT_EQ(e.getAbortReason(), ar_NEED_FS);
}

// The reason is reset each round because a failure leaves it set. Lower-case "false" is not a
// boolean, and s_ADDR is a type leer cannot fill.
TEST_F(InputTest, FailureTable) {
    struct Case {
        const char* text;
        TipoSimple tipo;
        abort_reason code;
    } const cases[] = {
        {"abc\n", s_NUM, ar_NOT_NUMERIC},
        {"false\n", s_BOOL, ar_NOT_BOOLEAN},
        {"1;2\n", s_NUM, ar_NEED_FS},
        {"x\n", s_ADDR, ar_UNKNOWN_TYPE},
    };
    for (const Case& c : cases) {
        e.setAbortReason(ar_NONE);
        feed(c.text);
        ZQVal v{};
        v.tipo = c.tipo;
        EXPECT_EQ(in.leer(&v), 0) << c.text;
        EXPECT_EQ(e.getAbortReason(), c.code) << c.text;
    }
}

// Blanks inside a field are kept; the line break ends the field "x", and the line ",\n" gives two
// empty fields.
TEST_F(InputTest, TextKeepsBlanksAndStopsAtSeparator) {
    feed("hola mundo,x\n,\n");
    EXPECT_EQ(read_text(), "hola mundo");
    EXPECT_EQ(read_text(), "x");
    EXPECT_EQ(read_text(), "") << "an empty field is the empty text";
    EXPECT_EQ(read_text(), "");
}

TEST_F(InputTest, BooleanTable) {
    feed("si,FALSE,No,TRUE\n");
    EXPECT_EQ(read_boolean(), 1);
    EXPECT_EQ(read_boolean(), 0);
    EXPECT_EQ(read_boolean(), 0);
    EXPECT_EQ(read_boolean(), 1);
}

// With no separator each text read takes one character, the blank and the line break included,
// while a boolean read aborts with ar_BOOL_NEEDS_IFS.
TEST_F(InputTest, WithoutSeparatorTextsAreSingleCharacters) {
    in.set_ifs(nullptr);
    EXPECT_EQ(in.get_ifs(), nullptr);
    feed("a b\n");
    EXPECT_EQ(read_text(), "a");
    EXPECT_EQ(read_text(), " ");
    EXPECT_EQ(read_text(), "b");
    EXPECT_EQ(read_text(), "\n");
    ZQVal b = bool_cell(true);
    EXPECT_EQ(in.leer(&b), 0);
    EXPECT_EQ(e.getAbortReason(), ar_BOOL_NEEDS_IFS);
}

TEST_F(InputTest, OtherSeparator) {
    in.set_ifs(";");
    EXPECT_STREQ(in.get_ifs(), ";");
    feed("7;a,b\n");
    EXPECT_EQ(read_number(), 7);
    EXPECT_EQ(read_text(), "a,b");
}

// A 300-character field is read whole; one of 301 finds no separator within the limit and fails
// with ar_NEED_FS.
TEST_F(InputTest, FieldLimitIs300Characters) {
    feed(std::string(300, 'x') + ",y\n" + std::string(301, 'z') + ",\n");
    EXPECT_EQ(read_text(), std::string(300, 'x'));
    EXPECT_EQ(read_text(), "y");
    EXPECT_EQ(read_text(), "<fail>");
    EXPECT_EQ(e.getAbortReason(), ar_NEED_FS);
}

// The default size is 301 and a smaller request leaves it so; after growing to 1001 a
// 1000-character field reads whole.
TEST_F(InputTest, BufferOnlyGrows) {
    EXPECT_EQ(in.get_InputBufferSize(), 301);
    in.set_InputBufferSize(100);
    EXPECT_EQ(in.get_InputBufferSize(), 301);
    in.set_InputBufferSize(1001);
    EXPECT_EQ(in.get_InputBufferSize(), 1001);
    feed(std::string(1000, 'x') + "\n");
    EXPECT_EQ(read_text().size(), 1000u);
}

// A number read that meets the end after the last line break gets 0, so the usual loop on
// eof() does not add the last number twice; once at the end, nothing changes any more.
TEST_F(InputTest, ANumberReadAtTheEndAfterTheLastLineBreakIsZero) {
    // The second line holds only blanks: after 1 and 2 the input is not at its end, and the third
    // read skips the blanks, meets the end and gives 0 without an abort.
    feed("1,2\n  \n");
    read_number();
    read_number();
    EXPECT_FALSE(in.at_eof());
    EXPECT_EQ(read_number(), 0);
    EXPECT_EQ(e.getAbortReason(), ar_NONE);
    EXPECT_TRUE(in.at_eof());
}

// Without a final line break a read at the end returns 0 and leaves a number or text variable as
// it was, with no abort.
TEST_F(InputTest, EndOfInputLeavesTheVariable) {
    feed("1,2");
    read_number();
    read_number();
    ZQVal v = num_cell(77);
    EXPECT_EQ(in.leer(&v), 0);
    EXPECT_EQ(num_of(&v), 77);
    EXPECT_EQ(e.getAbortReason(), ar_NONE);
    EXPECT_TRUE(in.at_eof());
    ZQVal s = str_cell("queda");
    EXPECT_EQ(in.leer(&s), 0);
    EXPECT_STREQ(s.str, "queda");
    rm_val(&s);
}

// flush rewinds the file, so the same 5 is read again.
TEST_F(InputTest, FlushRewinds) {
    feed("5\n");
    EXPECT_EQ(read_number(), 5);
    in.flush();
    EXPECT_EQ(read_number(), 5);
}

// mkstemp creates an empty file whose descriptor is closed at once; only the path is kept, for the
// channel to open and contents to read back.
class OutputTest : public ::testing::Test {
  protected:
    std::string path;
    void SetUp() override {
        char tmpl[] = "/tmp/zqe_out_XXXXXX";
        const int fd = mkstemp(tmpl);
        ASSERT_GE(fd, 0);
        close(fd);
        path = tmpl;
    }
    void TearDown() override { std::remove(path.c_str()); }
    std::string contents() {
        FILE* f = std::fopen(path.c_str(), "r");
        std::string s;
        for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
        std::fclose(f);
        return s;
    }
};

// Nothing reaches the file until a line ends; close also sets the channel's file to null.
TEST_F(OutputTest, RedirectedFileIsLineBuffered) {
    ZQ_DefOutput_File out;
    out.set_fp(std::fopen(path.c_str(), "w"));
    out.imprimir_str("uno");
    EXPECT_EQ(contents(), "") << "no line yet";
    out.imprimir_str(" dos\n");
    EXPECT_EQ(contents(), "uno dos\n");
    out.close();
    EXPECT_EQ(out.get_fp(), nullptr);
}

// A file channel leaves the variables of the cursor, colour and screen-size queries untouched, so
// a and b keep 5 and 6.
TEST_F(OutputTest, SeparatorTextAndScreenDefaults) {
    ZQ_DefOutput_File out;
    EXPECT_STREQ(out.get_ofs(), ",<nodim>");
    out.set_ofs(";");
    EXPECT_STREQ(out.get_ofs(), ";");
    int a = 5, b = 6;
    out.get_curpos(&a, &b);
    out.get_color(&a, &b);
    out.get_screen_size(&a, &b);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 6);
    EXPECT_EQ(out.stdout_change_buffer(), 0) << "standard output keeps its buffering";
}

// set_stdout opens the path as a new current channel; the empty path brings back the default one
// and closes the file, so "x" is in it afterwards.
TEST_F(OutputTest, RedirectionThroughTheExecutor) {
    ZQExec e(0);
    e.create_default_io_channels();
    ZQ_DefOutput_File* def = e.get_cur_stdout();
    EXPECT_EQ(e.set_stdout(path.c_str(), "w+t"), 1);
    EXPECT_NE(e.get_cur_stdout(), def);
    e.get_cur_stdout()->imprimir_str("x");
    EXPECT_EQ(e.set_stdout("", ""), 1);
    EXPECT_EQ(e.get_cur_stdout(), def);
    EXPECT_EQ(contents(), "x") << "the redirected file is closed on return";

    // A file that cannot be opened gives 0 and keeps the current input channel.
    ZQ_DefInput_File* in = e.get_cur_stdin();
    EXPECT_EQ(e.set_stdin("/no/such/file"), 0);
    EXPECT_EQ(e.get_cur_stdin(), in);
    EXPECT_EQ(e.set_stdin(path.c_str()), 1);
    EXPECT_NE(e.get_cur_stdin(), in);
    EXPECT_EQ(e.set_stdin(""), 1);
    EXPECT_EQ(e.get_cur_stdin(), in);
}

// The process's standard input reads a regular file while it lives, as under `zq p.zq <
// datos.txt`.
class StdinFromFile {
  public:
    // The old descriptor 0 is saved with dup and replaced by the file through dup2; the destructor
    // puts it back.
    explicit StdinFromFile(const std::string& path) : saved(dup(STDIN_FILENO)) {
        const int fd = open(path.c_str(), O_RDONLY);
        dup2(fd, STDIN_FILENO);
        close(fd);
        // Clears any end-of-file or error flag stdin's FILE kept from earlier reads, so reading
        // starts afresh on the new descriptor.
        clearerr(stdin);
    }
    ~StdinFromFile() {
        dup2(saved, STDIN_FILENO);
        close(saved);
        clearerr(stdin);
    }

  private:
    int saved;
};

struct DefaultCase {
    const char* name;
    bool host_opens;  // the host's redirection of its runs, or the process's standard input
};

// Each test gets a directory with datos.txt holding three numbers and otro.txt holding one.
class DefaultChannelTest : public ::testing::TestWithParam<DefaultCase> {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zqe_def_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        std::ofstream(dir + "/datos.txt") << "10\n20\n30\n";
        std::ofstream(dir + "/otro.txt") << "7\n";
    }
    void TearDown() override {
        std::remove((dir + "/datos.txt").c_str());
        std::remove((dir + "/otro.txt").c_str());
        rmdir(dir.c_str());
    }
    std::string dir;
};

// leer(a), set_stdin("otro.txt"), leer(s), set_stdin(""), then reading to the end.
TEST_P(DefaultChannelTest, ComingBackFromARedirectionGoesOnWhereItWas) {
    const std::string datos = dir + "/datos.txt";
    // When the host opens the data, the process's input is /dev/null and open_def_stdin must come
    // before create_default_io_channels.
    StdinFromFile standard_input(GetParam().host_opens ? "/dev/null" : datos);
    ZQExec e(0);
    if (GetParam().host_opens) {
        ASSERT_EQ(e.open_def_stdin(datos.c_str()), 1);
    }
    e.create_default_io_channels();
    const auto read = [&e] {
        ZQVal v = num_cell(-1);
        e.get_cur_stdin()->leer(&v);
        return num_of(&v);
    };
    EXPECT_EQ(read(), 10);
    ASSERT_EQ(e.set_stdin((dir + "/otro.txt").c_str()), 1);
    EXPECT_EQ(read(), 7);
    ASSERT_EQ(e.set_stdin(""), 1);
    // Reading until at_eof gives 20 and 30 from datos.txt, then the 0 of a number read that meets
    // the end after the last line break.
    std::vector<long double> rest;
    while (!e.get_cur_stdin()->at_eof()) rest.push_back(read());
    EXPECT_EQ(rest, (std::vector<long double>{20, 30, 0}));
    EXPECT_EQ(e.getAbortReason(), ar_NONE);
}

INSTANTIATE_TEST_SUITE_P(Channels, DefaultChannelTest,
                         ::testing::Values(DefaultCase{"StandardInput", false},
                                           DefaultCase{"OpenedByTheHost", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
