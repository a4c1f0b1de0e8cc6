/*
 * Converts a source text to Latin-1 in place with the helpers of text_encoding. When a character
 * is out of range, it reports that character's line, column, code point and UTF-8 line instead.
 * Text that is not valid UTF-8 is left as it is, as Latin-1.
 */
#include "util/source_encoding.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "util/text_encoding.h"

bool text_to_latin1(std::string* text, EncodingProblem* problem) {
    std::string_view view = *text;
    if (view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);
    if (is_ascii(view)) {
        // Removes only the UTF-8 mark, if there is one, whose three bytes the view already
        // skipped.
        text->erase(0, text->size() - view.size());
        return true;
    }
    if (!is_valid_utf8(view)) return true;
    std::string latin1;
    const size_t bad = utf8_to_latin1(view, latin1);
    if (bad == std::string::npos) {
        *text = std::move(latin1);
        return true;
    }
    const std::string_view before = view.substr(0, bad);
    const size_t lineStart = before.rfind('\n') == std::string::npos ? 0 : before.rfind('\n') + 1;
    std::string prefix;
    utf8_to_latin1(before.substr(lineStart), prefix);
    problem->line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    // The line's prefix is converted so the column counts characters, not bytes: a two-byte "é"
    // before the character counts once, giving column 2.
    problem->column = static_cast<int>(prefix.size()) + 1;
    problem->code = utf8_decode(reinterpret_cast<const unsigned char*>(view.data()) + bad,
                                utf8_sequence_length(static_cast<unsigned char>(view[bad])));
    problem->as_written = std::string(view.substr(lineStart, view.find('\n', bad) - lineStart));
    return false;
}

std::string unicode_char_message(long code) {
    char message[128];
    std::snprintf(message, sizeof message,
                  "El car\xe1"
                  "cter Unicode U+%04lX no existe en Latin-1 y no puede usarse en ZQ",
                  code);
    return message;
}
