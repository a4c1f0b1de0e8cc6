/*
 * Gives fuzz targets a fixed input, an output that is thrown away, a 64 MiB memory budget, raw
 * bytes presented as a file path, and a bounded run. run_bounded runs the machine twice from
 * initExec. The first run goes one instruction at a time, within an instruction bound and a time
 * bound. The second runs through the plain loop for 20 ms. The channels are reopened between the
 * two runs.
 */
#include "tests/fuzz/fuzz_support.h"

#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "lang/memory_budget.h"
#include "tests/core/plain_run.h"

namespace {

constexpr long kMaxInstructions = 200000;
constexpr auto kMaxTime = std::chrono::seconds(2);
constexpr auto kPlainTime = std::chrono::milliseconds(20);
const char kInput[] = "12,hola,SI\n3.5\n\nfin\n";

// The descriptor behind the path that bytes_as_file last returned. It is kept open until the next
// call, so readers can still open the path.
int memory_file = -1;

}  // namespace

FuzzChannels::FuzzChannels() {
    reopen();
}

void FuzzChannels::reopen() {
    // Reads kInput without its terminating NUL. fmemopen takes a non-const buffer, hence the cast,
    // but the "r" mode only reads it.
    in.set_fp(fmemopen(const_cast<char*>(kInput), sizeof kInput - 1, "r"));
    out.set_fp(std::fopen("/dev/null", "w"));
}

void fuzz_init() {
    set_memory_budget(std::size_t{64} << 20);
}

std::string bytes_as_file(const uint8_t* data, std::size_t size) {
    // Closes the previous input's descriptor, so at most one stays open across runs.
    if (memory_file >= 0) close(memory_file);
    memory_file = memfd_create("zqx", 0);
    if (memory_file < 0) return "";
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = write(memory_file, data + done, size - done);
        if (n <= 0) return "";
        done += static_cast<std::size_t>(n);
    }
    // The /proc/self/fd path lets readers that take a file name open the in-memory file.
    return "/proc/self/fd/" + std::to_string(memory_file);
}

void run_bounded(ZQExec& exec, FuzzChannels& channels) {
    channels.in.set_exec(&exec);
    channels.out.set_exec(&exec);
    exec.set_def_stdin(&channels.in);
    exec.set_def_stdout(&channels.out);
    if (!exec.initExec(nullptr, 0)) return;
    fpu_reset();
    exec.setState(st_RUNNING);
    const auto start = std::chrono::steady_clock::now();
    for (long n = 0; n < kMaxInstructions && exec.getState() == st_RUNNING; ++n) {
        // The clock is read every 4096 instructions rather than on each one.
        if (n % 4096 == 0 && std::chrono::steady_clock::now() - start > kMaxTime) break;
        exec.execOneInst();
    }
    // The note of a failure reads the machine as the failure left it (the plain loop's report
    // does so too).
    if (exec.getState() == st_ABORTED) exec.note_abort();
    exec.stop();

    exec.setState(st_STOPPED);
    // The second run reads kInput again from its beginning.
    channels.reopen();
    if (!exec.initExec(nullptr, 0)) return;
    fpu_reset();
    run_plain_for(exec, kPlainTime);
    exec.stop();
}
