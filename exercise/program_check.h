// A program checked against an exercise: compiled once as zq compiles it, then every case
// run in turn (run_case) under the exercise's limits.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "exercise/case_result.h"
#include "exercise/exercise.h"

// Told each case's result as soon as it is known, in the order of the cases.
using CaseDone = std::function<void(std::size_t index, const CaseResult& result)>;

// name: the program's file as reports name it; source: its bytes as read (Latin-1 or UTF-8).
// A program that does not compile gets no_compila for every case, with its first error as
// zq prints it. False when the cancel flag ended the checking (the cases after it untold).
bool check_program(const std::string& name, std::string source, const Exercise& exercise,
                   const CaseDone& done, const std::atomic<bool>* cancel = nullptr);
