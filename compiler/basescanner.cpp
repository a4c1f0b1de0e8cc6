#include "compiler/basescanner.h"

void BaseScanner::set(std::string_view text) {
    copy.assign(text);
    show(copy);
}

void BaseScanner::show(std::string_view text) {
    line = text;
    restart();
}

void BaseScanner::restart() {
    position = 0;
    tokenPos = 0;
    length = static_cast<unsigned>(line.size());
}

const char* BaseScanner::curString() const {
    terminated.assign(line);
    return terminated.c_str();
}
