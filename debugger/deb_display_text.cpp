#include "debugger/deb_display_text.h"

std::string escape_controls(std::string_view text, size_t max_source, size_t max_bytes) {
    std::string out;
    for (size_t i = 0; i < text.size() && i < max_source; ++i) {
        const char c = text[i];
        const char escape = c == '\t' ? 't' : c == '\r' ? 'r' : c == '\n' ? 'n' : 0;
        if (out.size() + (escape ? 2 : 1) > max_bytes) break;
        if (escape) {
            out += '\\';
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}
