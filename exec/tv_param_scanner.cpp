/*
 * Reads one argument per call, skipping blanks and tabs, and reports the end at a newline or at
 * the end of the text.
 */
#include "exec/tv_param_scanner.h"

namespace {

bool is_blank(int c) {
    return c == ' ' || c == '\t';
}

}  // namespace

int TV_ParamScanner::nextToken() {
    text.clear();
    for (;;) {
        if (eoln()) return tokenKind = tk_EOLN;
        // The position is taken before the character is consumed. It is set again after reading,
        // so the token keeps its first character's position whatever readStrConst moves.
        const unsigned start = curPos() + 1;
        const int c = nextChar();
        if (c == '\n') return tokenKind = tk_EOLN;
        if (is_blank(c)) continue;
        setTokenPos(start);
        if (c == '"' || c == '\'') {
            tokenKind = readStrConst(static_cast<char>(c));
            // For an unclosed quote the token is tk_ERROR and the argument stays empty.
            if (tokenKind == tk_STRCONST) text = getTokenString();
        } else {
            // A plain argument is taken whole, however long: only blanks end it.
            text.push_back(static_cast<char>(c));
            while (!eoln() && seeNextChar() != '\n' && !is_blank(seeNextChar()))
                text.push_back(static_cast<char>(nextChar()));
            tokenKind = tk_STRCONST;
        }
        setTokenPos(start);
        return tokenKind;
    }
}
