/*
 * Serializes one case result as a flat byte record, and parses such records back from the front of
 * a buffer that may hold only part of one. A record starts with the mark 'R', followed by the
 * index, the verdict byte, the line, the message and an optional difference. Integers are four
 * bytes in host order; texts are a four-byte length followed by their bytes. Decoding reads
 * through a Cursor that tells running out of bytes apart from malformed content, so decode_result
 * can tell its caller to wait for more bytes or to reject them.
 */
#include "exercise/result_wire.h"

#include <cstdint>
#include <cstring>

namespace {

// A text length above this cap marks the record bad, so a corrupt length is rejected instead of
// being waited on as bytes still to come.
constexpr uint32_t kMaxText = 1u << 24;
constexpr char kMark = 'R';

void put_u32(std::string& out, uint32_t v) {
    char b[4];
    std::memcpy(b, &v, 4);
    out.append(b, 4);
}

void put_text(std::string& out, const std::string& s) {
    put_u32(out, static_cast<uint32_t>(s.size()));
    out += s;
}

void put_optional(std::string& out, const std::optional<std::string>& s) {
    out += static_cast<char>(s.has_value());
    if (s) put_text(out, *s);
}

// Reads forward through bytes; any read past the end or out of range spoils it.
class Cursor {
  public:
    explicit Cursor(std::string_view bytes) : bytes(bytes) {}
    bool short_of_bytes = false;
    bool bad = false;

    uint32_t u32() {
        if (!take(4)) return 0;
        uint32_t v;
        std::memcpy(&v, bytes.data() + at - 4, 4);
        return v;
    }
    uint8_t byte() { return take(1) ? static_cast<uint8_t>(bytes[at - 1]) : 0; }
    bool flag() {
        const uint8_t b = byte();
        if (b > 1) bad = true;
        return b == 1;
    }
    std::string text() {
        const uint32_t n = u32();
        if (n > kMaxText) bad = true;
        if (bad || !take(n)) return "";
        return std::string(bytes.substr(at - n, n));
    }
    std::optional<std::string> optional_text() {
        if (!flag()) return std::nullopt;
        return text();
    }
    bool ok() const { return !bad && !short_of_bytes; }
    std::size_t taken() const { return at; }

  private:
    bool take(std::size_t n) {
        if (bad || short_of_bytes) return false;
        // Compared as the bytes remaining, not as at + n, so a huge n cannot overflow the sum.
        if (bytes.size() - at < n) {
            short_of_bytes = true;
            return false;
        }
        at += n;
        return true;
    }
    std::string_view bytes;
    std::size_t at = 0;
};

}  // namespace

std::string encode_result(std::size_t index, const CaseResult& r) {
    std::string out(1, kMark);
    put_u32(out, static_cast<uint32_t>(index));
    out += static_cast<char>(r.verdict);
    put_u32(out, static_cast<uint32_t>(r.line));
    put_text(out, r.message);
    out += static_cast<char>(r.difference.has_value());
    if (r.difference) {
        put_u32(out, static_cast<uint32_t>(r.difference->line));
        put_optional(out, r.difference->expected);
        put_optional(out, r.difference->obtained);
    }
    return out;
}

long decode_result(std::string_view bytes, std::size_t* index, CaseResult* r) {
    Cursor c(bytes);
    // An empty buffer means wait for more; a wrong first byte means the bytes are not results.
    if (c.byte() != kMark) return c.short_of_bytes ? 0 : -1;
    *index = c.u32();
    const uint8_t verdict = c.byte();
    // An unknown verdict makes the Cursor bad, which stops every later read, so the record is
    // rejected rather than waited on.
    if (verdict > static_cast<uint8_t>(Verdict::no_permitido)) c.bad = true;
    CaseResult got;
    got.verdict = static_cast<Verdict>(verdict);
    // The top bit is masked off, so a decoded line is never negative.
    got.line = static_cast<int>(c.u32() & 0x7fffffff);
    got.message = c.text();
    if (c.flag()) {
        OutputDifference d;
        d.line = static_cast<int>(c.u32() & 0x7fffffff);
        d.expected = c.optional_text();
        d.obtained = c.optional_text();
        got.difference = std::move(d);
    }
    if (c.bad) return -1;
    if (c.short_of_bytes) return 0;
    *r = std::move(got);
    return static_cast<long>(c.taken());
}
