#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Tag of a value cell. Bit 0x40 marks the tags whose cell owns heap storage.
enum TipoSimple : unsigned char {
    s_NADA = 0,
    s_NUM = 1,
    s_BOOL = 2,
    s_ADDR = 4,  // run time only: address of a cell, library handle or entry point
    s_STR = 65,
    s_CLUSTER = 66,  // run time only: array storage block
};

constexpr unsigned char TS_OWNS_HEAP = 0x40;

// Largest string buffer, terminator included.
constexpr unsigned ZQ_MAX_STRBUF = 649999;

// Largest array block: 64 Mi cells (1 GiB); larger requests are refused as out of memory.
// All blocks and strings together are held to the memory budget (memory_budget.h).
constexpr int ZQ_MAX_CLUSTER_CELLS = 1 << 26;

class ZQVal_Cluster;
class RetiredBlocks;

// One run-time value cell of 16 bytes, so cell blocks may be moved as plain memory and an
// array of numbers takes no more than a double and its tag would. The tag sits in the last
// byte, past the 10 bytes of the extended format. A number is held one of two ways: an
// integer of magnitude below 2^62 as that integer (whole, with held_whole set), so the
// machine's integer arithmetic neither decodes nor encodes the extended format; any other
// number in that format (ext). Numbers are read with num_of and written with set_num or
// set_exact, which keep to that rule.
struct ZQVal {
    union {
        long double ext;         // a number not held whole
        int64_t whole;           // a number held whole
        char b;                  // boolean: 0 or 1
        char* str;               // owned, NUL-terminated
        ZQVal_Cluster* cluster;  // owned; null while the array has no storage
        ZQVal* addr;             // s_ADDR pointing at another cell
        void* ptr;               // s_ADDR holding a library handle or an entry point
        int32_t raw;             // raw int (frame links, return addresses, field offsets)
        struct {
            unsigned char payload_[14];
            unsigned char held_whole;  // a number: 1 when it is held in whole
            TipoSimple tipo;
        };
    };
};

static_assert(sizeof(ZQVal) == 16, "value cells must stay small");
static_assert(offsetof(ZQVal, held_whole) == 14 && offsetof(ZQVal, tipo) == 15, "cell layout");

// The number a number cell holds.
inline long double num_of(const ZQVal* v) {
    return v->held_whole ? static_cast<long double>(v->whole) : v->ext;
}

// Storage block of an array: |count| cells; a negative count marks a dynamic (open) array.
class ZQVal_Cluster {
  public:
    int32_t count = 0;
    ZQVal* cells = nullptr;

    virtual ~ZQVal_Cluster();

    // A new block of count cells tagged s_NADA, or null when memory runs out or count is
    // above ZQ_MAX_CLUSTER_CELLS.
    static ZQVal_Cluster* crear(int count, int dynamic);
    // Deep clone into dst (tag s_CLUSTER); on failure dst is left s_NADA and 0 returned.
    int copiar(ZQVal* dst) const;
    void vaciar();
    ZQVal* get_elem_ptr(int i) const { return cells + i; }
    int get_size() const { return count < 0 ? -count : count; }
    bool is_dynamic() const { return count < 0; }
};

// Makes v a number holding x, whole when it is an integer that may be.
void set_num(ZQVal* v, long double x);
// Makes v a machine-internal number cell holding an int (frame links, return addresses).
inline void set_raw(ZQVal* v, int32_t x) {
    // Two stores of 8 bytes, where clearing the cell and then writing int and tag took three.
    const uint64_t low = static_cast<uint32_t>(x);
    const uint64_t high = uint64_t{s_NUM} << 8 * (offsetof(ZQVal, tipo) - sizeof low);
    std::memcpy(v, &low, sizeof low);
    std::memcpy(reinterpret_cast<char*>(v) + sizeof low, &high, sizeof high);
}

int mk_val(TipoSimple ts, const void* src, ZQVal* dst);
void rm_val_owned(ZQVal* v);
// Releases what v owns and leaves it s_NADA; safe on any tag.
inline void rm_val(ZQVal* v) {
    if (v->tipo & TS_OWNS_HEAP) rm_val_owned(v);
    v->tipo = s_NADA;
}

// The strings of value cells are all made by these functions: each knows its length, which
// its writers keep (text without a NUL inside; in-place edits keep the length).

// A string of size - 1 characters, terminated, for the caller to write; null when size
// exceeds the string limit or the memory budget, or memory runs out.
char* zqval_newstr(unsigned size);
// Releases a string of zqval_newstr (or of the functions built on it); null is ignored.
void zqval_freestr(char* s);
// The length of a string of zqval_newstr, not measured.
std::size_t zqval_strlen(const char* s);
// Bytes of the budget that a deep copy of v takes besides the cell itself (its texts counted
// at their length).
std::size_t zqval_heap_size(const ZQVal* v);
char* zqval_strdup(const char* s);
// zqval_strdup of a string of zqval_newstr.
char* zqval_strclone(const char* s);
// Appends b (of zqval_newstr) to a, which the caller owns, in place when a has the room; the
// string, moved or not, or null (a left as it was) past the string limit or the budget.
char* zqval_strappend(char* a, const char* b);

// Deep copy (loads); 1 = done, 0 = failed.
int zqval_copy(ZQVal* dst, const ZQVal* src);
// Move (stores). Done (1): src's storage now belongs to dst and src is left s_NADA.
// Refused (0: dynamic array into a static one, or an unknown tag): src keeps its storage.
// The array blocks dst gives up go to retired when given, and are freed at once otherwise.
int zqval_assign(ZQVal* dst, ZQVal* src, RetiredBlocks* retired = nullptr);

int zqval_eq(const ZQVal* a, const ZQVal* b);
int zqval_gt(const ZQVal* a, const ZQVal* b);
int zqval_ge(const ZQVal* a, const ZQVal* b);
int const_eq(TipoSimple ts, const void* v, const ZQVal* c);

// Both return a pointer into one static buffer that the next call overwrites.
const char* num2str(long double x, char width, char decimals, char fill);
char* num2str_def_format(long double x);
long double str2num(const char* s);
const char* bool2str(char b);
int str2bool(const char* s);
char* strupr(char* s);
char* strlwr(char* s);
