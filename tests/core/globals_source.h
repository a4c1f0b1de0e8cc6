// A source whose globals fill the stack to a chosen depth, for runs near the stack's end.
#pragma once

#include <algorithm>
#include <string>

// count numeric globals, declared twenty to a line, then body; the body's first line is line
// (count + 19) / 20 + 1.
inline std::string with_globals(int count, const std::string& body) {
    std::string source;
    for (int g = 0; g < count; g += 20) {
        source += "var g" + std::to_string(g);
        for (int k = g + 1; k < std::min(g + 20, count); ++k) source += ", g" + std::to_string(k);
        source += " : numerico\n";
    }
    return source + body;
}
