#include "lang/zqval.h"

#include <sys/mman.h>

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <new>

#include "lang/exact_int.h"
#include "lang/memory_budget.h"
#include "lang/retired_blocks.h"
#include "lang/string_blocks.h"

namespace {

constexpr size_t HUGE_PAGE = size_t{2} << 20;

// count cells tagged s_NADA, released with free. Blocks of huge pages and more sit on huge
// pages when the system grants them: a large array then costs a few page faults instead of
// one every 4 KiB, which took a quarter of the time of a program filling millions of cells.
ZQVal* alloc_cells(int count) {
    const size_t bytes = static_cast<size_t>(count) * sizeof(ZQVal);
    if (bytes < HUGE_PAGE) return static_cast<ZQVal*>(std::calloc(count, sizeof(ZQVal)));
    const size_t whole = (bytes + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
    void* p = std::aligned_alloc(HUGE_PAGE, whole);
    if (!p) return nullptr;
    madvise(p, whole, MADV_HUGEPAGE);
    std::memset(p, 0, bytes);
    return static_cast<ZQVal*>(p);
}

}  // namespace

ZQVal_Cluster::~ZQVal_Cluster() {
    vaciar();
    memory_give(sizeof(ZQVal_Cluster));
}

ZQVal_Cluster* ZQVal_Cluster::crear(int count, int dynamic) {
    if (count > ZQ_MAX_CLUSTER_CELLS) return nullptr;
    const std::size_t cells_bytes = count > 0 ? static_cast<std::size_t>(count) * sizeof(ZQVal) : 0;
    if (!memory_take(sizeof(ZQVal_Cluster) + cells_bytes)) return nullptr;
    auto* c = new (std::nothrow) ZQVal_Cluster;
    if (!c) {
        memory_give(sizeof(ZQVal_Cluster) + cells_bytes);
        return nullptr;
    }
    if (count > 0) {
        c->cells = alloc_cells(count);
        if (!c->cells) {
            memory_give(cells_bytes);
            delete c;
            return nullptr;
        }
    }
    c->count = dynamic ? -count : count;
    return c;
}

int ZQVal_Cluster::copiar(ZQVal* dst) const {
    ZQVal_Cluster* c = crear(get_size(), is_dynamic());
    if (!c) {
        dst->tipo = s_NADA;
        return 0;
    }
    const int n = get_size();
    for (int i = 0; i < n; ++i) {
        if (!zqval_copy(c->cells + i, cells + i)) {
            delete c;
            dst->tipo = s_NADA;
            return 0;
        }
    }
    dst->tipo = s_CLUSTER;
    dst->cluster = c;
    return 1;
}

void ZQVal_Cluster::vaciar() {
    const int n = get_size();
    for (int i = 0; i < n; ++i) rm_val(cells + i);
    if (cells) memory_give(static_cast<std::size_t>(n) * sizeof(ZQVal));
    std::free(cells);
    cells = nullptr;
    count = 0;
}

void set_num(ZQVal* v, long double x) {
    int64_t exact;
    if (exact_int(x, &exact)) return set_exact(v, exact);
    // The tag is written after the number: the compiler takes a number's store for one of
    // all 16 bytes, tag included, though the x87 writes only 10.
    v->ext = x;
    v->held_whole = 0;
    v->tipo = s_NUM;
}

int mk_val(TipoSimple ts, const void* src, ZQVal* dst) {
    dst->tipo = ts;
    switch (ts) {
        case s_NUM:
            set_num(dst, *static_cast<const long double*>(src));
            return 1;
        case s_BOOL:
            dst->b = *static_cast<const char*>(src);
            return 1;
        case s_STR:
            dst->str = zqval_strdup(static_cast<const char*>(src));
            if (dst->str) return 1;
            dst->tipo = s_NADA;
            return 0;
        default:
            return 1;
    }
}

void rm_val_owned(ZQVal* v) {
    if (v->tipo == s_STR) {
        zqval_freestr(v->str);
    } else if (v->tipo == s_CLUSTER) {
        delete v->cluster;
    }
    v->tipo = s_NADA;
}

namespace {

// A run-time string sits behind this header, so that neither its length nor its room is
// measured again: operations on long texts cost what they add, not what the text holds.
struct StrHead {
    uint32_t room;    // bytes for text and terminator
    uint32_t length;  // the text's, terminator excluded
};

StrHead* head_of(const char* s) {
    return reinterpret_cast<StrHead*>(const_cast<char*>(s)) - 1;
}

char* text_of(StrHead* h) {
    return reinterpret_cast<char*>(h + 1);
}

// A block's size is rounded up to the allocator's next chunk (16 bytes, 8 of them its own,
// 24 at least), room the string gets for nothing. The budget is charged the block size, so a
// string's release gives back exactly what its creation and growth took.
std::size_t block_for(std::size_t room) {
    const std::size_t bytes = sizeof(StrHead) + room;
    return bytes <= 24 ? 24 : ((bytes + 7) & ~std::size_t{15}) + 8;
}

std::size_t block_of(const StrHead* h) {
    return sizeof(StrHead) + h->room;
}

}  // namespace

char* zqval_newstr(unsigned size) {
    if (size > ZQ_MAX_STRBUF) return nullptr;
    if (size == 0) size = 1;
    const std::size_t block = block_for(size);
    if (!memory_take(block)) return nullptr;
    auto* h = static_cast<StrHead*>(string_block_alloc(block));
    if (!h) {
        memory_give(block);
        return nullptr;
    }
    h->room = static_cast<uint32_t>(block - sizeof(StrHead));
    h->length = size - 1;
    char* s = text_of(h);
    s[size - 1] = '\0';
    return s;
}

void zqval_freestr(char* s) {
    if (!s) return;
    StrHead* h = head_of(s);
    const std::size_t block = block_of(h);
    memory_give(block);
    string_block_free(h, block);
}

std::size_t zqval_strlen(const char* s) {
    return head_of(s)->length;
}

std::size_t zqval_heap_size(const ZQVal* v) {
    if (v->tipo == s_STR) return zqval_strlen(v->str) + 1;
    if (v->tipo != s_CLUSTER || !v->cluster) return 0;
    const int n = v->cluster->get_size();
    std::size_t size = sizeof(ZQVal_Cluster) + static_cast<std::size_t>(n) * sizeof(ZQVal);
    for (int i = 0; i < n; ++i) size += zqval_heap_size(v->cluster->cells + i);
    return size;
}

namespace {

char* copy_text(const char* s, std::size_t length) {
    if (length + 1 > ZQ_MAX_STRBUF) return nullptr;
    char* d = zqval_newstr(static_cast<unsigned>(length + 1));
    if (d) std::memcpy(d, s, length);
    return d;
}

// Moves the string of h to a block with room for at least need bytes, and an eighth more when
// the budget allows, so that a chain of short appends moves it once while a string stored
// with its spare room keeps little of it. The budget is charged the difference only: the
// result is refused when it does not fit beside what else is held, as a fresh string would.
StrHead* regrow(StrHead* h, std::size_t need) {
    const std::size_t old_block = block_of(h);
    std::size_t block = block_for(std::min<std::size_t>(need + need / 8, ZQ_MAX_STRBUF));
    if (!memory_take(block - old_block)) {
        block = block_for(need);
        if (!memory_take(block - old_block)) return nullptr;
    }
    auto* moved = static_cast<StrHead*>(string_block_alloc(block));
    if (!moved) {
        memory_give(block - old_block);
        return nullptr;
    }
    std::memcpy(moved, h, sizeof(StrHead) + h->length);
    string_block_free(h, old_block);
    moved->room = static_cast<uint32_t>(block - sizeof(StrHead));
    return moved;
}

}  // namespace

char* zqval_strdup(const char* s) {
    return copy_text(s, std::strlen(s));
}

char* zqval_strclone(const char* s) {
    return copy_text(s, zqval_strlen(s));
}

char* zqval_strappend(char* a, const char* b) {
    StrHead* h = head_of(a);
    const std::size_t lb = zqval_strlen(b);
    const std::size_t need = h->length + lb + 1;
    if (need > ZQ_MAX_STRBUF) return nullptr;
    if (need > h->room && !(h = regrow(h, need))) return nullptr;
    char* s = text_of(h);
    std::memcpy(s + h->length, b, lb + 1);
    h->length += static_cast<uint32_t>(lb);
    return s;
}

int zqval_copy(ZQVal* dst, const ZQVal* src) {
    if (src->tipo & TS_OWNS_HEAP) rm_val(dst);
    switch (src->tipo) {
        case s_NADA:
        case s_NUM:
        case s_BOOL:
        case s_ADDR:
            *dst = *src;
            return 1;
        case s_STR:
            dst->str = zqval_strclone(src->str);
            dst->tipo = dst->str ? s_STR : s_NADA;
            return dst->str != nullptr;
        case s_CLUSTER:
            if (!src->cluster) {
                dst->tipo = s_CLUSTER;
                dst->cluster = nullptr;
                return 1;
            }
            return src->cluster->copiar(dst);
        default:
            dst->tipo = src->tipo;
            return 0;
    }
}

namespace {

// dst's own block, given up: retired while an address may still point into it.
void give_up(ZQVal_Cluster* d, RetiredBlocks* retired) {
    if (retired)
        retired->add(d);
    else
        delete d;
}

int assign_array(ZQVal* dst, ZQVal* src, RetiredBlocks* retired) {
    ZQVal_Cluster* s = src->cluster;
    ZQVal_Cluster* d = dst->tipo == s_CLUSTER ? dst->cluster : nullptr;
    if (d && d->is_dynamic()) {
        give_up(d, retired);
        d = nullptr;
    }
    if (!s) {
        give_up(d, retired);  // a static block with nothing to take its place
        dst->tipo = s_CLUSTER;
        dst->cluster = nullptr;
        return 1;
    }
    if (!d) {
        if (dst->tipo != s_CLUSTER) rm_val(dst);
        if (s->count > 0) s->count = -s->count;
        dst->tipo = s_CLUSTER;
        dst->cluster = s;
        return 1;
    }
    if (s->is_dynamic()) {
        dst->cluster = d;
        return 0;
    }
    // Static into static: element by element, so nested arrays obey the same rule. The
    // destination keeps its own block; a refused element leaves the rest with the source.
    const int n = s->get_size() < d->get_size() ? s->get_size() : d->get_size();
    for (int i = 0; i < n; ++i) {
        if (!zqval_assign(d->cells + i, s->cells + i, retired)) return 0;
    }
    delete s;
    return 1;
}

}  // namespace

int zqval_assign(ZQVal* dst, ZQVal* src, RetiredBlocks* retired) {
    switch (src->tipo) {
        case s_NADA:
        case s_NUM:
        case s_BOOL:
        case s_ADDR:
        case s_STR:
            // Only a hostile object file stores a plain value over an array.
            if (dst->tipo == s_CLUSTER)
                give_up(dst->cluster, retired);
            else
                rm_val(dst);
            *dst = *src;
            src->tipo = s_NADA;
            return 1;
        case s_CLUSTER:
            if (!assign_array(dst, src, retired)) return 0;
            src->tipo = s_NADA;
            return 1;
        default:
            return 0;
    }
}
