/*
 * Splits an argument string into a heap-allocated argv in two passes of one scanner. The first
 * pass counts tokens and rejects malformed input; the second copies each token into its own
 * malloc'd string.
 */
#include "exec/argv.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "exec/tv_param_scanner.h"

int build_argv(const char* text, char*** vector) {
    *vector = nullptr;
    // A null text scans as an empty string and so yields 0 arguments.
    TV_ParamScanner scanner(text ? text : "");
    int count = 0;
    for (int tk = scanner.nextToken(); tk != tk_EOLN; tk = scanner.nextToken()) {
        if (tk == tk_ERROR) return -1;
        ++count;
    }
    if (count == 0) return 0;
    // calloc leaves unfilled slots null, so delete_argv after a failed copy frees only what was
    // allocated, since free of a null pointer does nothing.
    auto** args = static_cast<char**>(std::calloc(static_cast<size_t>(count), sizeof(char*)));
    if (!args) return -2;
    // The second pass reads exactly the count tokens already checked.
    scanner.restart();
    for (int i = 0; i < count; ++i) {
        scanner.nextToken();
        const std::string& arg = scanner.argument();
        args[i] = static_cast<char*>(std::malloc(arg.size() + 1));
        if (!args[i]) {
            delete_argv(count, args);
            return -2;
        }
        std::memcpy(args[i], arg.c_str(), arg.size() + 1);
    }
    *vector = args;
    return count;
}

void delete_argv(int count, char** vector) {
    if (!vector) return;
    for (int i = count - 1; i >= 0; --i) std::free(vector[i]);
    std::free(vector);
}
