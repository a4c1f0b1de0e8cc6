/*
 * Runs the machine's life cycle: initExec readies the registers and channels for a fresh run, and
 * exec runs the loop from PC, reporting and unwinding a failure. stop pops the stack down to the
 * constants and returns both directions to their default channels. A file-scope pointer names the
 * machine that the floating-point handler aborts. Each direction has a current and a default
 * channel: redirections replace the current one, hosts replace the default, and ownership flags
 * decide which defaults the destructor deletes. A sandbox, when set, confines redirections to the
 * names it maps and stops the run on refusal.
 */
#include "lang/zqexec.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "lang/fpu.h"

namespace {

ZQExec* current_zqexec = nullptr;

}  // namespace

void set_current_zqexec(ZQExec* e) {
    current_zqexec = e;
}
ZQExec* get_current_zqexec() {
    return current_zqexec;
}
int fpu_is_avail() {
    return 1;
}

void fpu_reset() {
    const uint16_t cw = fpu_get_cw();
    // Clears the rounding and exception-mask bits, then sets rounding upward and masks every
    // exception, keeping the other control bits.
    fpu_set_cw(
        static_cast<uint16_t>((cw & ~(FPU_RC_MASK | FPU_EXC_MASKS)) | FPU_RC_UP | FPU_EXC_MASKS));
}

void FPE_handler(int, int) {
    // While a machine is current, a fault only records a math failure in it; with none, the
    // process exits.
    if (current_zqexec) {
        current_zqexec->abort(ar_MATH);
        return;
    }
    std::fflush(stdout);
    std::printf("\nError de punto flotante.\nPrograma cancelado");
    std::fflush(stdout);
    std::exit(1);
}

ZQExec::ZQExec(int code_capacity) : ZQCode(code_capacity) {}

ZQExec::~ZQExec() {
    stop();
    if (current_zqexec == this) current_zqexec = nullptr;
    if (owns_def_stdin) delete def_stdin;
    if (owns_def_stdout) delete def_stdout;
}

int ZQExec::initExec(char** args, int nargs) {
    // A machine that is not stopped is left as it is; the result only says whether no failure is
    // recorded.
    if (getState() != st_STOPPED) return abort_code == ar_NONE;
    argv = args;
    argc = nargs;
    line = 0;
    routine = 0;
    abort_code = ar_NONE;
    abort_note_text.clear();
    console = 0;
    set_current_zqexec(this);
    code_start = code;
    fused_stale = true;
    unstarted = true;
    // With nothing emitted or no stack, the ar_NO_CODE failure stays recorded but the state is set
    // back to stopped.
    if (nextAddr() == 0 || !base) {
        abort(ar_NO_CODE);
        setState(st_STOPPED);
        return 0;
    }
    // Globals start one cell past the constants and the top rests on the last constant, so the
    // stack begins empty: with 10 constants, top is cell 9 and global 0 is cell 11.
    GB = constants_size + 1;
    top = base + constants_size - 1;
    PC = code_start;
    FP = 0;
    create_default_io_channels();
    if (!cur_stdin || !cur_stdout) {
        abort(ar_NO_MEMORY);
        setState(st_STOPPED);
    }
    return abort_code == ar_NONE;
}

int ZQExec::exec(unsigned, unsigned) {
    assert(base != nullptr);
    const int s = getState();
    // Only a stopped, paused or interrupted machine runs; a running or aborted one returns 0.
    if (s != st_STOPPED && s != st_PAUSED && s != st_INTERRUPTED) return 0;
    if (!top || !PC) return 0;
    run_from_pc();
    // Only an abort is reported and unwound here; a pause, an interrupt or a halt leaves the stack
    // as it is for the next call.
    if (getState() == st_ABORTED) {
        reportError();
        stop();
    }
    return abort_code == ar_NONE;
}

void ZQExec::reportError() {
    note_abort();
    if (!cur_stdout) return;
    cur_stdout->flush();
    cur_stdout->imprimir_str("\n\nError de ejecucion");
    if (line != 0) {
        char buf[32];
        std::snprintf(buf, sizeof buf, " (linea=%d)", line);
        cur_stdout->imprimir_str(buf);
    }
    const char* d = get_abort_descrip(abort_code);
    cur_stdout->imprimir_str(": ");
    cur_stdout->imprimir_str(d ? d : "");
    cur_stdout->flush();
}

void ZQExec::initConsole() {
    console = 1;
}

void ZQExec::abort(abort_reason r) {
    abort_code = r;
    setState(st_ABORTED);
}

void ZQExec::stop() {
    if (!base || !top) return;
    ZQVal* const last_const = base + constants_size - 1;
    while (top > last_const) pop();
    top = nullptr;
    retired.release_all();
    if (cur_stdin) cur_stdin->flush();
    if (cur_stdout) cur_stdout->flush();
    set_stdin("");
    set_stdout("", "");
    setState(st_STOPPED);
}

namespace {

// Shared by both directions: a host's channel becomes the default one, and the current one
// when the default was.
template <typename Channel>
void install_default(Channel*& cur, Channel*& def, bool& owns, Channel* channel, bool owned) {
    // Reinstalling the current default must do nothing, or an owned default would be deleted while
    // still installed.
    if (channel == def) return;
    if (cur == def) cur = channel;
    if (owns) delete def;
    def = channel;
    owns = owned;
}

// A new channel of e on the file at path, or null: the file cannot be opened, or there is no
// memory for the channel (abort 11).
template <typename Channel>
Channel* open_channel(ZQExec* e, const char* path, const char* mode) {
    FILE* f = std::fopen(path, mode);
    if (!f) return nullptr;
    Channel* ch = new (std::nothrow) Channel(e);
    if (!ch) {
        std::fclose(f);
        e->abort(ar_NO_MEMORY);
        return nullptr;
    }
    ch->set_fp(f);
    return ch;
}

// Shared by both redirections: replaces the current channel by a new one on path, or
// returns to the default one for an empty path. The default channel is never closed here,
// so it goes on where it was.
template <typename Channel>
int redirect(ZQExec* e, Channel*& cur, Channel* def, const char* path, const char* mode) {
    Channel* next = def;
    // An empty path keeps def as next; a file that fails to open returns 0 before the current
    // channel is touched.
    if (*path && !(next = open_channel<Channel>(e, path, mode))) return 0;
    if (cur != def) delete cur;
    cur = next;
    return 1;
}

}  // namespace

void ZQExec::set_def_stdin(ZQ_DefInput_File* in) {
    install_default(cur_stdin, def_stdin, owns_def_stdin, in, false);
}

void ZQExec::set_def_stdout(ZQ_DefOutput_File* out) {
    install_default(cur_stdout, def_stdout, owns_def_stdout, out, false);
}

int ZQExec::open_def_stdin(const char* path) {
    ZQ_DefInput_File* in = open_channel<ZQ_DefInput_File>(this, path, "r");
    if (in) install_default(cur_stdin, def_stdin, owns_def_stdin, in, true);
    return in != nullptr;
}

int ZQExec::open_def_stdout(const char* path, const char* mode) {
    ZQ_DefOutput_File* out = open_channel<ZQ_DefOutput_File>(this, path, mode);
    if (out) install_default(cur_stdout, def_stdout, owns_def_stdout, out, true);
    return out != nullptr;
}

void ZQExec::create_default_io_channels() {
    if (!def_stdin) {
        def_stdin = new (std::nothrow) ZQ_DefInput_File(this);
        owns_def_stdin = def_stdin != nullptr;
    }
    if (!def_stdout) {
        def_stdout = new (std::nothrow) ZQ_DefOutput_File(this);
        owns_def_stdout = def_stdout != nullptr;
    }
    if (!cur_stdin) cur_stdin = def_stdin;
    if (!cur_stdout) cur_stdout = def_stdout;
}

int ZQExec::set_stdin(const char* path) {
    std::string held;
    path = confined("set_stdin", path, held);
    return path && redirect(this, cur_stdin, def_stdin, path, "r");
}

int ZQExec::set_stdout(const char* path, const char* mode) {
    std::string held;
    path = confined("set_stdout", path, held);
    return path && redirect(this, cur_stdout, def_stdout, path, mode);
}

bool ZQExec::refuses(const std::string& what) {
    if (!sandbox) return false;
    sandbox->refuse(what, line);
    setState(st_STOPPED);
    return true;
}

const char* ZQExec::confined(const char* routine, const char* path, std::string& held) {
    // With no sandbox, or an empty path, the path passes through unchanged; held keeps the mapped
    // string alive for the pointer returned.
    if (!sandbox || !*path) return path;
    held = sandbox->file_path(path);
    if (!held.empty()) return held.c_str();
    refuses(std::string(routine) + "(\"" + path +
            "\"): al comprobar solo se admiten nombres de archivo simples, sin '/' ni '..'");
    return nullptr;
}

void ZQExec::shallowCopy(const ZQExec* other) {
    ZQCode::shallowCopy(other);
    ZQ_RTStack::shallowCopy(other);
    code_start = other->code_start;
    setState(other->getState());
    FP = other->FP;
    line = other->line;
    routine = other->routine;
    abort_code = other->abort_code;
    GB = other->GB;
    PC = other->PC;
    cur_stdin = other->cur_stdin;
    cur_stdout = other->cur_stdout;
    def_stdin = other->def_stdin;
    def_stdout = other->def_stdout;
    // The copy shares the other machine's default channels but never owns them, so its destructor
    // does not delete them.
    owns_def_stdin = false;
    owns_def_stdout = false;
    console = other->console;
    line_pause = other->line_pause;
    every_marker = other->every_marker;
    sandbox = other->sandbox;
    argv = other->argv;
    argc = other->argc;
}
