// Programs with one beginner's mistake each, in tests/notes, run through zq. Beside each
// NAME.zq: NAME.nota, the note the mistake gets (UTF-8, as a UTF-8 terminal shows it), empty
// when it gets none; optionally NAME.in, the standard input.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/compiler/test_support.h"

namespace {

namespace fs = std::filesystem;

std::string file_or_empty(const std::string& path) {
    return fs::exists(path) ? read_file(path) : "";
}

class Notes : public testing::TestWithParam<std::string> {};

// The note is the line after the error's on the standard error, at the error's place: a
// compile error's line and column, a run-time error's line and column 1.
TEST_P(Notes, EachMistakeGetsItsNoteAndNoOther) {
    const std::string& name = GetParam();
    const std::string base = notes_corpus_dir() + "/" + name;
    ASSERT_TRUE(fs::exists(base + ".nota")) << name << " has no expected note";
    std::string expected = read_file(base + ".nota");
    if (!expected.empty() && expected.back() == '\n') expected.pop_back();
    const RunResult r =
        run_zq(name + ".zq", file_or_empty(base + ".in"), "C.UTF-8", notes_corpus_dir());
    ASSERT_TRUE(r.status == 1 || r.status == 2) << name << ": the mistake went unnoticed\n"
                                                << r.err;

    std::vector<std::string> notes;
    std::string where;
    const std::regex noteLine("^(" + name + R"(\.zq:\d+:\d+): nota: (.*)$)");
    std::smatch m;
    size_t start = 0;
    for (size_t end; (end = r.err.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = r.err.substr(start, end - start);
        if (std::regex_match(line, m, noteLine)) {
            where = m[1];
            notes.push_back(m[2]);
        }
    }
    if (expected.empty()) {
        EXPECT_TRUE(notes.empty()) << name << " got a note it should not:\n" << r.err;
        return;
    }
    ASSERT_EQ(notes.size(), 1u) << name << "\n" << r.err;
    EXPECT_EQ(notes[0], expected) << name;
    if (r.status == 2) {
        const std::string first = r.err.substr(0, r.err.find('\n'));
        EXPECT_EQ(first.rfind(where + ": error: ", 0), 0u) << name << "\n" << r.err;
        EXPECT_EQ(r.err.find(": nota: "), first.size() + 1 + where.size()) << name << "\n" << r.err;
    } else {
        std::smatch line;
        ASSERT_TRUE(std::regex_search(r.out, line, std::regex(R"(\(linea=(\d+)\))"))) << r.out;
        EXPECT_EQ(where, name + ".zq:" + line[1].str() + ":1") << name;
    }
}

std::string test_name(const testing::TestParamInfo<std::string>& info) {
    return info.param;
}

INSTANTIATE_TEST_SUITE_P(Corpus, Notes, testing::ValuesIn(notes_corpus()), test_name);

}  // namespace
