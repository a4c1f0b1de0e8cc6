// What a grader reports of the programs it checked: a line per case and a summary for the
// terminal, a grade sheet (CSV) and a JUnit XML report for CI systems.
#pragma once

#include <string>
#include <vector>

#include "exercise/case_result.h"
#include "exercise/exercise.h"

struct ProgramGrade {
    std::string program;              // as named on the command line
    std::vector<CaseResult> results;  // one per case of the exercise, in its order
};

int correct_cases(const ProgramGrade& g);

// "PROGRAM: CASE: WORD", with the detail after it for a case that is not hidden, then
// "PROGRAM: N de M casos correctos"; each line ends in a line break (Latin-1).
std::string grade_lines(const Exercise& ex, const ProgramGrade& g);

// "programa,correctos,casos," then one column per case named after it; one row per program
// with the result words (UTF-8).
std::string grades_csv(const Exercise& ex, const std::vector<ProgramGrade>& grades);

// One test suite per program, one test case per case, a failure with the word and the detail
// (UTF-8).
std::string grades_junit(const Exercise& ex, const std::vector<ProgramGrade>& grades);
