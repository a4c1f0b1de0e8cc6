#pragma once

#include <emmintrin.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "lang/fpu.h"
#include "lang/zqcode.h"
#include "lang/zqval.h"

// Numbers holding integers, read and written on the bits of the extended format. Sums,
// differences and products of such integers that fit in 63 bits are exact, so no rounding
// mode changes them and the machine computes them without x87 loads and stores, which cost
// many cycles each.

static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended format");

// True, with *v set, for +0 and for integers of magnitude below 2^62 (so that a sum or a
// difference of two still fits). Not for -0, whose sign an integer cannot keep.
inline __attribute__((always_inline)) bool exact_int(const long double& x, int64_t* v) {
    uint64_t mantissa = 0;
    uint16_t sign_exp = 0;
    std::memcpy(&mantissa, &x, sizeof mantissa);
    std::memcpy(&sign_exp, reinterpret_cast<const char*>(&x) + sizeof mantissa, sizeof sign_exp);
    const unsigned exp = (sign_exp & 0x7FFFu) - 16383u;  // below 0 wraps to a large value
    if (exp > 61) {
        *v = 0;
        return sign_exp == 0 && mantissa == 0;
    }
    // The integer bit set, and no bit below the units.
    const unsigned shift = 63 - exp;
    const int64_t magnitude = static_cast<int64_t>(mantissa >> shift);
    if (!(mantissa >> 63) || (static_cast<uint64_t>(magnitude) << shift) != mantissa) return false;
    *v = (sign_exp & 0x8000) ? -magnitude : magnitude;
    return true;
}

// A number cell's value as an integer of magnitude below 2^62, when it is one (held whole).
inline __attribute__((always_inline)) bool exact_cell(const ZQVal* c, int64_t* v) {
    *v = c->whole;
    return c->held_whole;
}

// A number cell's value truncated toward zero, as trunc_i64 has it.
inline __attribute__((always_inline)) int64_t trunc_cell(const ZQVal* c) {
    return c->held_whole ? c->whole : trunc_i64(c->ext);
}

// Whether a cell holds v as an integer: below 2^62 in magnitude.
inline __attribute__((always_inline)) bool fits_whole(int64_t v) {
    constexpr uint64_t limit = (uint64_t{1} << 62) - 1;
    return static_cast<uint64_t>(v) + limit <= 2 * limit;
}

// The tag of a number cell, in the upper half of its 16 bytes.
constexpr uint64_t number_tag_bits = static_cast<uint64_t>(s_NUM)
                                     << 8 * (offsetof(ZQVal, tipo) - sizeof(uint64_t));

// Makes cell a number holding v, which fits_whole. The 16 bytes of the cell, tag included, go
// in one store, so a later copy of the cell reads them back without a stall.
inline __attribute__((always_inline)) void set_whole(ZQVal* cell, int64_t v) {
    constexpr int whole_shift = 8 * (offsetof(ZQVal, held_whole) - sizeof(uint64_t));
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(cell),
        _mm_set_epi64x(static_cast<int64_t>(number_tag_bits | uint64_t{1} << whole_shift), v));
}

// Makes cell a number holding v: whole when its magnitude is below 2^62, otherwise in the
// extended format, as the x87 would convert it, in one store as well.
inline __attribute__((always_inline)) void set_exact(ZQVal* cell, int64_t v) {
    if (__builtin_expect(fits_whole(v), 1)) return set_whole(cell, v);
    uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    const int shift = std::countl_zero(magnitude);
    magnitude <<= shift;
    const uint64_t sign_exp = static_cast<uint64_t>(16383 + 63 - shift) | (v < 0 ? 0x8000u : 0u);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cell),
                     _mm_set_epi64x(static_cast<int64_t>(sign_exp | number_tag_bits),
                                    static_cast<int64_t>(magnitude)));
}

// The remainder of the truncated operands (y not 0), with the sign of x. The 32-bit division
// is several times faster than the 64-bit one, and the operands of a program nearly always fit.
inline int64_t remainder_of(int64_t x, int64_t y) {
    if (y == -1) return 0;  // the most negative x would overflow
    if (x == static_cast<int32_t>(x) && y == static_cast<int32_t>(y))
        return static_cast<int32_t>(x) % static_cast<int32_t>(y);
    return x % y;
}

// The one integer arithmetic of the machine, for i_ADD, i_SUB, i_MUL and i_MOD on integers of
// magnitude below 2^62 (exact_cell's): false, *r unset, when the result is no integer the
// machine holds exactly, so that the caller leaves the operation to the number arithmetic. A
// zero product of a negative factor is -0 for the x87, which no integer holds; a remainder
// by 0 is a failure of its own.
template <i_set Op>
inline __attribute__((always_inline)) bool int_arith(int64_t x, int64_t y, int64_t* r) {
    static_assert(Op == i_ADD || Op == i_SUB || Op == i_MUL || Op == i_MOD);
    if constexpr (Op == i_ADD) {
        *r = x + y;  // below 2^62 each, no sum overflows
    } else if constexpr (Op == i_SUB) {
        *r = x - y;
    } else if constexpr (Op == i_MUL) {
        return !__builtin_mul_overflow(x, y, r) && (*r != 0 || (x >= 0 && y >= 0));
    } else {
        if (y == 0) return false;
        *r = remainder_of(x, y);
    }
    return true;
}

// The same, for the integers of whole statements: false also when the result is 2^62 or more
// in magnitude; x takes the result.
template <i_set Op>
inline __attribute__((always_inline)) bool whole_arith(int64_t& x, int64_t y) {
    int64_t r;
    if (!int_arith<Op>(x, y, &r)) return false;
    // A remainder is smaller than its divisor.
    if (Op != i_MOD && !fits_whole(r)) return false;
    x = r;
    return true;
}
