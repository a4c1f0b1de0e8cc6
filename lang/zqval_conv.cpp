#include "lang/zqval.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "lang/exact_int.h"
#include "lang/fpu.h"

namespace {

// Shared by num2str and num2str_def_format: callers copy the text at once.
char conv_buf[512];

// What "%*.0Lf" prints for the integer v: its digits, padded with blanks to the width (on the
// left, or on the right for a negative width). Without printf's long double machinery, which
// a program converting its counters spends most of its time in.
void integer_text(int64_t v, int width, char* out) {
    char digits[24];
    const int length = static_cast<int>(std::to_chars(digits, digits + sizeof digits, v).ptr - digits);
    const int pad = std::max(0, std::abs(width) - length);
    if (width >= 0) out = std::fill_n(out, pad, ' ');
    out = std::copy_n(digits, length, out);
    if (width < 0) out = std::fill_n(out, pad, ' ');
    *out = '\0';
}

}  // namespace

const char* num2str(long double x, char width, char decimals, char fill) {
    int64_t v;
    if (decimals == 0 && exact_int(x, &v)) {
        integer_text(v, static_cast<signed char>(width), conv_buf);
    } else {
        // Field widths are signed bytes, so at most 127 characters of padding plus the
        // digits; a huge number still fits the buffer because snprintf truncates.
        const FpuRounding nearest(FPU_RC_NEAREST);
        std::snprintf(conv_buf, sizeof conv_buf, "%*.*Lf", static_cast<signed char>(width),
                      static_cast<signed char>(decimals), x);
    }
    if (fill != ' ')
        for (char* p = conv_buf; *p == ' '; ++p) *p = fill;
    return conv_buf;
}

char* num2str_def_format(long double x) {
    const FpuRounding nearest(FPU_RC_NEAREST);
    std::snprintf(conv_buf, sizeof conv_buf, "%Lg", x);
    return conv_buf;
}

long double str2num(const char* s) {
    const FpuRounding nearest(FPU_RC_NEAREST);
    return std::strtold(s, nullptr);
}

const char* bool2str(char b) {
    return b ? "SI" : "NO";
}

int str2bool(const char* s) {
    if (strcasecmp(s, "SI") == 0 || strcasecmp(s, "TRUE") == 0) return 1;
    if (strcasecmp(s, "NO") == 0) return 0;
    if (std::strcmp(s, "FALSE") == 0) return 0;
    return -1;
}

namespace {

// Texts are Latin-1, whatever the machine's locales: its letters convert by its own rules.
// ß and ÿ have no capital in Latin-1, and × and ÷ sit among the letters without being any.
bool latin1_lower(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
}
bool latin1_upper(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

}  // namespace

char* strupr(char* s) {
    for (char* p = s; *p; ++p)
        if (latin1_lower(static_cast<unsigned char>(*p))) *p = static_cast<char>(*p - 0x20);
    return s;
}

char* strlwr(char* s) {
    for (char* p = s; *p; ++p)
        if (latin1_upper(static_cast<unsigned char>(*p))) *p = static_cast<char>(*p + 0x20);
    return s;
}
