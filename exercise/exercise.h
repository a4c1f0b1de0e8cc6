// An exercise that checks itself: a statement for the student and the cases a program must
// pass, each an input, arguments and the output expected. Texts are Latin-1, as programs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class CompareMode {
    flexible,  // trailing blanks of each line and trailing empty lines aside, CRLF as LF
    exact,     // byte for byte
};

struct CheckLimits {
    CompareMode compare = CompareMode::flexible;
    int64_t steps = 100'000'000;  // instructions per case
    int seconds = 10;             // wall time per case
    int memory_mib = 0;           // 0: the runner's own budget
};

struct ExerciseCase {
    std::string name;
    bool hidden = false;  // the student sees only whether it passed
    int line = 0;         // of its marker in the file
    std::string input;
    std::vector<std::string> args;
    std::string expected;
};

struct Exercise {
    std::string title;
    std::string statement;
    std::vector<ExerciseCase> cases;
    CheckLimits limits;
};
