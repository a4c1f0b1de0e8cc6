/*
 * Turns source lines into tokens for the parser. nextToken loops over the current line; when the
 * line runs out, fetchLine first asks the provider for a held view (heldLine) and otherwise copies
 * through getNextLine into a stack buffer. It passes blanks and comments, then dispatches on the
 * first character to readers for strings, numbers and names. Tokens whose text differs from the
 * line (string values, numbers without separators, line and source ends) carry an alternate text,
 * either owned (alterToCopy) or static (alterToFixed). Errors go through lexError or raiseError to
 * the subclass, which decides whether the parse goes on.
 */
#include "compiler/zqscanner.h"

#include <cctype>
#include <cstring>
#include <string_view>

#include "compiler/zq_words.h"

using namespace zq_words;

namespace {

constexpr int kEnye = 241;
constexpr int kEnyeUpper = 209;
// A Ctrl-Z byte ends the source for nextToken and skipBlockComment, even when lines follow it.
constexpr int kCtrlZ = 26;

// Sized kTokenTextSize; tokenText caps its view at kTokenTextSize - 1, so the terminator always
// fits.
char sharedText[kTokenTextSize];

// ASCII goes through the kIdentAscii table; any other value, including negative ones, goes to
// zq_is_letter.
bool isIdentChar(int c) {
    return c >= 0 && c < 128 ? kIdentAscii[c] : zq_is_letter(c);
}

}  // namespace

bool zq_is_letter(int c) {
    // ASCII letters are letters in every locale; only the bytes above ask the locale.
    if (c >= 0 && c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    // Values outside 0..255, such as a negative end marker, are rejected before std::isalpha,
    // which accepts only unsigned char values or EOF.
    return c == kEnye || c == kEnyeUpper || (c >= 0 && c < 256 && std::isalpha(c));
}

void ZQScanner::alterToCopy(std::string_view text) {
    // Truncated to kAltTextMax and owned by altText, so altView stays valid until the next
    // alterToCopy replaces it.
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
    // Reported at the current column of the current line, not at the token's start.
    raiseError(lineNumber(), static_cast<int>(curPos()), "lex", curString(), format, a, b);
}

bool ZQScanner::fetchLine() {
    if (heldLine(&held)) {
        show(held);
        return true;
    }
    return copyLine();
}

// getNextLine returning zero or less means the source is exhausted, so fetchLine then fails.
bool ZQScanner::copyLine() {
    char buffer[kLineBufSize];
    buffer[0] = '\0';
    if (getNextLine(buffer, kLineBufSize) <= 0) return false;
    // Forces a terminator in case the provider filled the whole buffer.
    buffer[kLineBufSize - 1] = '\0';
    const std::string_view line(buffer);
    // Text beyond the last column is reported, never dropped unseen.
    if (line.size() > kMaxSourceLine &&
        line.substr(0, kMaxSourceLine + 1).find('\n') == std::string_view::npos) {
        // Example: a 300-character line arrives with its end at index 300, so no line end lies in
        // the first 300 characters; index 299 becomes the line end and the scanner sees 299
        // characters, with the report at column 300.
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
    // Per-token state starts cleared, so flags from the previous token never leak into this one.
    tokenKind = 0;
    symbolicForm = 0;
    alterFlag = false;
    for (;;) {
        // At the end of a line the next one is fetched; when there is none the token is the end of
        // the source.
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
            // Other blanks, and a space that ended the line, restart the loop, which may fetch
            // another line.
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
            // Ctrl-Z is returned as the end of the source without fetching any further lines.
            case kCtrlZ:
                setTokenPos(start);
                alterToFixed("<fin de archivo>");
                return tokenKind = tk_EOF;
            case '!':
                kind = tk_NOT;
                break;
            // A doubled `&&' or `||' is the operator, and symbolicForm records the symbolic
            // spelling; a single `&' or `|' is reported as a meaningless character.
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
                // One dot is DOT and three are ELLIPSIS; exactly two are an error, reported after
                // the second dot.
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
                    // The line end is left unread, so the next pass of the loop still returns
                    // tk_EOLN after a line comment.
                    skipWhile([](int ch) { return ch != '\n'; });
                    continue;
                }
                if (seeNextChar() == '*') {
                    nextChar();
                    // An unclosed block comment has already made the end of the source the current
                    // token, so scanning stops there.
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
                // The readers call tokenView, which must start at this token's first character, so
                // the position is set before they read.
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
    // The end of the source is placed just past the last column read.
    setTokenPos(curPos() + 1);
    alterToFixed("<fin de archivo>");
    return tokenKind = tk_EOF;
}

int ZQScanner::badChar(int c) {
    // Bytes below 32 or above 127 are reported by code only; the rest are reported by their glyph
    // and code.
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
        // Ctrl-Z inside a comment ends the source just as running out of lines does.
        if (c == kCtrlZ) break;
        if (c == '*' && seeNextChar() == '/') {
            nextChar();
            return 0;
        }
    }
    // The end of the source becomes the current token before the report, which is given at column
    // 1 with no line text.
    endOfSource();
    raiseError(lineNumber(), 1, "lex", "", "Falta cerrar comentario iniciado en la l\xednea %d",
               startLine);
    return tk_EOF;
}

// A reserved word's text is that of the line, so it needs no alternate text.
inline int ZQScanner::identKind(std::string_view text) {
    const RsvWord* r = find_rsv_word(text);
    tokenKind = r ? r->tk : tk_IDENT;
    // Only `sino' needs lookahead; every other word or name is classified by the table lookup
    // alone.
    return tokenKind == tk_SINO ? readSinoSi() : tokenKind;
}

// Names of ASCII characters, of at most kIdentMax, are read here; the rare others apart, so
// that the common path saves no registers for their calls.
int ZQScanner::readIdent() {
    // The first character has already been consumed by nextToken, and the token position is set at
    // it.
    skipWhile([](int ch) { return kIdentAscii[ch]; });
    const std::string_view text = tokenView();
    // readOddIdent resumes from where this run stopped, so a name continuing with a byte above
    // ASCII is read as one token.
    if (seeNextChar() >= 128 || text.size() > kIdentMax || text == "_") return readOddIdent();
    return identKind(text);
}

int ZQScanner::readOddIdent() {
    skipWhile([](int ch) { return isIdentChar(ch); });
    const std::string_view text = tokenView();
    if (text == "_") return badChar('_');
    // Example: a 40-character name is shown by its first 32 characters, yet the full text is
    // looked up.
    if (text.size() > kIdentMax) alterToCopy(text.substr(0, kIdentMax));
    return identKind(text);
}

// `sino' followed on its line by `si' is one token.
int ZQScanner::readSinoSi() {
    // Counts every character consumed while looking ahead, so that a failed match can put all of
    // them back.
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
    // Example: "1_000" adds "000" to the text, and the token shows "1000".
    while (isDigit(seeNextChar()) || seeNextChar() == '_') {
        const int c = nextChar();
        if (c != '_') out += static_cast<char>(c);
    }
}

int ZQScanner::readNumConst() {
    // Starts with the digit that nextToken has already consumed.
    std::string text(1, static_cast<char>(charAt(curPos())));
    readDigits(text);
    // Example: "3.14e-2" builds "3", ".", "14", "e", "-", "2"; a `+' in the exponent is dropped,
    // so "1e+5" shows "1e5".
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
        // Compared as unsigned, since nextChar yields a byte value and delimiter is a plain char.
        if (c == static_cast<unsigned char>(delimiter)) break;
        if (c == '\\') {
            // A backslash at the line end adds nothing, and the next pass of the loop then reports
            // the unclosed string.
            if (eoln() || seeNextChar() == '\n') continue;
            c = nextChar();
            // Only n, r and t are translated; any other escaped character, such as a quote or a
            // backslash, stands for itself.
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
    // The value becomes the token's text, truncated at kAltTextMax like any other alternate text.
    alterToCopy(value);
    return tokenKind = tk_STRCONST;
}
