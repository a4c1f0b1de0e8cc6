// The program-argument string split into arguments: blanks, both quotes, escapes, malformed
// strings; and the same scanner fed hostile bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "exec/argv.h"

// The fuzz entry point, called directly with each generated input in the last test.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// count is what build_argv must return, with -1 for a refused string; args is compared only when
// count is positive.
struct ArgvCase {
    const char* name;
    std::string text;
    int count;
    std::vector<std::string> args;
};

const ArgvCase CASES[] = {
    {"Empty", "", 0, {}},
    {"OnlyBlanks", "   \t ", 0, {}},
    {"ThreeQuotedKinds", "a \"b c\" 'd'", 3, {"a", "b c", "d"}},
    {"ManyBlanksSeparateOnce", "  uno   dos\tTRES  ", 3, {"uno", "dos", "TRES"}},
    {"QuoteInsideTheOtherKind", "\"it's\" 'say \"hi\"'", 2, {"it's", "say \"hi\""}},
    {"Escapes", "\"a\\tb\" \"c\\\"d\" \"e\\\\\"", 3, {"a\tb", "c\"d", "e\\"}},
    {"EmptyQuotedArgument", "x \"\" y", 3, {"x", "", "y"}},
    {"PlainArgumentKeepsBackslashesAndQuotesInside", "a\\b c=\"d\"", 2, {"a\\b", "c=\"d\""}},
    {"AClosingQuoteEndsItsArgument", "\"a b\"c", 2, {"a b", "c"}},
    {"LineFeedEndsTheString", "uno\ndos", 1, {"uno"}},
    {"Latin1Bytes", "ni\xf1o 'a\xe9'", 2, {"ni\xf1o", "a\xe9"}},
    {"UnclosedDoubleQuote", "a \"b c", -1, {}},
    {"UnclosedSingleQuote", "'abc", -1, {}},
    {"EscapedClosingQuote", "\"abc\\\"", -1, {}},
    {"UnclosedAfterGoodOnes", "a b 'c", -1, {}},
};

class ArgvTest : public ::testing::TestWithParam<ArgvCase> {};

TEST_P(ArgvTest, SplitsAsTheUserTypedIt) {
    const ArgvCase& c = GetParam();
    // The pointer starts as a non-null junk value, so the check below shows build_argv itself
    // writes nullptr for an empty or refused string.
    char** vector = reinterpret_cast<char**>(1);
    const int count = build_argv(c.text.c_str(), &vector);
    ASSERT_EQ(count, c.count);
    // Zero or -1 arguments leave nothing to free.
    if (count <= 0) {
        EXPECT_EQ(vector, nullptr);
        return;
    }
    ASSERT_NE(vector, nullptr);
    std::vector<std::string> got(vector, vector + count);
    EXPECT_EQ(got, c.args);
    delete_argv(count, vector);
}

// The name generator makes each row's name part of the test name.
INSTANTIATE_TEST_SUITE_P(Table, ArgvTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain argument is not cut at the scanner's token buffer; the whole 4096-byte string of
// the dialog fits.
TEST(Argv, LongArgumentsArriveWhole) {
    // 4000 bytes plus " y" stays within the 4096 bytes of the dialog's string.
    const std::string big(4000, 'x');
    char** vector = nullptr;
    ASSERT_EQ(build_argv((big + " y").c_str(), &vector), 2);
    EXPECT_EQ(std::string(vector[0]), big);
    EXPECT_EQ(std::string(vector[1]), "y");
    delete_argv(2, vector);
}

TEST(Argv, DeleteIgnoresANullVector) {
    delete_argv(3, nullptr);
}

// Bounded fuzzing from a fixed seed: random bytes and soups of quotes, blanks and escapes.
TEST(ArgvFuzz, HostileBytesAreSplitOrRefusedNeverMisread) {
    std::mt19937 rng(1234);
    // The soup mixes both quotes, the backslash, the three blanks that separate or end arguments,
    // a NUL, a high byte and plain letters.
    const char soup[] = {'"', '\'', '\\', ' ', '\t', '\n', 'a', 'b', '\0', '\xff', 'n'};
    for (int i = 0; i < 20000; ++i) {
        std::string s(rng() % 64, '\0');
        // Odd iterations use fully random bytes and even ones draw from the soup; each string has
        // 0 to 63 bytes.
        for (char& ch : s) ch = (i % 2) ? static_cast<char>(rng()) : soup[rng() % sizeof soup];
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    }
}

}  // namespace
