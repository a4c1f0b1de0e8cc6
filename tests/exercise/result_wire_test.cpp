// Results between the checking process and the grader: whole, in pieces, or spoilt.
#include <gtest/gtest.h>

#include "exercise/result_wire.h"

namespace {

TEST(ResultWire, ResultsComeBackWholeAndPiecesWait) {
    CaseResult wrong;
    wrong.verdict = Verdict::incorrecto;
    // The difference has no obtained line, and after decoding that must still read as absent.
    wrong.difference = OutputDifference{3, std::string("5\n"), std::nullopt};
    // The output is not encoded, so it decodes as empty.
    wrong.output = "not sent";
    CaseResult failed;
    failed.verdict = Verdict::error_de_ejecucion;
    failed.line = 12;
    // The explicit length of 14 keeps a NUL byte and the "x" after it, so the message must travel
    // by length rather than as a C string.
    failed.message = std::string("Divisor es 0\0x", 14);
    const std::string bytes = encode_result(7, wrong) + encode_result(0, failed);

    std::size_t index = 99;
    CaseResult r;
    // Any prefix shorter than the first record decodes to 0, meaning wait for more bytes. Any
    // longer prefix yields exactly the first record's size and leaves the second record unread.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        const long used = decode_result(std::string_view(bytes).substr(0, cut), &index, &r);
        const long first = static_cast<long>(encode_result(7, wrong).size());
        EXPECT_EQ(used, cut < static_cast<std::size_t>(first) ? 0 : first) << cut;
    }
    long used = decode_result(bytes, &index, &r);
    ASSERT_GT(used, 0);
    EXPECT_EQ(index, 7u);
    EXPECT_EQ(r.verdict, Verdict::incorrecto);
    ASSERT_TRUE(r.difference);
    EXPECT_EQ(r.difference->line, 3);
    EXPECT_EQ(r.difference->expected, "5\n");
    EXPECT_FALSE(r.difference->obtained);
    EXPECT_EQ(r.output, "");
    // Decoding resumes where the first record ended.
    const long rest = decode_result(std::string_view(bytes).substr(used), &index, &r);
    EXPECT_EQ(used + rest, static_cast<long>(bytes.size()));
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(r.verdict, Verdict::error_de_ejecucion);
    EXPECT_EQ(r.line, 12);
    EXPECT_EQ(r.message, failed.message);
    EXPECT_FALSE(r.difference);
}

TEST(ResultWire, BytesThatAreNotResultsAreRefused) {
    CaseResult ok;
    std::string bad_verdict = encode_result(1, ok);
    // Each copy spoils one byte: the verdict, the last flag, or the message's length. Each must
    // give -1, not the 0 that asks for more bytes.
    bad_verdict[5] = 40;
    std::string bad_flag = encode_result(1, ok);
    bad_flag.back() = 2;
    std::string huge = encode_result(1, ok);
    huge[13] = '\x7f';  // the message's length, far past any message
    std::size_t index;
    CaseResult r;
    for (const std::string& bytes : {std::string("xyz"), bad_verdict, bad_flag, huge})
        EXPECT_EQ(decode_result(bytes, &index, &r), -1);
}

}  // namespace
