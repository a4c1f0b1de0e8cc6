/*
 * Converts between UTF-8 and Latin-1, skipping runs of ASCII (shared by both encodings) eight
 * bytes at a time. Decoding is split into the length a lead byte announces and a check of the
 * whole sequence, so each scanner steps a single byte past anything malformed.
 */
#include "util/text_encoding.h"

#include <cstdint>
#include <cstring>

size_t utf8_sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    // Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up also get length 1, and utf8_decode
    // then rejects them.
    return 1;
}

long utf8_decode(const unsigned char* bytes, size_t len) {
    static const long kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (len == 1) return bytes[0] < 0x80 ? bytes[0] : -1;
    // The lead byte keeps 7 − len payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // C3 A9, for example, gives (0x03 << 6) | 0x29 = 0xE9.
    long cp = bytes[0] & (0x7F >> len);
    for (size_t i = 1; i < len; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (bytes[i] & 0x3F);
    }
    // The minimum for each length rejects overlong forms, such as C0 80 for U+0000.
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
    return cp;
}

namespace {

// The code point of the sequence at text[i] and its length; -1 (length 1) when malformed.
long decode_at(std::string_view text, size_t i, size_t& len) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    len = utf8_sequence_length(bytes[i]);
    // A sequence cut short by the end of the text counts as malformed.
    const long cp = i + len <= text.size() ? utf8_decode(bytes + i, len) : -1;
    if (cp < 0) len = 1;
    return cp;
}

// Bytes from i up to the first one that is not ASCII: sources are mostly such runs, which
// are the same in both encodings and need no decoding.
size_t ascii_run_end(std::string_view text, size_t i) {
    // Eight bytes at a time while none of them has its high bit set.
    for (uint64_t word = 0; i + sizeof word <= text.size(); i += sizeof word) {
        std::memcpy(&word, text.data() + i, sizeof word);
        // The mask tests the high bit of each of the eight bytes, and memcpy avoids an unaligned
        // read.
        if (word & 0x8080808080808080u) break;
    }
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    return i;
}

}  // namespace

bool is_ascii(std::string_view text) {
    return ascii_run_end(text, 0) == text.size();
}

bool is_valid_utf8(std::string_view text) {
    for (size_t i = ascii_run_end(text, 0), len = 0; i < text.size();
         i = ascii_run_end(text, i + len))
        if (decode_at(text, i, len) < 0) return false;
    return true;
}

size_t utf8_to_latin1(std::string_view text, std::string& out) {
    out.clear();
    // Each sequence yields one byte, so the output is never longer than the input.
    out.reserve(text.size());
    size_t first_bad = std::string::npos;
    for (size_t i = 0, len = 0; i < text.size(); i += len) {
        if (const size_t end = ascii_run_end(text, i); end > i) {
            out.append(text.data() + i, end - i);
            len = end - i;
            continue;
        }
        const long cp = decode_at(text, i, len);
        if (cp < 0 || cp > 0xFF) {
            if (first_bad == std::string::npos) first_bad = i;
            out += '?';
        } else {
            out += static_cast<char>(cp);
        }
    }
    return first_bad;
}

std::string latin1_to_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // 0xE9 becomes C3 A9; only two-byte forms arise, since Latin-1 stops at 0xFF.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string any_to_utf8(std::string_view bytes) {
    return is_valid_utf8(bytes) ? std::string(bytes) : latin1_to_utf8(bytes);
}
