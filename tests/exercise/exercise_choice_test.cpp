// The exercise chosen for a program, kept in its folder from one session to the next.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "exercise/exercise_choice.h"

namespace {

// The CR of a CRLF line is dropped. Lines are dropped when they have an empty name, no '=', or an
// empty exercise. Only the first '=' splits a line, so "c.zq=x=y" gives "x=y". A last line without
// a newline is still read.
TEST(ExerciseChoice, LinesThatAreNotChoicesArePassedOver) {
    const ExerciseChoices read = parse_exercise_choices(
        "a.zq=a.zqt\r\n=x.zqt\nsin igual\nb.zq=\n\nb.zq=../t/b.zqt\nc.zq=x=y");
    EXPECT_EQ(read, (ExerciseChoices{{"a.zq", "a.zqt"}, {"b.zq", "../t/b.zqt"}, {"c.zq", "x=y"}}));
    EXPECT_EQ(parse_exercise_choices(format_exercise_choices(read)), read);
}

TEST(ExerciseChoice, KeptInTheProgramsFolderInsideOrOutsideIt) {
    char temp[] = "/tmp/zqchoiceXXXXXX";
    ASSERT_NE(mkdtemp(temp), nullptr);
    const std::string dir = temp;
    const std::string program = dir + "/curso/suma.zq";
    ASSERT_EQ(std::system(("mkdir -p " + dir + "/curso/ej " + dir + "/otros").c_str()), 0);
    // There is no choices file yet, so nothing is chosen.
    EXPECT_EQ(chosen_exercise_of(program), "");
    const struct {
        std::string chosen;
        const char* line;  // as the folder's file keeps it
    } cases[] = {
        {dir + "/curso/ej/suma.zqt", "suma.zq=ej/suma.zqt\n"},
        {dir + "/curso/ej/../suma2.zqt", "suma.zq=suma2.zqt\n"},
        {dir + "/otros/suma.zqt", nullptr},
    };
    // The folder's file holds one line for suma.zq, and each keep replaces it. A path inside the
    // folder is written relative to it, ".." is resolved, and a path outside is written absolute.
    // chosen_exercise_of turns the stored value back into an absolute path.
    for (const auto& c : cases) {
        ASSERT_TRUE(keep_chosen_exercise(program, c.chosen)) << c.chosen;
        std::ifstream in(dir + "/curso/" + EXERCISE_CHOICES_FILE);
        const std::string kept((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(kept, c.line ? c.line : "suma.zq=" + c.chosen + "\n");
        // The expected read-back is normalised: curso/ej/../suma2.zqt becomes curso/suma2.zqt.
        const std::string normal =
            c.chosen.find("/../") != std::string::npos ? dir + "/curso/suma2.zqt" : c.chosen;
        EXPECT_EQ(chosen_exercise_of(program), normal);
    }
    // Another program of the folder keeps its own.
    ASSERT_TRUE(keep_chosen_exercise(dir + "/curso/resta.zq", dir + "/curso/ej/resta.zqt"));
    // After the loop, suma.zq still holds the last choice, the one outside the folder.
    EXPECT_EQ(chosen_exercise_of(program), dir + "/otros/suma.zqt");
    EXPECT_EQ(chosen_exercise_of(dir + "/curso/resta.zq"), dir + "/curso/ej/resta.zqt");
    // A folder that cannot be written keeps nothing.
    EXPECT_FALSE(keep_chosen_exercise(dir + "/no/existe/p.zq", dir + "/otros/suma.zqt"));
    std::system(("rm -rf " + dir).c_str());
}

}  // namespace
