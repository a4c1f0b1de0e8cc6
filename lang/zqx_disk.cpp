/*
 * Turns an executor's instructions and constants into an object image whose fixed-size header
 * comes last, and loads such an image back after checking it. On the write side, emitBytes walks
 * the instructions, then the constants, and passes their bytes through a PieceWriter in 64 KiB
 * pieces to a sink; the header, now holding the image's total size, is added last. toBytes,
 * writeTo and write_object_file differ only in where that sink sends the bytes. On the read side,
 * readFrom finds the header in the file's last bytes and has checkHeader test it against the file
 * size. readCode and readConstants then seek back from the file's end by the total size, which
 * also finds an object that was appended to other data. Both depend on fp, header and file_size
 * set by readFrom, so they only work when called from it.
 */
#include "lang/zqx_disk.h"

#include <cassert>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lang/code_check.h"
#include "lang/exact_int.h"
#include "lang/fpu.h"
#include "lang/zqexec.h"
#include "util/atomic_file.h"

namespace {

// Width of every count and length in the image, and of both instruction operands as written.
constexpr unsigned INT_BYTES = 4;
// Longest number text a constant may carry, NUL included.
constexpr long MAX_NUM_TEXT = 256;

// True only when all n bytes were transferred; a short write counts as failure.
bool write_bytes(FILE* f, const void* p, std::size_t n) {
    return std::fwrite(p, 1, n, f) == n;
}

bool read_bytes(FILE* f, void* p, std::size_t n) {
    return std::fread(p, 1, n, f) == n;
}

// n must not exceed sizeof(long); checkHeader keeps the header's field widths within 1 to
// INT_BYTES.
bool read_int(FILE* f, unsigned n, long* value) {
    unsigned char b[sizeof(long)];
    if (!read_bytes(f, b, n)) return false;
    *value = zqxfmt_2_long(b, n);
    return true;
}

// Whether an operand that names a constant or a code address points inside what is loaded.
bool operand_in_range(const INST& i, int addr, int code_end, int const_end) {
    // Jumps are relative to their own address: at address 10 with op1 -3 the target is 7, which
    // must lie below code_end. Calls are checked as absolute addresses. Constant operands are
    // checked against every constant loaded so far plus those in the file. Every other opcode
    // passes here and is left to check_code.
    switch (i.opcode) {
        case i_LD_CONST:
        case i_LD_DEFVAL:
        case i_LIB_LOAD:
        case i_LIB_SYM:
            return i.op1 >= 0 && i.op1 < const_end;
        case i_JMP:
        case i_JMPF:
        case i_JMPT: {
            const long target = static_cast<long>(addr) + i.op1;
            return target >= 0 && target < code_end;
        }
        case i_CALL:
            return i.op1 >= 0 && i.op1 < code_end;
        default:
            return true;
    }
}

}  // namespace

// Big-endian sign and magnitude: the top bit of the first byte is the sign. For example, 80 00 00
// 05 decodes to -5, and 80 00 00 00 decodes to 0.
long zqxfmt_2_long(const unsigned char* bytes, unsigned n) {
    assert(n >= 1 && n <= sizeof(long));
    unsigned long magnitude = bytes[0] & 0x7Fu;
    for (unsigned i = 1; i < n; ++i) magnitude = (magnitude << 8) | bytes[i];
    const long m = static_cast<long>(magnitude);
    return (bytes[0] & 0x80u) ? -m : m;
}

int long_2_zqxfmt(long value, unsigned char* bytes, unsigned n) {
    assert(n >= 1 && n <= sizeof(long));
    const unsigned long magnitude =
        value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    // The top bit carries the sign, so n bytes hold magnitudes below 2^(8n-1). With n = 4, -2^31
    // has magnitude 2^31 and is rejected, and the bytes are left untouched.
    if (magnitude >> (8 * n - 1)) return 0;
    unsigned long m = magnitude;
    for (unsigned i = n; i-- > 0;) {
        bytes[i] = static_cast<unsigned char>(m & 0xFFu);
        m >>= 8;
    }
    if (value < 0) bytes[0] |= 0x80u;
    return 1;
}

ZQX_Disk::~ZQX_Disk() {
    // Closes a stream that is still open; readFrom and writeTo close theirs and reset fp
    // themselves.
    if (fp) std::fclose(fp);
}

void ZQX_Disk::makeHeader(ZQXHeader& h) {
    // Zeroing first means the pad bytes are written as zeros, and total_size stays zero until
    // emitBytes fills it in.
    std::memset(&h, 0, sizeof h);
    std::memcpy(h.magic, ZQX_MAGIC, sizeof ZQX_MAGIC);
    std::memcpy(h.version, ZQX_VERSION, sizeof ZQX_VERSION);
    long_2_zqxfmt(exec->nextAddr(), h.n_inst, INT_BYTES);
    long_2_zqxfmt(exec->getConstantsSize(), h.n_const, INT_BYTES);
    // Sets the field widths to 1, 4 and 4, matching the 9-byte instructions that emitBytes writes.
    h.update();
    h.debug = static_cast<unsigned char>(exec->getDebugFlag());
}

long zqx_number_text(long double x, char (&text)[ZQX_NUM_TEXT_SIZE]) {
    // Most constants are integers, which "%.21Lg" writes as their plain digits: those are
    // spared the general conversion, the costliest part of writing a large program.
    if (int64_t n = 0; exact_int(x, &n)) {
        // Stopping one byte short leaves room for the NUL; any int64 needs at most 20 characters.
        char* end = std::to_chars(text, text + ZQX_NUM_TEXT_SIZE - 1, n).ptr;
        *end = '\0';
        return end - text + 1;
    }
    // This object stays in scope through the snprintf below, so the conversion runs under the
    // nearest rounding mode.
    const FpuRounding nearest(FPU_RC_NEAREST);
    // snprintf returns the length without its NUL, so 1 is added to count it.
    return std::snprintf(text, ZQX_NUM_TEXT_SIZE, "%.21Lg", x) + 1;
}

namespace {

// Gathers an object's bytes into pieces of a fixed size for a sink, so that a large object is
// never held whole: the pages of an image as large as the object cost more to fault in than
// its bytes cost to encode.
class PieceWriter {
  public:
    // Only a reference to the sink is kept, so the sink must outlive the writer.
    explicit PieceWriter(const std::function<bool(std::string_view)>& sink) : sink(sink) {}

    // Room for n bytes, written in place before the next call.
    unsigned char* room(std::size_t n) {
        // When the current piece cannot take n more bytes, it is sent first. n must not exceed
        // kPiece; the callers ask for 9 bytes at most.
        if (used + n > kPiece && !flush()) return nullptr;
        unsigned char* at = piece + used;
        used += n;
        // total also counts bytes still buffered, so emitBytes can size the image before the last
        // flush.
        total += n;
        return at;
    }
    bool put(const void* data, std::size_t n) {
        // The buffered bytes are flushed before the long data, so the sink receives everything in
        // order.
        if (n > kPiece) {  // a long string goes on its own
            total += n;
            return flush() && sink({static_cast<const char*>(data), n});
        }
        unsigned char* at = room(n);
        if (at) std::memcpy(at, data, n);
        return at != nullptr;
    }
    bool flush() {
        // An empty buffer succeeds without calling the sink; used is reset even when the sink
        // fails.
        const bool ok = used == 0 || sink({reinterpret_cast<const char*>(piece), used});
        used = 0;
        return ok;
    }
    std::size_t size() const { return total; }

  private:
    // The piece lives inside the object, which is why emitBytes allocates the writer on the heap
    // rather than on the stack.
    static constexpr std::size_t kPiece = 64 * 1024;
    const std::function<bool(std::string_view)>& sink;
    unsigned char piece[kPiece];
    std::size_t used = 0;
    std::size_t total = 0;
};

}  // namespace

abort_reason ZQX_Disk::toBytes(std::string& out) {
    out.clear();
    // This sink never fails, so the only errors are encoding failures and unknown constant types.
    return emitBytes([&out](std::string_view piece) {
        out += piece;
        return true;
    });
}

abort_reason ZQX_Disk::emitBytes(const std::function<bool(std::string_view)>& sink) {
    assert(exec->getInst(0) != nullptr);
    assert(exec->nextAddr() > 0);
    ZQXHeader h;
    makeHeader(h);
    const auto writer = std::make_unique<PieceWriter>(sink);
    PieceWriter& out = *writer;
    // Fails when flushing to make room fails, or when the value's magnitude needs more than 31
    // bits.
    auto put_int = [&out](long value) {
        unsigned char* b = out.room(INT_BYTES);
        return b && long_2_zqxfmt(value, b, INT_BYTES);
    };
    // One opcode byte plus two 4-byte operands.
    constexpr std::size_t kInstBytes = 1 + 2 * INT_BYTES;
    const INST* code = exec->getInst(0);
    for (int a = 0; a < exec->nextAddr(); ++a) {
        const INST& i = code[a];
        unsigned char* b = out.room(kInstBytes);
        if (!b) return ar_WRITE_FILE;
        // The opcode is cut to one byte, matching the opcode width set in the header.
        b[0] = static_cast<unsigned char>(i.opcode);
        // op2 is written as int32, so 0xFFFFFFFF is stored as -1 (80 00 00 01); readCode undoes
        // this cast.
        if (!long_2_zqxfmt(i.op1, b + 1, INT_BYTES) ||
            !long_2_zqxfmt(static_cast<int32_t>(i.op2), b + 1 + INT_BYTES, INT_BYTES))
            return ar_WRITE_FILE;
    }
    // Each constant is a tag byte, a 4-byte length and then the data. Numbers are stored as text
    // with a NUL, booleans as one byte, and strings with their NUL.
    for (int c = 0; c < exec->getConstantsSize(); ++c) {
        const ZQVal* v = exec->getConstPtr(c);
        assert(v->tipo != s_NADA);
        char num[ZQX_NUM_TEXT_SIZE];
        const char* data = nullptr;
        long length = 0;
        switch (v->tipo) {
            case s_NUM:
                length = zqx_number_text(num_of(v), num);
                data = num;
                break;
            case s_BOOL:
                length = 1;
                data = &v->b;
                break;
            case s_STR:
                length = static_cast<long>(std::strlen(v->str)) + 1;
                data = v->str;
                break;
            default:
                return ar_UNKNOWN_TYPE;
        }
        const char tag = static_cast<char>(v->tipo);
        if (!out.put(&tag, 1) || !put_int(length) ||
            !out.put(data, static_cast<std::size_t>(length)))
            return ar_WRITE_FILE;
    }
    // The total includes the header. For example, 2 instructions and one boolean give 18 + 6 + 43
    // = 67.
    if (!long_2_zqxfmt(static_cast<long>(out.size()) + ZQX_HEADER_SIZE, h.total_size, INT_BYTES))
        return ar_WRITE_FILE;
    // The header goes last, then the final flush sends the partly filled piece.
    return out.put(&h, sizeof h) && out.flush() ? ar_NONE : ar_WRITE_FILE;
}

abort_reason ZQX_Disk::writeTo(const char* path, int append) {
    std::string bytes;
    // The image is built in memory before the file is opened, so a failed encoding leaves the file
    // untouched.
    if (const abort_reason r = toBytes(bytes); r != ar_NONE) return r;
    // "a+b" appends the object to an existing file; reading still finds it, because the header is
    // located from the file's end.
    fp = std::fopen(path, append ? "a+b" : "wb");
    if (!fp) return ar_WRITE_FILE;
    abort_reason result = ar_NONE;
    if (!write_bytes(fp, bytes.data(), bytes.size())) result = ar_WRITE_FILE;
    // A failing fclose is reported, because buffered data may not have reached the file.
    if (std::fclose(fp) != 0 && result == ar_NONE) result = ar_WRITE_FILE;
    fp = nullptr;
    return result;
}

// The object goes to the file as it is made; the file replaces the old one only once whole.
abort_reason write_object_file(ZQExec* exec, const std::string& path) {
    AtomicFileWriter file(path);
    if (file.opened() != WriteResult::ok) return ar_WRITE_FILE;
    const abort_reason r =
        ZQX_Disk(exec).emitBytes([&file](std::string_view piece) { return file.write(piece); });
    if (r != ar_NONE) return r;
    // The file is committed only after the whole object was emitted; any earlier error returns
    // without committing.
    return file.commit() == WriteResult::ok ? ar_NONE : ar_WRITE_FILE;
}

abort_reason ZQX_Disk::checkHeader(ZQXHeader& h) {
    if (std::memcmp(h.magic, ZQX_MAGIC, sizeof ZQX_MAGIC) != 0) return ar_NOT_ZQX;
    if (std::memcmp(h.version, ZQX_VERSION, sizeof ZQX_VERSION) != 0) return ar_BAD_VERSION;
    const long n_inst = zqxfmt_2_long(h.n_inst, INT_BYTES);
    const long n_const = zqxfmt_2_long(h.n_const, INT_BYTES);
    const long total = zqxfmt_2_long(h.total_size, INT_BYTES);
    // Widths from 1 to INT_BYTES keep read_int within its buffer.
    for (unsigned char width : {h.opcode_bytes, h.op1_bytes, h.op2_bytes})
        if (width < 1 || width > INT_BYTES) return ar_NOT_ZQX;
    if (n_inst < 1 || n_inst > ZQCODE_MAX_INSTS) return ar_NOT_ZQX;
    if (n_const < 1 || n_const > RTSTACK_MAX_CELLS) return ar_NOT_ZQX;
    // The sections must fit between the object's start and its header.
    const long inst_bytes = h.opcode_bytes + h.op1_bytes + h.op2_bytes;
    // The least space the sections can take: the header, every instruction, and each constant's
    // tag and length. For example, 2 instructions and 1 constant give 43 + 18 + 5 = 66.
    const long least = ZQX_HEADER_SIZE + n_inst * inst_bytes + n_const * (1 + INT_BYTES);
    // A total above the file size would seek to a point before the file's start.
    if (total < least || total > file_size) return ar_NOT_ZQX;
    return ar_NONE;
}

abort_reason ZQX_Disk::readFrom(const char* path, int replace) {
    fp = std::fopen(path, "rb");
    if (!fp) return ar_READ_FILE;
    ZQXHeader h;
    abort_reason result = ar_NONE;
    // Seeking to the end and calling ftell gives the file size.
    if (std::fseek(fp, 0, SEEK_END) != 0 || (file_size = std::ftell(fp)) < 0) {
        result = ar_READ_FILE;
    } else if (file_size < ZQX_HEADER_SIZE) {
        result = ar_NOT_ZQX;
    } else if (std::fseek(fp, file_size - ZQX_HEADER_SIZE, SEEK_SET) != 0 ||
               !read_bytes(fp, &h, sizeof h)) {
        result = ar_READ_FILE;
    } else {
        result = checkHeader(h);
    }
    if (result == ar_NONE) {
        // header points at the local h, so it is cleared before h goes out of scope.
        header = &h;
        const int n_inst = static_cast<int>(zqxfmt_2_long(h.n_inst, INT_BYTES));
        // replace discards the current code; otherwise the loaded code is added after nextAddr.
        if (replace) {
            exec->destroyCodeSeg();
            if (!exec->createCodeSeg(n_inst)) result = ar_NO_MEMORY;
        }
        if (result == ar_NONE) {
            exec->setDebugFlag(h.debug);
            if (exec->getCodeSize() < n_inst + exec->nextAddr()) result = ar_NO_MEMORY;
        }
        // readCode must run before readConstants: its constant limit adds the file's count to the
        // constants already present, and readConstants then appends them.
        if (result == ar_NONE) result = readCode();
        if (result == ar_NONE) result = readConstants();
        // Proved once here, so the machine never tests an operand while it runs.
        if (result == ar_NONE)
            result = check_code(exec->getInst(0), exec->nextAddr(), exec->getConstantsSize(),
                                exec->getStackSize());
        header = nullptr;
    }
    std::fclose(fp);
    fp = nullptr;
    return result;
}

abort_reason ZQX_Disk::readCode() {
    const long n_inst = zqxfmt_2_long(header->n_inst, INT_BYTES);
    const long total = zqxfmt_2_long(header->total_size, INT_BYTES);
    // The object starts total bytes before the file's end.
    if (std::fseek(fp, file_size - total, SEEK_SET) != 0) return ar_READ_FILE;
    const int first = exec->nextAddr();
    // Limits are offset by what the executor already holds. With 5 instructions present and 3 in
    // the file, code_end is 8.
    const int code_end = first + static_cast<int>(n_inst);
    const int const_end =
        exec->getConstantsSize() + static_cast<int>(zqxfmt_2_long(header->n_const, INT_BYTES));
    for (long a = 0; a < n_inst; ++a) {
        long op = 0, op1 = 0, op2 = 0;
        unsigned char op_byte = 0;
        // A one-byte opcode is unsigned; wider fields are zqxfmt integers.
        const bool read_op = header->opcode_bytes == 1 ? read_bytes(fp, &op_byte, 1)
                                                       : read_int(fp, header->opcode_bytes, &op);
        if (!read_op || !read_int(fp, header->op1_bytes, &op1) ||
            !read_int(fp, header->op2_bytes, &op2))
            return ar_READ_FILE;
        // A one-byte opcode is read as a raw value from 0 to 255.
        if (header->opcode_bytes == 1) op = op_byte;
        const INST i{static_cast<i_set>(op), static_cast<int32_t>(op1),
                     static_cast<uint32_t>(static_cast<int32_t>(op2))};
        // A bad operand stops the load, but the instructions before it have already been emitted.
        if (!operand_in_range(i, first + static_cast<int>(a), code_end, const_end))
            return ar_NOT_ZQX;
        exec->emit(i.opcode, i.op1, i.op2);
    }
    return ar_NONE;
}

abort_reason ZQX_Disk::readConstants() {
    const long n_inst = zqxfmt_2_long(header->n_inst, INT_BYTES);
    const long n_const = zqxfmt_2_long(header->n_const, INT_BYTES);
    const long total = zqxfmt_2_long(header->total_size, INT_BYTES);
    // The constants must fit in the stack space that remains.
    if (exec->getStackSize() - exec->getConstantsSize() < n_const) return ar_STACK_OVERFLOW;
    const long inst_bytes = header->opcode_bytes + header->op1_bytes + header->op2_bytes;
    // pos follows the read position, so each length can be checked against the start of the
    // header.
    long pos = file_size - total + n_inst * inst_bytes;
    const long header_start = file_size - ZQX_HEADER_SIZE;
    if (std::fseek(fp, pos, SEEK_SET) != 0) return ar_READ_FILE;
    std::vector<char> data;
    for (long c = 0; c < n_const; ++c) {
        unsigned char tag = 0;
        long length = 0;
        if (!read_bytes(fp, &tag, 1) || !read_int(fp, INT_BYTES, &length)) return ar_READ_FILE;
        pos += 1 + INT_BYTES;
        // Each constant's data must end before the header starts.
        if (length < 1 || length > header_start - pos) return ar_NOT_ZQX;
        ZQVal v{};
        switch (tag) {
            case s_NUM:
            case s_STR:
                // Numbers are also bounded by MAX_NUM_TEXT; both kinds are bounded by
                // ZQ_MAX_STRBUF.
                if ((tag == s_NUM && length > MAX_NUM_TEXT) || length > ZQ_MAX_STRBUF)
                    return ar_NOT_ZQX;
                data.resize(length);
                if (!read_bytes(fp, data.data(), length)) return ar_READ_FILE;
                // A final NUL is required before the data is used as a C string.
                if (data[length - 1] != '\0') return ar_NOT_ZQX;
                if (tag == s_NUM) {
                    const long double x = str2num(data.data());
                    mk_val(s_NUM, &x, &v);
                } else if (!mk_val(s_STR, data.data(), &v)) {
                    return ar_NO_MEMORY;
                }
                break;
            case s_BOOL: {
                char b = 0;
                if (length != 1) return ar_NOT_ZQX;
                if (!read_bytes(fp, &b, 1)) return ar_READ_FILE;
                // A boolean is exactly one byte, 0 or 1.
                if (b != 0 && b != 1) return ar_NOT_ZQX;
                mk_val(s_BOOL, &b, &v);
                break;
            }
            default:
                return ar_UNKNOWN_TYPE;
        }
        pos += length;
        exec->addConst(&v);
    }
    return ar_NONE;
}
