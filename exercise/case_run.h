// One case of an exercise run on a compiled program, inside the sandbox: its input from
// memory, its output captured up to a bound, its arguments, a fresh folder of its own for the
// files it redirects to (removed afterwards), random from the same seed, and the step and
// time limits. The machine may be run again for the next case.
#pragma once

#include <atomic>

#include "exercise/case_result.h"
#include "exercise/exercise.h"

class ZQExec;

// The seed random() starts from in every case.
constexpr unsigned kCaseSeed = 20260101;

// Runs the case on a machine that holds the compiled program. A cancel flag, when given and
// set from another thread, ends the run within a few thousand instructions: *cancelled then
// tells, and the result means nothing.
CaseResult run_case(ZQExec& exec, const ExerciseCase& c, const CheckLimits& limits,
                    const std::atomic<bool>* cancel = nullptr, bool* cancelled = nullptr);

// The most a case may write: 1 MiB, and no more than 100 times what it expects (never less
// than a few screens, so that a wrong output still reads as incorrecto).
std::size_t output_bound(const std::string& expected);
