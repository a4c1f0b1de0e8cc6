/*
 * Reads a file whole in 64 KiB chunks, appending to bytes. A failed open, or a read error found by
 * ferror, gives a message with the path and the system's reason.
 */
#include "exercise/file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool read_file_bytes(const std::string& path, std::string* bytes, std::string* error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f) {
        char chunk[1 << 16];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes->append(chunk, n);
    }
    if (!f || std::ferror(f)) {
        *error = "no se puede leer `" + path + "': " + std::strerror(errno);
        if (f) std::fclose(f);
        return false;
    }
    std::fclose(f);
    return true;
}
