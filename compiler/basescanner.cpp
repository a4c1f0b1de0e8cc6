#include "compiler/basescanner.h"

#include <cstring>

void BaseScanner::set(std::string_view text) {
    lineBuf.resize(text.size() + 1);
    lineBuf[0] = ' ';
    std::memcpy(lineBuf.data() + 1, text.data(), text.size());
    restart();
}

void BaseScanner::restart() {
    position = 0;
    tokenPos = 0;
    length = static_cast<unsigned>(lineBuf.size() - 1);
}
