// zq's trace: the program runs as zq runs it, pausing at line markers as the environment's
// debugger does at a breakpoint; at each pause the watched expressions are evaluated as the
// watch panel evaluates them and one row of their texts goes to the trace file.
#pragma once

#include <cstdio>
#include <set>
#include <string>
#include <vector>

class TableMgr;
class ZQCode;
class ZQExec;

struct TraceOptions {
    std::string file;                  // empty: no trace
    std::set<int> lines;               // the lines to pause at; empty: every line
    std::vector<std::string> watches;  // the expressions in Latin-1, as given
};

class TraceRun {
  public:
    explicit TraceRun(const TraceOptions& options) : options(options) {}
    TraceRun(const TraceRun&) = delete;
    TraceRun& operator=(const TraceRun&) = delete;
    ~TraceRun();

    // The break lines where the compiled code cannot pause: no statement starts there.
    std::vector<int> lines_without_code(const ZQCode& code) const;
    // Creates the file with its first row; false with the reason in *error.
    bool open(std::string* error);
    // Runs the initialised machine to its end; 1 when it ended without an abort, which is
    // reported as zq reports it after a last row with its line and message. A row that
    // cannot be written stops the program: 0, with the reason in *error.
    int run(ZQExec* exec, TableMgr* table, std::string* error);

  private:
    bool write_row(const std::string& row, std::string* error);

    TraceOptions options;
    FILE* out = nullptr;
};
