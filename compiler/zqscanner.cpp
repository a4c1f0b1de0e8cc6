#include "compiler/zqscanner.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

struct RsvWord {
    std::string_view word;
    token tk;
};

// Several words share one token, so the parser cannot tell them apart.
constexpr RsvWord RsvWords[] = {
    {"and", tk_AND},         {"archivo", tk_ARCHIVO},   {"caso", tk_CASO},
    {"const", tk_CONST},     {"constantes", tk_CONST},  {"desde", tk_DESDE},
    {"eval", tk_EVAL},       {"fin", tk_FIN},           {"hasta", tk_HASTA},
    {"inicio", tk_INICIO},   {"lib", tk_LIB},           {"libext", tk_LIBEXT},
    {"matriz", tk_VECTOR},   {"mientras", tk_MIENTRAS}, {"not", tk_NOT},
    {"or", tk_OR},           {"paso", tk_PASO},         {"programa", tk_PROGRAMA},
    {"ref", tk_REF},         {"registro", tk_REGISTRO}, {"repetir", tk_REPETIR},
    {"retorna", tk_RETORNA}, {"salir", tk_SALIR},       {"si", tk_SI},
    {"sino", tk_SINO},       {"sub", tk_SUB},           {"subrutina", tk_SUB},
    {"tipos", tk_TIPOS},     {"var", tk_VAR},           {"variables", tk_VAR},
    {"vector", tk_VECTOR},
};
constexpr size_t kLongestRsv = 10;
// Names of one letter, the most frequent in programs, are no reserved word.
constexpr size_t kShortestRsv = 2;

// Every identifier is looked up, so a word's slot comes from three of its features at once;
// the factors were chosen so that no two reserved words share a slot, which building the
// table proves.
constexpr unsigned kRsvSlots = 128;
constexpr unsigned rsv_slot(std::string_view text) {
    return (static_cast<unsigned char>(text.front()) * 3 + static_cast<unsigned>(text.size()) * 16 +
            static_cast<unsigned char>(text.back())) %
           kRsvSlots;
}

constexpr std::array<signed char, kRsvSlots> kRsvBySlot = [] {
    std::array<signed char, kRsvSlots> slots{};
    slots.fill(-1);
    for (int i = 0; i < static_cast<int>(std::size(RsvWords)); ++i) {
        if (RsvWords[i].word.size() > kLongestRsv) throw "a reserved word longer than kLongestRsv";
        if (RsvWords[i].word.size() < kShortestRsv)
            throw "a reserved word shorter than kShortestRsv";
        signed char& slot = slots[rsv_slot(RsvWords[i].word)];
        if (slot >= 0) throw "two reserved words share a slot: choose other factors";
        slot = static_cast<signed char>(i);
    }
    return slots;
}();

// Compared here rather than by memcmp: the words are short, and a call in the lookup made
// every identifier pay for saving registers.
constexpr bool same_word(std::string_view word, std::string_view text) {
    if (word.size() != text.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (word[i] != text[i]) return false;
    return true;
}

// Of a non-empty text.
constexpr const RsvWord* find_rsv_word(std::string_view text) {
    if (text.size() > kLongestRsv || text.size() < kShortestRsv) return nullptr;
    const int i = kRsvBySlot[rsv_slot(text)];
    return i >= 0 && same_word(RsvWords[i].word, text) ? &RsvWords[i] : nullptr;
}

constexpr int kEnye = 241;
constexpr int kEnyeUpper = 209;
constexpr int kCtrlZ = 26;

char sharedText[kTokenTextSize];

constexpr bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

// The ASCII characters of identifiers, looked up for every character of every name; the
// bytes above are the locale's, and false here.
constexpr std::array<bool, 256> kIdentAscii = [] {
    std::array<bool, 256> is{};
    for (int c = 0; c < 128; ++c)
        is[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_';
    return is;
}();

// Names at which skimming stops: `sub' starts what the first pass reads, the words kept for
// future use are errors, `sino' may join the next word, and `_' alone is an error.
constexpr bool skim_stops_at(std::string_view word) {
    if (word == "_") return true;
    const RsvWord* r = find_rsv_word(word);
    return r && (r->tk == tk_SUB || r->tk == tk_ARCHIVO || r->tk == tk_LIB || r->tk == tk_SINO);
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
        if (skim_stops_at(r.word))
            is[static_cast<unsigned char>(r.word.front())] = SkimClass::StopName;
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

bool isIdentChar(int c) {
    return c >= 0 && c < 128 ? kIdentAscii[c] : zq_is_letter(c);
}

}  // namespace

bool zq_is_letter(int c) {
    // ASCII letters are letters in every locale; only the bytes above ask the locale.
    if (c >= 0 && c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return c == kEnye || c == kEnyeUpper || (c >= 0 && c < 256 && std::isalpha(c));
}

void ZQScanner::alterToCopy(std::string_view text) {
    altText.assign(text.substr(0, kAltTextMax));
    alterToFixed(altText);
}

const char* ZQScanner::getTokenString() {
    const std::string_view text = tokenText();
    std::memcpy(sharedText, text.data(), text.size());
    sharedText[text.size()] = '\0';
    return sharedText;
}

void ZQScanner::lexError(const char* format, int a, int b) {
    raiseError(lineNumber(), static_cast<int>(curPos()), "lex", curString(), format, a, b);
}

bool ZQScanner::fetchLine() {
    if (heldLine(&held)) {
        show(held);
        return true;
    }
    return copyLine();
}

bool ZQScanner::copyLine() {
    char buffer[kLineBufSize];
    buffer[0] = '\0';
    if (getNextLine(buffer, kLineBufSize) <= 0) return false;
    buffer[kLineBufSize - 1] = '\0';
    const std::string_view line(buffer);
    // Text beyond the last column is reported, never dropped unseen.
    if (line.size() > kMaxSourceLine &&
        line.substr(0, kMaxSourceLine + 1).find('\n') == std::string_view::npos) {
        buffer[kMaxSourceLine] = '\n';
        buffer[kMaxSourceLine + 1] = '\0';
        set(buffer);
        raiseError(lineNumber(), static_cast<int>(kMaxSourceLine) + 1, "lex", curString(),
                   "La l\xednea %d tiene m\xe1s de %d caracteres", lineNumber(),
                   static_cast<int>(kMaxSourceLine));
        return true;
    }
    set(line);
    return true;
}

int ZQScanner::nextToken() {
    tokenKind = 0;
    symbolicForm = 0;
    alterFlag = false;
    for (;;) {
        if (eoln() && !fetchLine()) return endOfSource();
        unsigned start = curPos() + 1;
        int c = nextChar();
        // Most tokens follow a blank: runs of them are passed here rather than by the loop.
        while (c == ' ' && !eoln()) {
            start = curPos() + 1;
            c = nextChar();
        }
        int kind = 0;
        switch (c) {
            case ' ':
            case '\t':
            case '\f':
            case '\r':
                continue;
            case '\n':
                kind = tk_EOLN;
                setTokenPos(start);
                alterToFixed("<fin de l\xednea>");
                return tokenKind = kind;
            case kCtrlZ:
                setTokenPos(start);
                alterToFixed("<fin de archivo>");
                return tokenKind = tk_EOF;
            case '!':
                kind = tk_NOT;
                break;
            case '&':
            case '|':
                if (seeNextChar() == c) {
                    nextChar();
                    kind = c == '&' ? tk_AND : tk_OR;
                    symbolicForm = 1;
                } else {
                    kind = badChar(c);
                }
                break;
            case '"':
            case '\'':
                setTokenPos(start);
                kind = readStrConst(static_cast<char>(c));
                break;
            case '%':
                kind = tk_PERCENT;
                break;
            case '(':
                kind = tk_LPAREN;
                break;
            case ')':
                kind = tk_RPAREN;
                break;
            case '+':
                kind = tk_PLUS;
                break;
            case ',':
                kind = tk_COMMA;
                break;
            case '-':
                kind = tk_MINUS;
                break;
            case ':':
                kind = tk_COLON;
                break;
            case ';':
                kind = tk_SEMICOLON;
                break;
            case '[':
                kind = tk_LBRACKET;
                break;
            case ']':
                kind = tk_RBRACKET;
                break;
            case '^':
                kind = tk_CARET;
                break;
            case '{':
                kind = tk_LBRACE;
                break;
            case '}':
                kind = tk_RBRACE;
                break;
            case '.':
                if (seeNextChar() != '.') {
                    kind = tk_DOT;
                } else {
                    nextChar();
                    if (seeNextChar() == '.') {
                        nextChar();
                        kind = tk_ELLIPSIS;
                    } else {
                        kind = badChar('.');
                    }
                }
                break;
            case '<':
                if (seeNextChar() == '>') {
                    nextChar();
                    kind = tk_NE;
                } else if (seeNextChar() == '=') {
                    nextChar();
                    kind = tk_LE;
                } else {
                    kind = tk_LT;
                }
                break;
            case '=':
                if (seeNextChar() == '=') {
                    nextChar();
                    kind = tk_EQ;
                } else {
                    kind = tk_ASSIGN;
                }
                break;
            case '>':
                if (seeNextChar() == '=') {
                    nextChar();
                    kind = tk_GE;
                } else {
                    kind = tk_GT;
                }
                break;
            case '/':
                if (seeNextChar() == '/') {
                    skipWhile([](int ch) { return ch != '\n'; });
                    continue;
                }
                if (seeNextChar() == '*') {
                    nextChar();
                    if (skipBlockComment() == tk_EOF) return tokenKind = tk_EOF;
                    continue;
                }
                kind = tk_DIV;
                break;
            case '*':
                if (seeNextChar() == '/') {
                    nextChar();
                    lexError("Se encontr\xf3 cierre de comentario (`*/') que nunca fue abierto", 0);
                    continue;
                }
                kind = tk_STAR;
                break;
            default:
                setTokenPos(start);
                if (isDigit(c)) {
                    kind = readNumConst();
                } else if (isIdentChar(c)) {  // a letter or '_', not being a digit
                    kind = readIdent();
                } else {
                    kind = badChar(c);
                }
                break;
        }
        setTokenPos(start);
        return tokenKind = kind;
    }
}

int ZQScanner::endOfSource() {
    setTokenPos(curPos() + 1);
    alterToFixed("<fin de archivo>");
    return tokenKind = tk_EOF;
}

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

int ZQScanner::badChar(int c) {
    if (c < 32 || c > 127) {
        lexError(
            "El car\xe1"
            "cter ASCII %d (no imprimible) no tiene significado en ZQ",
            c);
    } else {
        lexError(
            "El car\xe1"
            "cter `%c' (ASCII %d) no tiene significado en ZQ",
            c, c);
    }
    return tk_ERROR;
}

// Skips up to the closing "*/" across lines; the end of the source inside the comment is
// reported with the line where the comment began.
int ZQScanner::skipBlockComment() {
    const int startLine = lineNumber();
    for (;;) {
        if (eoln()) {
            if (fetchLine()) continue;
            break;
        }
        const int c = nextChar();
        if (c == kCtrlZ) break;
        if (c == '*' && seeNextChar() == '/') {
            nextChar();
            return 0;
        }
    }
    endOfSource();
    raiseError(lineNumber(), 1, "lex", "", "Falta cerrar comentario iniciado en la l\xednea %d",
               startLine);
    return tk_EOF;
}

// A reserved word's text is that of the line, so it needs no alternate text.
int ZQScanner::readIdent() {
    skipWhile([](int ch) { return isIdentChar(ch); });
    const std::string_view text = tokenView();
    if (text == "_") return badChar('_');
    if (text.size() > kIdentMax) alterToCopy(text.substr(0, kIdentMax));
    const RsvWord* r = find_rsv_word(text);
    tokenKind = r ? r->tk : tk_IDENT;
    return tokenKind == tk_SINO ? readSinoSi() : tokenKind;
}

// `sino' followed on its line by `si' is one token.
int ZQScanner::readSinoSi() {
    unsigned skipped = 0;
    while (seeNextChar() == ' ' || seeNextChar() == '\t') {
        nextChar();
        ++skipped;
    }
    if (seeNextChar() == 's') {
        nextChar();
        ++skipped;
        if (seeNextChar() == 'i') {
            nextChar();
            tokenKind = tk_SINO_SI;
            alterToFixed("sino si");
            return tokenKind;
        }
    }
    while (skipped-- > 0) backChar();
    return tokenKind;
}

// Digits with '_' separators, which are dropped.
void ZQScanner::readDigits(std::string& out) {
    while (isDigit(seeNextChar()) || seeNextChar() == '_') {
        const int c = nextChar();
        if (c != '_') out += static_cast<char>(c);
    }
}

int ZQScanner::readNumConst() {
    std::string text(1, static_cast<char>(charAt(curPos())));
    readDigits(text);
    if (seeNextChar() == '.') {
        nextChar();
        text += '.';
        if (!isDigit(seeNextChar())) {
            lexError("Luego del punto decimal debe haber al menos un d\xedgito", 0);
            return tk_ERROR;
        }
        readDigits(text);
    }
    if (seeNextChar() == 'e' || seeNextChar() == 'E') {
        text += static_cast<char>(nextChar());
        if (seeNextChar() == '-') {
            text += static_cast<char>(nextChar());
        } else if (seeNextChar() == '+') {
            nextChar();
        }
        if (!isDigit(seeNextChar())) {
            lexError(
                "El n\xfamero en notaci\xf3n cient\xed"
                "fica requiere al menos un d\xedgito para el exponente",
                0);
            return tk_ERROR;
        }
        readDigits(text);
    }
    alterToCopy(text);
    return tokenKind = tk_NUMCONST;
}

int ZQScanner::readStrConst(char delimiter) {
    std::string value;
    for (;;) {
        if (eoln() || seeNextChar() == '\n') {
            lexError("Falta cerrar la cadena", 0);
            return tk_ERROR;
        }
        int c = nextChar();
        if (c == static_cast<unsigned char>(delimiter)) break;
        if (c == '\\') {
            if (eoln() || seeNextChar() == '\n') continue;
            c = nextChar();
            if (c == 'n') {
                c = '\n';
            } else if (c == 'r') {
                c = '\r';
            } else if (c == 't') {
                c = '\t';
            }
        }
        value += static_cast<char>(c);
    }
    alterToCopy(value);
    return tokenKind = tk_STRCONST;
}
