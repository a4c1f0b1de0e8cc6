/*
 * Compares value cells: one template reads the first cell's tag and applies the comparison it is
 * given to numbers, booleans or strings, and const_eq checks a cell against a plain constant of a
 * stated tag.
 */
#include "lang/zqval.h"

#include <cassert>
#include <cstring>

namespace {

// -1, 0 or 1 by the order of the cells' tag; cells of other tags compare as unordered.
template <typename Cmp>
int compare(const ZQVal* a, const ZQVal* b, Cmp cmp) {
    // Only a's tag is read, so b must carry the same tag.
    switch (a->tipo) {
        case s_NUM:
            return cmp(num_of(a), num_of(b));
        case s_BOOL:
            return cmp(static_cast<unsigned char>(a->b), static_cast<unsigned char>(b->b));
        case s_STR:
            // Strings compare by the sign of strcmp, so "ab" against "b" gives gt 0.
            return cmp(std::strcmp(a->str, b->str), 0);
        default:
            // Any other tag makes eq, gt and ge all 0.
            return 0;
    }
}

}  // namespace

int zqval_eq(const ZQVal* a, const ZQVal* b) {
    return compare(a, b, [](auto x, auto y) { return x == y ? 1 : 0; });
}

int zqval_gt(const ZQVal* a, const ZQVal* b) {
    return compare(a, b, [](auto x, auto y) { return x > y ? 1 : 0; });
}

int zqval_ge(const ZQVal* a, const ZQVal* b) {
    return compare(a, b, [](auto x, auto y) { return x >= y ? 1 : 0; });
}

int const_eq(TipoSimple ts, const void* v, const ZQVal* c) {
    assert(ts == s_NUM || ts == s_STR || ts == s_BOOL);
    if (c->tipo != ts) return 0;
    switch (ts) {
        case s_NUM:
            // num_of reads either form, so a 3 held whole equals the constant 3.0L.
            return num_of(c) == *static_cast<const long double*>(v);
        case s_BOOL:
            return c->b == *static_cast<const char*>(v);
        default:
            return std::strcmp(c->str, static_cast<const char*>(v)) == 0;
    }
}
