/*
 * Runs inc, dec, random, min, max and intercambiar on the argument cells on top of the stack. It
 * also keeps the seeding state of random() that seed_random shares.
 */
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "lang/fpu.h"
#include "lang/random_seed.h"
#include "lang/stdf_call.h"

namespace {

bool random_seeded = false;

long double random_value(long double bound, long double seed) {
    const int32_t s = trunc_i32(seed);
    // A nonzero seed restarts the sequence; otherwise the first call seeds from the clock, and
    // only once.
    if (s != 0) {
        srandom(static_cast<unsigned>(s));
        random_seeded = true;
    }
    if (!random_seeded) {
        srandom(static_cast<unsigned>(std::time(nullptr)));
        random_seeded = true;
    }
    const int32_t n = trunc_i32(bound);
    if (n <= 0) return 0;
    // A bound of 10 gives 0 to 9; a bound at or below 0 gives 0.
    return random() % n;
}

}  // namespace

void seed_random(unsigned seed) {
    srandom(seed);
    random_seeded = true;
}

namespace {

// min keeps the first unless it is greater; max unless the second is greater.
void min_max(StdfCall c, bool want_min) {
    ZQVal* a = c.arg(0);
    ZQVal* b = c.arg(1);
    if (a->tipo != b->tipo) return c.exec().abort(ar_TYPE_EXPECTED);
    if (want_min ? zqval_gt(a, b) : zqval_gt(b, a)) {
        rm_val(a);
        *a = *b;
        // b's contents now belong to a, so b is marked empty before the pop removes it.
        b->tipo = s_NADA;
    }
    c.exec().pop();
}

}  // namespace

bool stdf_general(ZQExec& e, STDF_ID id) {
    switch (id) {
        case sf_INC:
        case sf_DEC:
            // On success the variable's new value is in the first argument cell, and the pop
            // removes the step.
            if (!stdf_inc_dec(e.getTopPtr() - 1, id == sf_INC ? 1 : -1))
                e.abort(ar_TYPE_EXPECTED);
            else
                e.pop();
            return true;
        case sf_RANDOM: {
            StdfCall c(e, 2);
            c.result_num(random_value(c.num(0), c.num(1)));
            return true;
        }
        case sf_MIN:
        case sf_MAX:
            min_max(StdfCall(e, 2), id == sf_MIN);
            return true;
        case sf_INTERCAMBIAR: {
            StdfCall c(e, 2);
            // op2 gives the number of cells each variable spans.
            swap_cells(c.ref(0), c.ref(1), e.getPC()->op2);
            c.none();
            return true;
        }
        default:
            return false;
    }
}
