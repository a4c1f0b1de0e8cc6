/*
 * Runs a compiled program through the line-pause runner so tests can stop it at a chosen line,
 * then read its stack and printed output. The constructor compiles the source, prepares the
 * machine and sends its standard output to a fresh temporary file, setting ready only when all of
 * that succeeds. pause_at and finish both depend on ready and on the rounding guard they install.
 * stack_snapshot and output read the machine without running it.
 */
#include "tests/debugger/paused_program.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "debugger/deb_line_pause.h"
#include "lang/fpu.h"

PausedProgram::PausedProgram(const std::string& source) : c(source) {
    // mkstemp turns the XXXXXX into a unique name and creates the file; only the path is kept, so
    // the descriptor is closed at once.
    char path[] = "/tmp/zqdebXXXXXX";
    const int fd = mkstemp(path);
    if (fd >= 0) close(fd);
    out_path = path;
    // On a compile error or a failed init, ready stays false, so compiled() reports false and
    // pause_at refuses.
    if (c.error() || !c.exec.initExec(nullptr, 0)) return;
    ready = c.exec.set_stdout(out_path.c_str(), "w") != 0;
}

PausedProgram::~PausedProgram() {
    c.exec.stop();
    std::remove(out_path.c_str());
}

bool PausedProgram::pause_at(int line, int occurrence) {
    if (!ready) return false;
    // The program computes with its own rounding; the evaluation runs with the caller's.
    const FpuRounding up(FPU_RC_UP);
    // The count is kept per line across calls: pause_at(9, 1) then pause_at(9, 2) runs on to just
    // one more pause, while asking for another line starts its count again at zero.
    if (line != seen_line) {
        seen_line = line;
        seen = 0;
    }
    while (seen < occurrence) {
        if (run_to_line_pause(&c.exec, {line}) != st_PAUSED) return false;
        ++seen;
    }
    return true;
}

bool PausedProgram::finish() {
    const FpuRounding up(FPU_RC_UP);
    while (run_to_line_pause(&c.exec, {}) == st_PAUSED) {
    }
    // The state is read before stop(), which could change it; success needs a normal stop with no
    // abort reason.
    const bool ok = c.exec.getState() == st_STOPPED && c.exec.getAbortReason() == ar_NONE;
    c.exec.stop();
    return ok;
}

std::string PausedProgram::stack_snapshot() const {
    std::string text;
    const ZQVal* top = c.exec.getTopPtr();
    // A null top means there is no stack; v <= top includes the top cell itself.
    for (const ZQVal* v = c.exec.getInternalStackPtr(); top && v <= top; ++v) {
        text += std::to_string(v->tipo) + ":";
        switch (v->tipo) {
            case s_NUM:
                text += num2str_def_format(num_of(v));
                break;
            case s_BOOL:
                text += std::to_string(v->b);
                break;
            case s_STR:
                text += v->str;
                break;
            default:
                // Other kinds are written as their pointer, so a snapshot shows whether the same
                // structure is still referenced, not its contents.
                text += std::to_string(reinterpret_cast<uintptr_t>(v->ptr));
                break;
        }
        text += ' ';
    }
    return text;
}

std::string PausedProgram::output() const {
    // Flushing first makes output the program still holds in its buffer reach the file before it
    // is read.
    c.exec.get_cur_stdout()->flush();
    return read_file(out_path);
}
