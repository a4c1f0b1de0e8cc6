// Compares what a program wrote with what its case expects.
#pragma once

#include <optional>
#include <string>

#include "exercise/exercise.h"

// The first line that differs, from 1; a side that has no such line holds nullopt.
struct OutputDifference {
    int line = 0;
    std::optional<std::string> expected;
    std::optional<std::string> obtained;
};

// nullopt when the outputs agree under the mode.
std::optional<OutputDifference> compare_output(const std::string& expected,
                                               const std::string& obtained, CompareMode mode);
