// The first pass's skimming: the tokens it need not read are passed over in bulk.
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "compiler/zq_words.h"
#include "compiler/zqscanner.h"

using namespace zq_words;

namespace {

// Reserved words at which skimming stops: `sub' starts what the first pass reads, the words
// kept for future use are errors, and `sino' may join the next word.
constexpr bool stops_skimming(const RsvWord& r) {
    return r.tk == tk_SUB || r.tk == tk_ARCHIVO || r.tk == tk_LIB || r.tk == tk_SINO;
}

// Names at which skimming stops: those words, and `_' alone, which is an error.
inline bool skim_stops_at(std::string_view word) {
    if (word == "_") return true;
    const RsvWord* r = find_rsv_word(word);
    return r && stops_skimming(*r);
}

// How skimming passes a token by its first character.
enum class SkimClass : unsigned char {
    Full,   // a token for nextToken to read
    Quiet,  // a blank or a token of its own, whatever follows
    LineEnd,
    Name,      // a name that skimming never stops at
    StopName,  // a name that may be one skimming stops at
    Digit,
    Pair,
    Dot,
    Star,
    Slash,
    Quote,
};

constexpr std::array<SkimClass, 256> kSkimClass = [] {
    std::array<SkimClass, 256> is{};  // Full
    for (int c = 0; c < 128; ++c)
        if (kIdentAscii[c]) is[c] = isDigit(c) ? SkimClass::Digit : SkimClass::Name;
    is['_'] = SkimClass::StopName;
    for (const RsvWord& r : RsvWords)
        if (stops_skimming(r)) is[static_cast<unsigned char>(r.word.front())] = SkimClass::StopName;
    for (const unsigned char c : std::string_view(" \t\f\r!%()+,-:;<=>[]^{}"))
        is[c] = SkimClass::Quiet;
    is['\n'] = SkimClass::LineEnd;
    is['&'] = is['|'] = SkimClass::Pair;
    is['.'] = SkimClass::Dot;
    is['*'] = SkimClass::Star;
    is['/'] = SkimClass::Slash;
    is['"'] = is['\''] = SkimClass::Quote;
    return is;
}();

}  // namespace

// Follows nextToken's reading character by character, from q up to end, where the line is
// taken to end; whatever nextToken would read otherwise than by passing it is left to it.
// Inlined into both its callers, one of which calls it for every line.
[[gnu::always_inline]] inline ZQScanner::SkimRun ZQScanner::skimRun(const unsigned char* q,
                                                                    const unsigned char* end) {
    // What seeNextChar would see with the position at q.
    const auto ahead = [end](const unsigned char* at) -> int { return at < end ? *at : kEolnChar; };
    while (q < end) {
        const int c = *q;
        const SkimClass is = kSkimClass[c];
        // Blanks between tokens are the most frequent characters: they take no switch.
        if (is == SkimClass::Quiet) {
            ++q;
            continue;
        }
        const unsigned char* const start = q++;
        bool plain = true;
        switch (is) {
            case SkimClass::Quiet:
                break;
            case SkimClass::LineEnd:
                return {q, false};
            case SkimClass::Name:
            case SkimClass::StopName:
                while (q < end && kIdentAscii[*q]) ++q;
                // A letter beyond ASCII goes on with the name, by the locale's judgement.
                plain = ahead(q) < 128 && (is == SkimClass::Name ||
                                           !skim_stops_at({reinterpret_cast<const char*>(start),
                                                           static_cast<size_t>(q - start)}));
                break;
            case SkimClass::Digit:
                while (q < end && (isDigit(*q) || *q == '_')) ++q;
                plain = ahead(q) != '.' && ahead(q) != 'e' && ahead(q) != 'E';
                break;
            case SkimClass::Pair:  // `&&', `||'
                plain = ahead(q) == c;
                ++q;
                break;
            case SkimClass::Dot:  // not `..', `...'
                plain = ahead(q) != '.';
                break;
            case SkimClass::Star:  // not a stray `*/'
                plain = ahead(q) != '/';
                break;
            case SkimClass::Slash:
                if (ahead(q) == '/') {
                    const void* lineEnd = std::memchr(q, '\n', static_cast<size_t>(end - q));
                    q = lineEnd ? static_cast<const unsigned char*>(lineEnd) : end;
                }
                plain = ahead(q) != '*';  // a block comment, which may span lines
                break;
            case SkimClass::Quote:
                for (;;) {
                    if (q >= end || *q == '\n') {
                        plain = false;  // not closed on its line
                        break;
                    }
                    const int ch = *q++;
                    if (ch == c) break;
                    if (ch == '\\' && q < end && *q != '\n') ++q;
                }
                break;
            case SkimClass::Full:
                plain = false;
                break;
        }
        if (!plain) return {start, true};
    }
    return {end, false};
}

bool ZQScanner::skim() {
    symbolicForm = 0;
    alterFlag = false;
    for (;;) {
        if (eoln()) {
            if (skimAhead()) return true;
            if (!fetchLine()) {
                endOfSource();
                return false;
            }
        }
        const auto* const first = reinterpret_cast<const unsigned char*>(lineView().data());
        const SkimRun run = skimRun(first + curPos(), first + lineLen());
        moveTo(static_cast<unsigned>(run.at - first));
        if (run.token) return true;
    }
}

// The lines are those heldLine would hand over, one by one: each ends within its last
// column, and a token is stopped at only on such a line, which is then fetched as nextToken
// would fetch it. A line that does not end so is left to the fetching, from its start, and
// so is everything after it; the last line passed is fetched and read to its end first, so
// that the scanner stands where nextToken would.
bool ZQScanner::skimAhead() {
    const std::string_view shown = heldAhead();
    const auto* const first = reinterpret_cast<const unsigned char*>(shown.data());
    const auto* const last = first + shown.size();
    const unsigned char* lineStart = first;
    const unsigned char* passedStart = nullptr;  // of the last line passed
    int lines = 0;
    while (lineStart < last) {
        const auto* const end =
            lineStart + std::min(static_cast<size_t>(last - lineStart), kMaxSourceLine + 1);
        const SkimRun run = skimRun(lineStart, end);
        if (!run.token && run.at[-1] == '\n') {
            ++lines;
            passedStart = lineStart;
            lineStart = run.at;
            continue;
        }
        if (run.token && std::memchr(run.at, '\n', static_cast<size_t>(end - run.at))) {
            passHeld(lines, static_cast<size_t>(lineStart - first));
            fetchLine();
            moveTo(static_cast<unsigned>(run.at - lineStart));
            return true;
        }
        break;
    }
    if (lines > 0) {
        passHeld(lines - 1, static_cast<size_t>(passedStart - first));
        fetchLine();
        moveTo(lineLen());
    }
    return false;
}
