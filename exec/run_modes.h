// Run modes of the execution manager: how far a run or a resumed run goes before it pauses.
#pragma once

constexpr int MODE_RUN = 0;
constexpr int MODE_STEP_OVER = 121;
constexpr int MODE_TRACE_INTO = 122;
constexpr int MODE_RUN_TO_CURSOR = 134;

// Modes that pause at a line of their own choosing (the debugger's modes).
constexpr bool debug_mode(int mode) {
    return mode == MODE_STEP_OVER || mode == MODE_TRACE_INTO || mode == MODE_RUN_TO_CURSOR;
}
