/*
 * Manages the one cell array a program runs in: the constant pool fills it from the bottom, pushes
 * grow above it through top after checking for room, and failures go to the virtual abort, which
 * does nothing here. dim_cluster turns template cells on top of the stack into an array block.
 */
#include "lang/rtstack.h"

#include <cassert>
#include <cstdlib>
#include <cstring>

#include "lang/memory_budget.h"

ZQ_RTStack::~ZQ_RTStack() {
    destroyStack();
}

void ZQ_RTStack::abort(abort_reason) {}

bool ZQ_RTStack::createStack(int cells) {
    if (base) return false;
    // Small requests are raised to the minimum, while one above the maximum is refused outright.
    if (cells < RTSTACK_MIN_CELLS) cells = RTSTACK_MIN_CELLS;
    if (cells > RTSTACK_MAX_CELLS) return false;
    base = static_cast<ZQVal*>(std::calloc(cells, sizeof(ZQVal)));
    if (!base) return false;
    stack_size = cells;
    constants_size = 0;
    return true;
}

void ZQ_RTStack::destroyStack() {
    if (!base) return;
    removeAllConsts();
    std::free(base);
    base = nullptr;
    top = nullptr;
    stack_size = 0;
    constants_size = 0;
}

void ZQ_RTStack::shallowCopy(const ZQ_RTStack* other) {
    base = other->base;
    top = other->top;
    stack_size = other->stack_size;
    constants_size = other->constants_size;
}

void ZQ_RTStack::addConst(ZQVal* v) {
    assert(base != nullptr);
    // A full pool drops the constant silently; the cell is copied bitwise, so the pool's cell
    // points at whatever v pointed at.
    if (constants_size >= stack_size) return;
    base[constants_size++] = *v;
}

void ZQ_RTStack::removeAllConsts() {
    for (int i = constants_size - 1; i >= 0; --i) rm_val(base + i);
}

void ZQ_RTStack::push_num(const long double* x) {
    if (!has_room(1)) return abort(ar_STACK_OVERFLOW);
    ++top;
    set_num(top, *x);
}

void ZQ_RTStack::push_str(const char* s) {
    if (!has_room(1)) return abort(ar_STACK_OVERFLOW);
    push_made_str(zqval_strdup(s));
}

void ZQ_RTStack::push_made_str(char* copy) {
    if (!copy) return abort(ar_NO_MEMORY);
    ++top;
    top->tipo = s_STR;
    top->str = copy;
}

void ZQ_RTStack::push_from(const ZQVal* v) {
    if (!has_room(1)) return abort(ar_STACK_OVERFLOW);
    switch (v->tipo) {
        case s_NUM:
        case s_BOOL:
        // Numbers, booleans and addresses own nothing, so a bitwise copy is enough.
        case s_ADDR:
            *++top = *v;
            return;
        case s_STR:
            return push_made_str(zqval_strclone(v->str));
        case s_CLUSTER:
            if (!v->cluster) {
                ++top;
                top->tipo = s_CLUSTER;
                top->cluster = nullptr;
            } else if (v->cluster->copiar(top + 1)) {
                ++top;
            } else {
                abort(ar_NO_MEMORY);
            }
            return;
        default:
            abort(ar_UNKNOWN_TYPE);
    }
}

ZQVal_Cluster* ZQ_RTStack::dim_cluster(int k, int count, int dynamic) {
    const long long n = static_cast<long long>(count) * k;
    if (k < 1 || n > ZQ_MAX_CLUSTER_CELLS) return nullptr;
    ZQVal* tmpl = top - k + 1;
    // The whole array is weighed against the budget first: a matriz of a hundred thousand
    // rows is refused at once, not after filling the budget row by row.
    std::size_t per_copy = 0;
    for (int i = 0; i < k; ++i) per_copy += zqval_heap_size(tmpl + i);
    std::size_t copies = 0, needed = 0;
    // The template's own heap moves into the block, so only count - 1 copies of it are weighed,
    // plus every cell: for k = 2 cells owning 10 bytes each and count = 3 that is 40 bytes plus 6
    // cells. Any overflow refuses.
    if (__builtin_mul_overflow(per_copy, static_cast<std::size_t>(count - 1), &copies) ||
        __builtin_add_overflow(copies, static_cast<std::size_t>(n) * sizeof(ZQVal), &needed) ||
        !memory_fits(needed))
        return nullptr;
    ZQVal_Cluster* c = ZQVal_Cluster::crear(static_cast<int>(n), dynamic);
    if (!c) return nullptr;
    // Blocks run to millions of cells: numbers and booleans, the usual templates, are copied
    // whole here, the rest through the deep copy.
    int j = 0;
    // Cells k to n - 1 repeat the template in turn: with k = 2 and n = 6, cells 2 to 5 take
    // template cells 0, 1, 0, 1.
    for (ZQVal* cell = c->cells + k; cell < c->cells + n; ++cell) {
        const ZQVal* src = tmpl + j;
        if (src->tipo == s_NUM || src->tipo == s_BOOL) {
            *cell = *src;
        } else if (!zqval_copy(cell, src)) {
            delete c;
            return nullptr;
        }
        if (++j == k) j = 0;
    }
    // The template is moved, not copied, into the first k cells, so top drops past it without
    // freeing what it owned.
    std::memcpy(static_cast<void*>(c->cells), tmpl, sizeof(ZQVal) * k);
    top -= k;
    return c;
}
