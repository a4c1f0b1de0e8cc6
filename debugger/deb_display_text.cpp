/*
 * Puts a text on one line within a byte limit: escape_controls escapes and cuts, and display_text
 * adds the cut mark.
 */
#include "debugger/deb_display_text.h"

namespace {

constexpr std::string_view kCutMark = "...";

}  // namespace

std::string escape_controls(std::string_view text, size_t max_bytes) {
    std::string out;
    for (const char c : text) {
        const char escape = c == '\t' ? 't' : c == '\r' ? 'r' : c == '\n' ? 'n' : 0;
        // The loop stops at the first character that does not fit. Example: max_bytes 3 and "ab\n"
        // give "ab", since the escape would need 4 bytes.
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

std::string display_text(std::string_view text, bool cut, size_t max_bytes) {
    std::string whole = escape_controls(text);
    // The text is escaped in full first to learn whether it fits.
    if (!cut && whole.size() <= max_bytes) return whole;
    // Too small for the mark: nothing rather than a cut text that looks whole.
    if (max_bytes < kCutMark.size()) return "";
    // Example: max_bytes 5 and "abcdefg" give "ab" plus the mark, "ab...".
    return escape_controls(text, max_bytes - kCutMark.size()) += kCutMark;
}
