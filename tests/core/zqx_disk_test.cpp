/*
 * Checks the object-file layer: the fixed-width integer encoding, the text form of numbers, and
 * ZQX_Disk writing and reading whole programs. The ObjectFile fixture builds one small looping
 * program with seven constants of number, boolean and string kinds, writes it to a temporary file
 * and reloads it into a fresh executor for comparison instruction by instruction and constant by
 * constant. Other tests patch single fields of a good file, truncate it or flip its bits, and
 * expect an abort_reason rather than a crash. Whatever still loads goes to run_bounded, which runs
 * only programs the code check accepts and that stay off files and native calls.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lang/code_check.h"
#include "lang/zqexec.h"
#include "lang/zqx_disk.h"
#include "tests/core/plain_run.h"
#include "tests/core/vm_fixture.h"

namespace {

// Each value must encode to the listed bytes and the bytes must decode back to the value.
TEST(Zqxfmt, EncodingTable) {
    struct Case {
        long value;
        unsigned char bytes[4];
    } const cases[] = {
        {1, {0, 0, 0, 1}},          {-1, {0x80, 0, 0, 1}}, {300, {0, 0, 1, 0x2C}},
        {-300, {0x80, 0, 1, 0x2C}}, {0, {0, 0, 0, 0}},     {INT32_MAX, {0x7F, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        unsigned char b[4];
        // long_2_zqxfmt returns 1 when the value fits the given width.
        ASSERT_EQ(long_2_zqxfmt(c.value, b, 4), 1);
        EXPECT_EQ(std::memcmp(b, c.bytes, 4), 0) << c.value;
        EXPECT_EQ(zqxfmt_2_long(c.bytes, 4), c.value);
    }
    unsigned char b[4] = {9, 9, 9, 9};
    // INT32_MIN and LONG_MIN do not fit four bytes, and the failed calls leave b as it was.
    EXPECT_EQ(long_2_zqxfmt(INT32_MIN, b, 4), 0);
    EXPECT_EQ(long_2_zqxfmt(LONG_MIN, b, 4), 0);
    EXPECT_EQ(b[0], 9) << "a failed conversion writes nothing";
    // One byte holds -127 but not 128; with four bytes INT32_MAX fits and INT32_MIN does not, so a
    // field's range is symmetric around zero.
    EXPECT_EQ(long_2_zqxfmt(128, b, 1), 0);
    EXPECT_EQ(long_2_zqxfmt(-127, b, 1), 1);
    EXPECT_EQ(b[0], 0xFF);
}

// Integers take a path of their own; every number must still read as "%.21Lg" writes it.
TEST(ZqxNumberText, WritesWhatPrintfWrites) {
    // two62 is 2^62; the cases straddle it and its multiples, and add signed zeros, fractions and
    // the extremes of long double.
    const long double two62 = 4611686018427387904.0L;
    const long double cases[] = {
        0.0L,          -0.0L,        1.0L,          -1.0L,
        7.0L,          10.0L,        1e17L,         999999999999999999.0L,
        two62 - 1,     -(two62 - 1), two62,         -two62,
        2 * two62,     4 * two62,    4 * two62 + 2, 1e20L,
        1e21L,         1e22L,        -1e25L,        0.5L,
        -0.5L,         0.1L,         1e-5L,         3.14159265L,
        123456789.25L, LDBL_MAX,     -LDBL_MAX,     LDBL_MIN,
        LDBL_TRUE_MIN,
    };
    for (const long double x : cases) {
        char expected[ZQX_NUM_TEXT_SIZE];
        const int n = std::snprintf(expected, sizeof expected, "%.21Lg", x);
        char text[ZQX_NUM_TEXT_SIZE];
        // zqx_number_text returns the length including the NUL, one more than snprintf's count.
        EXPECT_EQ(zqx_number_text(x, text), n + 1) << expected;
        EXPECT_STREQ(text, expected);
    }
}

// Fixture whose src executor holds a small looping program; path names a temporary file removed
// after each test.
class ObjectFile : public ::testing::Test {
  protected:
    std::string path;
    ZQExec src{100};

    void SetUp() override {
        // mkstemp creates the file so the name is reserved; the tests then overwrite it by path.
        char tmpl[] = "/tmp/zqe_zqx_XXXXXX";
        const int fd = mkstemp(tmpl);
        ASSERT_GE(fd, 0);
        ::close(fd);
        path = tmpl;
        ASSERT_TRUE(src.createStack(500));
        ZQVal cells[] = {num_cell(3.14159265L), num_cell(1234567), num_cell(0.1L),
                         bool_cell(true),       bool_cell(false),  str_cell(""),
                         str_cell("hola \xf1u")};
        // The order matters to the layout test: three numbers, then the two booleans at indexes 3
        // and 4, then the empty string at 5 and another string.
        for (ZQVal& c : cells) src.addConst(&c);
        // A program the reader's check accepts: it loops for ever.
        src.emit(i_ENTER, 0, 0);
        src.emit(i_LD_CONST, 0, 1);
        src.emit(i_LD_NUM, -99, 0);
        src.emit(i_LD_NUM, -1, 0);
        // Both operands at INT32_MAX, the largest value a four-byte field accepts.
        src.emit(i_LD_NUM, INT32_MAX, INT32_MAX);
        src.emit(i_POP, 0, 4);
        src.emit(i_JMP, -5, 0);
        src.setDebugFlag(1);
    }
    void TearDown() override { std::remove(path.c_str()); }

    std::vector<unsigned char> bytes() {
        std::vector<unsigned char> b;
        FILE* f = std::fopen(path.c_str(), "rb");
        for (int c; (c = std::fgetc(f)) != EOF;) b.push_back(static_cast<unsigned char>(c));
        std::fclose(f);
        return b;
    }
    void put_bytes(const std::vector<unsigned char>& b) {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!b.empty()) std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
    }
    // Reads the file into a fresh executor.
    abort_reason load(ZQExec& dst) {
        // The reader needs a stack that can hold the constant pool, so a fresh executor gets 500
        // cells unless it already has one.
        if (!dst.getStackSize()) dst.createStack(500);
        ZQX_Disk disk(&dst);
        return disk.readFrom(path.c_str(), 1);
    }
    // Runs a loaded program stepping, for at most 10,000 instructions, and then again in the
    // plain loop, for at most a few milliseconds, with no input and its output kept; programs
    // that may touch files or libraries are left alone. 1 when it ran.
    int run_bounded(ZQExec& e) {
        // Only programs that pass the code check and neither touch files nor call native code are
        // run; the rest return 0.
        CodeFacts facts;
        if (check_code(e.getInst(0), e.nextAddr(), e.getConstantsSize(), e.getStackSize(),
                       &facts) != ar_NONE ||
            facts.touches_files || facts.calls_native)
            return 0;
        CaptureOut out;
        ZQ_DefInput_File in(&e);
        // Input comes from /dev/null and output is captured, so a program that reads or prints
        // never waits on or writes to the console.
        FILE* none = std::fopen("/dev/null", "r");
        in.set_fp(none);
        e.set_def_stdin(&in);
        e.set_def_stdout(&out);
        if (e.initExec(nullptr, 0)) {
            e.setState(st_RUNNING);
            // The stepping pass stops after 10,000 instructions or as soon as the program leaves
            // st_RUNNING.
            for (int n = 0; n < 10000 && e.getState() == st_RUNNING; ++n) e.execOneInst();
        }
        e.stop();
        e.setState(st_STOPPED);
        // The plain loop is bounded by time, one millisecond, because the fixture's program loops
        // for ever.
        if (e.initExec(nullptr, 0)) run_plain_for(e, std::chrono::milliseconds(1));
        e.stop();
        return 1;
    }
    void expect_same_program(ZQExec& dst) {
        // Opcodes and both operands must match address by address, then the debug flag, then each
        // constant by type and value.
        ASSERT_EQ(dst.nextAddr(), src.nextAddr());
        for (int a = 0; a < src.nextAddr(); ++a) {
            EXPECT_EQ(dst.getInst(a)->opcode, src.getInst(a)->opcode) << a;
            EXPECT_EQ(dst.getInst(a)->op1, src.getInst(a)->op1) << a;
            EXPECT_EQ(dst.getInst(a)->op2, src.getInst(a)->op2) << a;
        }
        EXPECT_EQ(dst.getDebugFlag(), 1);
        ASSERT_EQ(dst.getConstantsSize(), src.getConstantsSize());
        for (int c = 0; c < src.getConstantsSize(); ++c) {
            const ZQVal* a = src.getConstPtr(c);
            const ZQVal* b = dst.getConstPtr(c);
            ASSERT_EQ(a->tipo, b->tipo) << c;
            EXPECT_EQ(zqval_eq(a, b), 1) << c;
        }
    }
};

TEST_F(ObjectFile, RoundTripIsExact) {
    ZQX_Disk disk(&src);
    ASSERT_EQ(disk.writeTo(path.c_str(), 0), ar_NONE);
    ZQExec dst(0);
    ASSERT_EQ(load(dst), ar_NONE);
    expect_same_program(dst);
    // The long double constant comes back exactly, not rounded as six-digit text would round it.
    EXPECT_EQ(num_of(dst.getConstPtr(0)), 3.14159265L) << "numbers keep every digit";
}

TEST_F(ObjectFile, LayoutOfHeaderAndConstants) {
    ZQX_Disk disk(&src);
    ASSERT_EQ(disk.writeTo(path.c_str(), 0), ar_NONE);
    const std::vector<unsigned char> b = bytes();
    // The 43-byte header sits at the end of the file, after the instructions and the constants.
    ASSERT_GE(b.size(), 43u);
    const unsigned char* h = b.data() + b.size() - 43;
    EXPECT_EQ(std::memcmp(h, "_ZQX_Obj_WEK_", 14), 0);
    EXPECT_EQ(std::memcmp(h + 16, "0.7.1", 6), 0);
    // Offsets 27, 31 and 35 hold the instruction count, the constant count and the file's total
    // size, four encoded bytes each.
    EXPECT_EQ(zqxfmt_2_long(h + 27, 4), 7);
    EXPECT_EQ(zqxfmt_2_long(h + 31, 4), 7);
    EXPECT_EQ(zqxfmt_2_long(h + 35, 4), static_cast<long>(b.size()));
    // h[39], h[40] and h[41] give the byte widths of the opcode, op1 and op2 fields; 1 + 4 + 4
    // makes the 9 bytes of each instruction.
    EXPECT_EQ(h[39], 1);
    EXPECT_EQ(h[40], 4);
    EXPECT_EQ(h[41], 4);
    EXPECT_EQ(h[42], 1);
    // The boolean constant (4th) and the empty string (6th) each carry one byte.
    std::size_t pos = 7 * 9;
    for (int c = 0; c < 7; ++c) {
        const long len = zqxfmt_2_long(b.data() + pos + 1, 4);
        if (c == 3 || c == 5) {
            EXPECT_EQ(len, 1) << c;
        }
        pos += 5 + len;
    }
    // Walking the seven constants must end exactly where the header begins.
    EXPECT_EQ(pos, b.size() - 43);
}

TEST_F(ObjectFile, AppendedObjectIsFound) {
    // Writing with 1 appends after the 1000 bytes already there; the trailing header lets the
    // reader find the object.
    put_bytes(std::vector<unsigned char>(1000, 'j'));
    ZQX_Disk disk(&src);
    ASSERT_EQ(disk.writeTo(path.c_str(), 1), ar_NONE);
    EXPECT_EQ(bytes()[0], 'j');
    ZQExec dst(0);
    ASSERT_EQ(load(dst), ar_NONE);
    expect_same_program(dst);
}

TEST_F(ObjectFile, SixDigitConstantsStillLoad) {
    ZQExec one(10);
    one.createStack(500);
    ZQVal v = num_cell(1234567);
    one.addConst(&v);
    one.emit(i_ENTER);
    one.emit(i_HALT);
    ZQX_Disk(&one).writeTo(path.c_str(), 0);
    // Rewrite the constant as the six-digit text of older files, same length kept.
    std::vector<unsigned char> b = bytes();
    // The six-digit text of 1234567 reads back as 1234570.
    const std::string old = "1.23457e+06";
    // Two 9-byte instructions come first, then the constant's tag at 18 and its length at 19 to
    // 22, so its text starts at 23.
    const std::size_t at = 2 * 9 + 5;
    // Keeps everything up to and including the tag, then writes a new length of 12, the text and
    // its NUL.
    std::vector<unsigned char> patched(b.begin(), b.begin() + at - 4);
    unsigned char len[4];
    long_2_zqxfmt(static_cast<long>(old.size() + 1), len, 4);
    patched.insert(patched.end(), len, len + 4);
    patched.insert(patched.end(), old.begin(), old.end());
    patched.push_back(0);
    // The header comes from the good file, and its total size at offset 35 is rewritten for the
    // patched length.
    patched.insert(patched.end(), b.end() - 43, b.end());
    const long total = static_cast<long>(patched.size());
    long_2_zqxfmt(total, patched.data() + patched.size() - 43 + 35, 4);
    put_bytes(patched);
    ZQExec dst(0);
    ASSERT_EQ(load(dst), ar_NONE);
    EXPECT_EQ(num_of(dst.getConstPtr(0)), 1234570);
}

TEST_F(ObjectFile, WriteFailures) {
    ZQX_Disk disk(&src);
    EXPECT_EQ(disk.writeTo("/no/such/dir/x.zqx", 0), ar_WRITE_FILE);
    // INT32_MIN does not fit a four-byte field, as the encoding table shows, so writing this
    // program now fails.
    src.emit(i_LD_NUM, INT32_MIN, 0);
    EXPECT_EQ(disk.writeTo(path.c_str(), 0), ar_WRITE_FILE);
}

// The compile command and zq -c write through one function that replaces the file at once:
// the same bytes as the plain writer, and on a failure the file that was there stays whole.
TEST_F(ObjectFile, TheObjectFileIsReplacedAtOnce) {
    ASSERT_EQ(ZQX_Disk(&src).writeTo(path.c_str(), 0), ar_NONE);
    const std::vector<unsigned char> plain = bytes();
    put_bytes({'v', 'i', 'e', 'j', 'o'});
    // write_object_file replaces the placeholder with exactly the bytes writeTo produced.
    ASSERT_EQ(write_object_file(&src, path), ar_NONE);
    EXPECT_EQ(bytes(), plain);
    src.emit(i_LD_NUM, INT32_MIN, 0);  // cannot be written
    // The failed write leaves the earlier file in place byte for byte.
    EXPECT_EQ(write_object_file(&src, path), ar_WRITE_FILE);
    EXPECT_EQ(bytes(), plain);
    EXPECT_EQ(write_object_file(&src, "/no/such/dir/x.zqx"), ar_WRITE_FILE);
}

// An object goes to its file in pieces: instructions, numbers and strings that cross the
// pieces' bounds, and a string longer than a piece, must all come back.
TEST_F(ObjectFile, ALargeObjectIsWrittenWhole) {
    ZQExec big(30000);
    ASSERT_TRUE(big.createStack(8000));  // room for the 6,001 constants
    const std::string longText(150000, 'x');
    std::vector<std::string> texts;
    // Strings of 0 to 40 bytes, interleaved with numbers, so that their bounds fall at many
    // offsets within the written pieces.
    for (int i = 0; i < 3000; ++i)
        texts.push_back(std::string(static_cast<size_t>(i % 41), 'a' + i % 26));
    for (int i = 0; i < 3000; ++i) {
        ZQVal n = num_cell(i + 0.25L * (i % 4));
        big.addConst(&n);
        ZQVal t = str_cell(texts[static_cast<size_t>(i)].c_str());
        big.addConst(&t);
        if (i == 1000) {
            // One 150,000-byte string, longer than a piece.
            ZQVal l = str_cell(longText.c_str());
            big.addConst(&l);
        }
    }
    big.emit(i_ENTER, 0, 0);
    // 12,500 load and pop pairs follow ENTER, 25,001 instructions in all with the jump; the loaded
    // values lie between -50000 and 50002.
    for (int i = 1; i < 25000; i += 2) {
        big.emit(i_LD_NUM, i * 7919 % 100003 - 50000, 0);
        big.emit(i_POP, 0, 1);
    }
    // The jump's offset is relative to its own address, so it returns to address 1.
    big.emit(i_JMP, 1 - big.nextAddr(), 0);
    ASSERT_EQ(write_object_file(&big, path), ar_NONE);
    ZQExec dst(0);
    dst.createStack(8000);
    ASSERT_EQ(ZQX_Disk(&dst).readFrom(path.c_str(), 1), ar_NONE);
    ASSERT_EQ(big.getConstantsSize(), 6001);
    ASSERT_EQ(dst.nextAddr(), big.nextAddr());
    for (int a = 0; a < big.nextAddr(); ++a) {
        ASSERT_EQ(dst.getInst(a)->opcode, big.getInst(a)->opcode) << a;
        ASSERT_EQ(dst.getInst(a)->op1, big.getInst(a)->op1) << a;
        ASSERT_EQ(dst.getInst(a)->op2, big.getInst(a)->op2) << a;
    }
    ASSERT_EQ(dst.getConstantsSize(), big.getConstantsSize());
    for (int c = 0; c < big.getConstantsSize(); ++c)
        ASSERT_EQ(zqval_eq(dst.getConstPtr(c), big.getConstPtr(c)), 1) << c;
    std::string plain;
    // toBytes gives the object as one string, and the file written in pieces must equal it.
    ASSERT_EQ(ZQX_Disk(&big).toBytes(plain), ar_NONE);
    const std::vector<unsigned char> written = bytes();
    EXPECT_EQ(std::string(written.begin(), written.end()), plain);
}

TEST_F(ObjectFile, ReadFailureTable) {
    ZQX_Disk disk(&src);
    ASSERT_EQ(disk.writeTo(path.c_str(), 0), ar_NONE);
    const std::vector<unsigned char> good = bytes();
    // h is the offset where the trailing header starts.
    const std::size_t h = good.size() - 43;
    // Copies the good file with patch written over it at offset at.
    auto with = [&](std::size_t at, std::vector<unsigned char> patch) {
        std::vector<unsigned char> b = good;
        std::copy(patch.begin(), patch.end(), b.begin() + at);
        return b;
    };
    const std::size_t consts = 7 * 9;  // first constant: the number
    // Offset of the NUL that ends the first constant's text: past its tag and its length field,
    // plus the length, minus one.
    const std::size_t num_nul = consts + 5 + zqxfmt_2_long(good.data() + consts + 1, 4) - 1;
    // Each case is a whole file's bytes and the abort_reason reading it must give. The last four
    // cases patch code: op1 of the jump at address 6, op1 of the LD_CONST at address 1 set to 9
    // with only seven constants, the low byte of the POP's op2 so that it pops 5 of the 4 values
    // pushed, and the opcode at address 0, which removes the ENTER.
    struct Case {
        const char* name;
        std::vector<unsigned char> file;
        abort_reason code;
    } const cases[] = {
        {"text file", std::vector<unsigned char>(100, 'a'), ar_NOT_ZQX},
        {"shorter than a header", std::vector<unsigned char>(good.end() - 42, good.end()),
         ar_NOT_ZQX},
        {"empty", {}, ar_NOT_ZQX},
        {"old version", with(h + 16, {'0', '.', '7', '.', '0'}), ar_BAD_VERSION},
        {"no instructions", with(h + 27, {0, 0, 0, 0}), ar_NOT_ZQX},
        {"no constants", with(h + 31, {0, 0, 0, 0}), ar_NOT_ZQX},
        {"huge instruction count", with(h + 27, {0x7F, 0xFF, 0xFF, 0xFF}), ar_NOT_ZQX},
        {"huge constant count", with(h + 31, {0x7F, 0xFF, 0xFF, 0xFF}), ar_NOT_ZQX},
        {"negative count", with(h + 27, {0x80, 0, 0, 7}), ar_NOT_ZQX},
        {"total beyond the file", with(h + 35, {0, 0, 0x7F, 0}), ar_NOT_ZQX},
        {"op1 field of 5 bytes", with(h + 40, {5}), ar_NOT_ZQX},
        {"opcode field of 0 bytes", with(h + 39, {0}), ar_NOT_ZQX},
        {"truncated code", std::vector<unsigned char>(good.begin() + 20, good.end()), ar_NOT_ZQX},
        {"constant length past header", with(consts + 1, {0, 0, 0x10, 0}), ar_NOT_ZQX},
        {"constant length negative", with(consts + 1, {0x80, 0, 0, 5}), ar_NOT_ZQX},
        {"number without NUL", with(num_nul, {'9'}), ar_NOT_ZQX},
        {"unknown tag", with(consts, {7}), ar_UNKNOWN_TYPE},
        {"jump outside the code", with(6 * 9 + 1, {0x7F, 0, 0, 0}), ar_NOT_ZQX},
        {"constant index outside the pool", with(9 + 1, {0, 0, 0, 9}), ar_NOT_ZQX},
        {"pop below the frame", with(5 * 9 + 8, {5}), ar_NOT_ZQX},
        {"no frame", with(0, {i_LD_NUM}), ar_NOT_ZQX},
    };
    for (const Case& c : cases) {
        put_bytes(c.file);
        ZQExec dst(0);
        EXPECT_EQ(load(dst), c.code) << c.name;
    }
    // Once the file is gone, reading fails with ar_READ_FILE rather than a format code.
    std::remove(path.c_str());
    ZQExec dst(0);
    EXPECT_EQ(load(dst), ar_READ_FILE);
}

TEST_F(ObjectFile, StackSmallerThanThePool) {
    for (int i = 0; i < 600; ++i) {
        ZQVal v = num_cell(i);
        src.addConst(&v);
    }
    // The pool of 600 constants needs more stack than the 500 cells of small, so loading stops
    // with ar_STACK_OVERFLOW.
    ZQExec big(0);
    big.createStack(1000);
    for (int i = 0; i < 600; ++i) {
        ZQVal v = num_cell(i);
        big.addConst(&v);
    }
    big.createCodeSeg(1);
    big.emit(i_HALT);
    ASSERT_EQ(ZQX_Disk(&big).writeTo(path.c_str(), 0), ar_NONE);
    ZQExec small(0);
    small.createStack(500);
    EXPECT_EQ(load(small), ar_STACK_OVERFLOW);
}

// Every single corrupted byte and every truncation of a valid file gives a code or a
// loadable program, never a crash (the sanitizer build watches the reads); what loads runs
// for a bounded number of instructions, without crashing either.
TEST_F(ObjectFile, HostileBytesNeverCrash) {
    ASSERT_EQ(ZQX_Disk(&src).writeTo(path.c_str(), 0), ar_NONE);
    const std::vector<unsigned char> good = bytes();
    int ran = 0;
    // Each byte is flipped in its low bit, its high bit and all its bits, and each mutant loads
    // into a fresh executor.
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (unsigned char x : {0x01, 0x80, 0xFF}) {
            std::vector<unsigned char> b = good;
            b[at] ^= x;
            put_bytes(b);
            ZQExec dst(0);
            if (load(dst) == ar_NONE) ran += run_bounded(dst);
        }
    }
    // At least one mutant must load and run, so run_bounded is exercised.
    EXPECT_GT(ran, 0) << "some mutants load and run";
    // Dropping the first n bytes, for n above 0, and keeping only the first n bytes, including
    // none at all, must each fail to load.
    for (std::size_t n = 0; n < good.size(); ++n) {
        put_bytes(std::vector<unsigned char>(good.begin() + n, good.end()));
        ZQExec dst(0);
        const abort_reason r = load(dst);
        if (n > 0) {
            EXPECT_NE(r, ar_NONE) << n;
        }
        put_bytes(std::vector<unsigned char>(good.begin(), good.begin() + n));
        EXPECT_NE(load(dst), ar_NONE) << n;
    }
}

}  // namespace
