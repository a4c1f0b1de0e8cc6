/*
 * Runs the string standard subroutines: stdf_string picks the case by identifier, reads its
 * arguments through StdfCall and leaves a new string or a number as the result. It returns false
 * for identifiers it does not handle. Positions are 1-based, and numbers become positions through
 * position. Helpers that cannot allocate, or whose result would not fit ZQ_MAX_STRBUF, return
 * null, which goes to result_str as it is. UPPER and LOWER convert the argument cell on top of the
 * stack in place.
 */
#include <cstring>
#include <string>

#include "lang/fpu.h"
#include "lang/stdf_call.h"

namespace {

// Positions and counts: truncated to 64 bits, of which the low 32 are used.
int32_t position(long double x) {
    // For example, 3.9 gives 3, -1.5 gives -1, and 2^32 + 5 keeps only its low 32 bits, giving 5.
    return static_cast<int32_t>(trunc_i64(x));
}

char* ascii(long double n) {
    // Only the low byte of the 16-bit truncation is kept: 321 gives the character with code 65.
    const char c = static_cast<char>(static_cast<unsigned char>(trunc_i16(n)));
    const char s[2] = {c, '\0'};
    return zqval_strdup(s);
}

char* str(StdfCall& c) {
    // An empty fill string means a space; otherwise only its first character is used.
    const char fill = c.str(3)[0] ? c.str(3)[0] : ' ';
    return zqval_strdup(num2str(c.num(0), static_cast<char>(trunc_i16(c.num(1))),
                                static_cast<char>(trunc_i16(c.num(2))), fill));
}

char* substr(const char* s, int32_t start, int32_t length) {
    const std::size_t len = zqval_strlen(s);
    // A length of -1 means up to the end; any length below -1 gives an empty string.
    if (length < -1) return zqval_strdup("");
    if (length != -1 && static_cast<uint32_t>(length) + 1 > ZQ_MAX_STRBUF) return nullptr;
    // A start of 0, a negative start (cast to a large unsigned value) or a start past the end
    // gives an empty string. For example, "hello" with start 2 and length 3 gives from = 1 and n =
    // 4, cut to 3, giving "ell".
    if (start == 0 || static_cast<uint32_t>(start) > len) return zqval_strdup("");
    const std::size_t from = static_cast<std::size_t>(start) - 1;
    std::size_t n = len - from;
    if (length != -1 && static_cast<std::size_t>(length) < n) n = static_cast<std::size_t>(length);
    char* r = zqval_newstr(static_cast<unsigned>(n + 1));
    if (!r) return nullptr;
    std::memcpy(r, s + from, n);
    r[n] = '\0';
    return r;
}

long double pos(const char* s, const char* pattern, int32_t start) {
    const std::size_t len = zqval_strlen(s);
    // An empty string, an empty pattern or an out-of-range start gives 0, the same as no match.
    // Otherwise the hit's 1-based position is returned: "abcabc", "c", start 4 searches from index
    // 3, finds index 5 and gives 6.
    if (!*s || !*pattern || start == 0 || static_cast<uint32_t>(start) > len) return 0;
    const char* hit = std::strstr(s + start - 1, pattern);
    return hit ? static_cast<long double>(hit - s + 1) : 0;
}

void replch(char* s, int32_t i, const char* c) {
    // An out-of-range position or an empty replacement string leaves the string unchanged; only
    // the first character of c is written.
    if (i == 0 || !*c || static_cast<uint32_t>(i) > zqval_strlen(s)) return;
    s[i - 1] = c[0];
}

char* repeat(const char* s, int32_t count) {
    if (count < 1) return zqval_strdup("");
    const std::size_t len = zqval_strlen(s);
    // The product is taken in 64 bits, so a large count is caught by the ZQ_MAX_STRBUF test
    // instead of wrapping.
    const unsigned long long total = static_cast<unsigned long long>(len) * count;
    if (total + 1 > ZQ_MAX_STRBUF) return nullptr;
    char* r = zqval_newstr(static_cast<unsigned>(total + 1));
    if (!r) return nullptr;
    // A one-character string is repeated with a single memset instead of count copies.
    if (len == 1) {
        std::memset(r, s[0], total);
    } else {
        for (int32_t i = 0; i < count; ++i) std::memcpy(r + i * len, s, len);
    }
    r[total] = '\0';
    return r;
}

}  // namespace

bool stdf_string(ZQExec& e, STDF_ID id) {
    switch (id) {
        case sf_ASCII: {
            StdfCall c(e, 1);
            c.result_str(ascii(c.num(0)));
            return true;
        }
        case sf_ORD: {
            StdfCall c(e, 1);
            // The first byte is read as a signed char, so bytes above 127 give negative numbers,
            // and an empty string gives 0.
            c.result_num(static_cast<signed char>(c.str(0)[0]));
            return true;
        }
        case sf_STR: {
            StdfCall c(e, 4);
            c.result_str(str(c));
            return true;
        }
        case sf_VAL: {
            StdfCall c(e, 1);
            c.result_num(str2num(c.str(0)));
            return true;
        }
        case sf_STRLEN: {
            StdfCall c(e, 1);
            c.result_num(static_cast<long double>(zqval_strlen(c.str(0))));
            return true;
        }
        case sf_SUBSTR: {
            StdfCall c(e, 3);
            c.result_str(substr(c.str(0), position(c.num(1)), position(c.num(2))));
            return true;
        }
        case sf_POS: {
            StdfCall c(e, 3);
            c.result_num(pos(c.str(0), c.str(1), position(c.num(2))));
            return true;
        }
        case sf_REPLCH: {
            StdfCall c(e, 3);
            // The variable must already hold a string, because replch writes into that string's
            // own buffer.
            if (c.ref(0)->tipo != s_STR) {
                e.abort(ar_TYPE_EXPECTED);
                return true;
            }
            replch(c.ref(0)->str, position(c.num(1)), c.str(2));
            c.none();
            return true;
        }
        case sf_UPPER:
        case sf_LOWER: {
            // The argument is the call's own copy: convert it in place and keep it.
            ZQVal* s = e.getTopPtr();
            if (id == sf_UPPER) {
                strupr(s->str);
            } else {
                strlwr(s->str);
            }
            return true;
        }
        case sf_STRDUP: {
            StdfCall c(e, 2);
            c.result_str(repeat(c.str(0), position(c.num(1))));
            return true;
        }
        default:
            return false;
    }
}
