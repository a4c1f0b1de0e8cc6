#pragma once

#include <string>

#include "tests/compiler/test_support.h"

// A compiled program run, as zq runs it, to a pause at a line marker. Its output is kept.
class PausedProgram {
  public:
    explicit PausedProgram(const std::string& source);
    PausedProgram(const PausedProgram&) = delete;
    PausedProgram& operator=(const PausedProgram&) = delete;
    ~PausedProgram();

    bool compiled() const { return ready; }
    // Runs on to the n-th pause at line (counted from the start of the run); false when the
    // program ends or aborts first.
    bool pause_at(int line, int occurrence = 1);
    // Runs on to the end; true when it ended without an abort.
    bool finish();
    // Every cell from the bottom of the stack to its top, as text.
    std::string stack_snapshot() const;
    std::string output() const;

    Compilation c;

  private:
    bool ready = false;
    int seen_line = 0;
    int seen = 0;
    std::string out_path;
};
