#include "compiler/zqparser_text.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

ZQParser_Text::ZQParser_Text(std::string source, ZQCode* code, TableMgr* table, char debug,
                             int maxErrors)
    : ZQParser(code, table, debug),
      source(std::move(source)),
      nextNul(this->source.find('\0')),
      maxErrors(maxErrors) {}

// Lines are cut out of the source as they are asked for; a final line end starts no line.
int ZQParser_Text::getNextLine(char* buffer, int maxLen) {
    if (nextLine >= source.size() || maxLen < 2) return 0;
    const size_t start = nextLine;
    const std::string_view rest = std::string_view(source).substr(start);
    const std::string_view line = rest.substr(0, rest.find('\n'));
    nextLine += line.size() + 1;
    ++lineIndex;
    size_t kept = std::min(line.size(), static_cast<size_t>(maxLen) - 2);
    // A NUL byte would silently end the line; it is reported like any meaningless byte.
    const size_t nul = nextNul - start;
    if (nextNul < nextLine) nextNul = source.find('\0', nextLine);
    if (nul < kept) {
        kept = nul;
        const std::string shown(line.substr(0, nul));
        raiseError(lineIndex, static_cast<int>(nul) + 1, "lex", shown.c_str(),
                   "El car\xe1"
                   "cter ASCII %d (no imprimible) no tiene significado en ZQ",
                   0);
    }
    std::memcpy(buffer, line.data(), kept);
    buffer[kept] = '\n';
    buffer[kept + 1] = '\0';
    return 1;
}

bool ZQParser_Text::heldLine(std::string_view* line) {
    if (nextLine >= source.size()) return false;
    const char* start = source.data() + nextLine;
    // A line end past the last column, or none (the last line may lack it), is for
    // getNextLine, which reports the one and supplies the other.
    const auto* end = static_cast<const char*>(
        std::memchr(start, '\n', std::min(source.size() - nextLine, kMaxSourceLine + 1)));
    if (!end || nextNul < static_cast<size_t>(end - source.data())) return false;
    *line = std::string_view(start, static_cast<size_t>(end - start) + 1);
    nextLine += line->size();
    ++lineIndex;
    return true;
}

std::string_view ZQParser_Text::heldAhead() {
    if (nextLine >= source.size()) return {};
    return std::string_view(source).substr(nextLine, std::min(nextNul, source.size()) - nextLine);
}

void ZQParser_Text::passHeld(int lines, size_t bytes) {
    nextLine += bytes;
    lineIndex += lines;
}

int ZQParser_Text::showError(ZQErrorInfo* e) {
    reported.push_back(*e);
    return static_cast<int>(reported.size()) < maxErrors;
}

int ZQParser_Text::reopenSource() {
    nextLine = 0;
    nextNul = source.find('\0');
    lineIndex = 0;
    return 1;
}
