// libFuzzer entry point for the program-argument scanner: any bytes, split and freed again.
// Every argument must be a piece of the input with quotes removed, never longer than it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "exec/argv.h"

// Checked in every build type: a fuzz run is often an optimised one.
#define FUZZ_CHECK(c) \
    if (!(c)) __builtin_trap()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    char** vector = nullptr;
    const int count = build_argv(text.c_str(), &vector);
    FUZZ_CHECK(count >= -2);
    FUZZ_CHECK((count > 0) == (vector != nullptr));
    size_t total = 0;
    for (int i = 0; i < count; ++i) {
        FUZZ_CHECK(vector[i]);
        total += std::strlen(vector[i]);
    }
    FUZZ_CHECK(total <= text.size());
    delete_argv(count, vector);
    return 0;
}
