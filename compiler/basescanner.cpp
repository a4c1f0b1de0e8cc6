/*
 * Copies text given to set, and NUL-terminates the line on request.
 */
#include "compiler/basescanner.h"

void BaseScanner::set(std::string_view text) {
    copy.assign(text);
    show(copy);
}

const char* BaseScanner::curString() const {
    terminated.assign(line);
    return terminated.c_str();
}
