/*
 * Keeps error texts as optional strings, where a null text clears the field, and formats the
 * heading line of compile errors.
 */
#include "compiler/zqerrorinfo.h"

void ZQErrorInfo::replace_str(std::optional<std::string>& field, const char* text) {
    if (text) {
        field = text;
    } else {
        field.reset();
    }
}

void ZQErrorInfo::setMessage(const char* text, const char* suffix) {
    replace_str(message, text);
    // A suffix is dropped when the message is null.
    if (message && suffix) *message += suffix;
}

std::string compile_error_heading(const std::string& file, int line, int col,
                                  const std::string& message) {
    return file + ":" + std::to_string(line) + ":" + std::to_string(col) + ": error: " + message;
}
