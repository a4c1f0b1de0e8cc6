// The object-file reader on arbitrary bytes: every file gives an abort code or a program that
// the load-time check has proved, which then runs for a bounded number of instructions.
#include <cstdint>
#include <string>

#include "lang/zqx_disk.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = bytes_as_file(data, size);
    if (path.empty()) return 0;
    FuzzChannels channels;  // outlive the machine, which flushes them when it stops
    ZQExec exec(0);
    exec.createStack(9000);
    if (ZQX_Disk(&exec).readFrom(path.c_str(), 1) != ar_NONE) return 0;
    run_bounded(exec, channels);
    return 0;
}
