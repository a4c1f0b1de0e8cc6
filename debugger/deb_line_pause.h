#pragma once

#include <set>

class ZQCode;
class ZQExec;

// Runs an initialised machine from its current instruction, in its plain loop, until it runs
// the line marker of one of the lines (of any line when lines is empty) or halts or aborts. At such a marker the machine is left st_PAUSED just after it, as the environment's
// debugger leaves it at a breakpoint, so the next call resumes past it. Returns the state.
// An abort is left to the caller to report.
int run_to_line_pause(ZQExec* exec, const std::set<int>& lines);

// Whether the code has a line marker of line, where a run can pause; a line without a
// statement has none.
bool line_has_code(const ZQCode& code, int line);
