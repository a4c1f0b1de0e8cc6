// Bounded fuzzing of the compiler: random bytes, token soup and mutations of the sample
// programs, a fixed number of each, from a fixed seed. Every input must end in an error or
// in code whose jumps and calls all land inside the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "lang/code_check.h"
#include "tests/compiler/test_support.h"

namespace {

namespace fs = std::filesystem;

// Each test checks this many inputs. check compiles each input twice, so each test runs 4000
// compilations.
constexpr int kIterations = 2000;

// Keywords, names, literals, punctuation, comment markers, non-ASCII and control bytes, and an
// empty C string that tokenSoup turns into a NUL byte. Newline is listed three times and "*"
// twice, so pick draws them more often.
const char* const kTokens[] = {"programa", "var",
                               "const",    "tipos",
                               "libext",   "inicio",
                               "fin",      "sub",
                               "retorna",  "ref",
                               "si",       "sino",
                               "sino si",  "eval",
                               "caso",     "mientras",
                               "repetir",  "hasta",
                               "desde",    "paso",
                               "salir",    "registro",
                               "vector",   "matriz",
                               "numerico", "cadena",
                               "logico",   "x",
                               "y",        "v",
                               "f",        "leer",
                               "imprimir", "dim",
                               "alen",     "min",
                               "ifval",    "intercambiar",
                               "substr",   "inc",
                               "1",        "2.5",
                               "\"s\"",    "'t'",
                               "TRUE",     "(",
                               ")",        "[",
                               "]",        "{",
                               "}",        ",",
                               ";",        ":",
                               "=",        "==",
                               "<>",       "<",
                               ">=",       "+",
                               "-",        "*",
                               "/",        "%",
                               "^",        "&&",
                               "||",       "and",
                               "not",      "!",
                               ".",        "...",
                               "*",        "\n",
                               "\n",       "\n",
                               "/*",       "*/",
                               "//",       "\"",
                               "#",        "\x01",
                               "\xF1",     "\xC8",
                               "\0"};

// The same seed yields the same inputs on every run, so a failing input comes back on the next
// run.
class Fuzzer {
  public:
    explicit Fuzzer(unsigned seed) : rng(seed) {}

    // Uniform over 0..n-1. n must be at least 1, and mutate guards the string's size with its
    // non-empty check.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    std::string randomBytes() {
        std::string s(static_cast<size_t>(pick(400)), ' ');
        // On average one byte in four is any of the 256 values, and the rest are printable ASCII
        // from 32 to 126. The length, 0 to 399, may be zero.
        for (char& c : s) c = static_cast<char>(pick(4) == 0 ? pick(256) : 32 + pick(95));
        return s;
    }

    std::string tokenSoup() {
        std::string s;
        for (int n = pick(200); n > 0; --n) {
            const char* t = kTokens[pick(sizeof kTokens / sizeof kTokens[0])];
            // For the "\0" entry t[0] is 0 and std::string(t) would be empty, so one real NUL byte
            // is added instead.
            s += t[0] ? std::string(t) : std::string(1, '\0');
            // One token in three is joined to the next with no space, which gives runs such as
            // "si(" or "==<".
            s += pick(3) == 0 ? "" : " ";
        }
        return s;
    }

    std::string mutate(std::string s) {
        // One to four edits, stopping early once the text is empty. at is below the size, and
        // erase and substr cut len short at the end.
        for (int n = 1 + pick(4); n > 0 && !s.empty(); --n) {
            const size_t at = static_cast<size_t>(pick(static_cast<int>(s.size())));
            const size_t len = static_cast<size_t>(pick(20));
            // The cases are: delete a stretch, duplicate a stretch in place, insert a token
            // between spaces, or truncate at at.
            switch (pick(4)) {
                case 0:
                    s.erase(at, len);
                    break;
                case 1:
                    s.insert(at, s.substr(at, len));
                    break;
                case 2:
                    s.insert(at, std::string(" ") +
                                     kTokens[pick(sizeof kTokens / sizeof kTokens[0])] + " ");
                    break;
                default:
                    s.resize(at);
                    break;
            }
        }
        return s;
    }

  private:
    std::mt19937 rng;
};

// Every .zq file in the two directories under source_dir is read whole, each to one entry.
std::vector<std::string> corpus() {
    std::vector<std::string> out;
    for (const char* dir : {"tests/programs", "examples"}) {
        for (const auto& e : fs::directory_iterator(source_dir() + "/" + dir)) {
            if (e.path().extension() == ".zq") out.push_back(read_file(e.path().string()));
        }
    }
    return out;
}

// Compiles in both modes; a clean compile must leave well-formed code that the object-file
// reader's check accepts.
void check(const std::string& source) {
    // Compiles with 1 and with 50 as the error limit, so both paths are checked: stopping at the
    // first error and going on past it.
    for (int maxErrors : {1, 50}) {
        Compilation c(source, maxErrors);
        // A failed compile must leave at least one recorded error, and the first error must have a
        // message.
        if (c.error()) {
            ASSERT_FALSE(c.parser->errors().empty());
            ASSERT_NE(c.firstError().getMessage(), nullptr);
            continue;
        }
        const int n = c.exec.nextAddr();
        ASSERT_GT(n, 0);
        for (int i = 0; i < n; ++i) {
            const INST& in = *c.exec.getInst(i);
            // Jumps are relative. i + op1 must lie from 0 to n, where n is one past the last
            // instruction. For example, a jump at 5 with op1 -5 lands on 0.
            if (in.opcode == i_JMP || in.opcode == i_JMPF || in.opcode == i_JMPT) {
                ASSERT_GE(i + in.op1, 0) << source;
                ASSERT_LE(i + in.op1, n) << source;
            }
            // Calls are absolute. op1 must be an instruction inside the code, and that instruction
            // must be an ENTER.
            if (in.opcode == i_CALL) {
                ASSERT_GE(in.op1, 0) << source;
                ASSERT_LT(in.op1, n) << source;
                ASSERT_EQ(c.exec.getInst(in.op1)->opcode, i_ENTER) << source;
            }
        }
        // The code must also pass check_code with the constant count and stack size. On failure
        // the source and the compiled code are printed.
        ASSERT_EQ(
            check_code(c.exec.getInst(0), n, c.exec.getConstantsSize(), c.exec.getStackSize()),
            ar_NONE)
            << source << "\n"
            << c.code();
    }
}

// Each test uses its own seed, so the three tests draw different streams.
TEST(Fuzz, RandomBytesNeverCrashTheCompiler) {
    Fuzzer f(1);
    for (int i = 0; i < kIterations; ++i) check(f.randomBytes());
}

TEST(Fuzz, TokenSoupNeverCrashesTheCompiler) {
    Fuzzer f(2);
    for (int i = 0; i < kIterations; ++i) check(f.tokenSoup());
}

TEST(Fuzz, MutatedProgramsCompileOrFailCleanly) {
    Fuzzer f(3);
    const std::vector<std::string> programs = corpus();
    // An empty corpus would make pick(0) invalid, so the test stops here first.
    ASSERT_FALSE(programs.empty());
    for (int i = 0; i < kIterations; ++i) {
        // mutate takes its string by value, so the corpus entries stay unchanged between
        // iterations.
        check(f.mutate(programs[static_cast<size_t>(f.pick(static_cast<int>(programs.size())))]));
    }
}

}  // namespace
