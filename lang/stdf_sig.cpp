/*
 * Holds each standard subroutine's signature in one table and looks a signature up by identifier
 * through an index. The index is a function-local static array of 1000 pointers, filled from the
 * table on its first use. An identifier that is missing from the table, or outside 0 to 999, gives
 * null.
 */
#include "lang/stdf_sig.h"

namespace {

// The order is free, since lookups go through the index. Letters follow stdf_sig.h: INC takes a
// variable's address and a number and leaves a result, while CLS takes nothing and leaves none.
const StdfSig sigs[] = {
    {sf_INC, "RN", true},
    {sf_DEC, "RN", true},
    {sf_RANDOM, "NN", true},
    {sf_ASCII, "N", true},
    {sf_ORD, "S", true},
    {sf_MIN, "DD", true},
    {sf_MAX, "DD", true},
    {sf_INTERCAMBIAR, "KK", false},
    {sf_ABS, "N", true},
    {sf_ARCTAN, "N", true},
    {sf_SIN, "N", true},
    {sf_COS, "N", true},
    {sf_TAN, "N", true},
    {sf_EXP, "N", true},
    {sf_INT, "N", true},
    {sf_LOG, "N", true},
    {sf_SQRT, "N", true},
    {sf_STR, "NNNS", true},
    {sf_VAL, "S", true},
    {sf_STRLEN, "S", true},
    {sf_SUBSTR, "SNN", true},
    {sf_POS, "SSN", true},
    {sf_REPLCH, "RNS", false},
    {sf_UPPER, "S", true},
    {sf_LOWER, "S", true},
    {sf_STRDUP, "SN", true},
    {sf_LEER, "K", false},
    {sf_IMPRIMIR, "*", false},
    {sf_EOF, "", true},
    {sf_SET_STDIN, "S", true},
    {sf_SET_STDOUT, "SS", true},
    {sf_CLS, "", false},
    {sf_SET_CURPOS, "NN", false},
    {sf_GET_CURPOS, "RR", false},
    {sf_READKEY, "N", true},
    {sf_BEEP, "NN", false},
    {sf_SET_COLOR, "NN", false},
    {sf_GET_COLOR, "RR", false},
    {sf_GET_SCRSIZE, "RR", false},
    {sf_SEC, "", true},
    {sf_MEM, "", true},
    {sf_PCOUNT, "", true},
    {sf_PARAMVAL, "N", true},
    {sf_SET_IFS, "S", false},
    {sf_GET_IFS, "", true},
    {sf_SET_OFS, "S", false},
    {sf_GET_OFS, "", true},
    {sf_ALEN, "RN", true},
    {sf_RUNCMD, "S", true},
    {sf_TERMINAR, "S", false},
};

// Identifiers are below 1000; the machine looks one up at every call.
constexpr int kIds = 1000;

struct SigIndex {
    const StdfSig* by_id[kIds] = {};
    SigIndex() {
        // Each id in sigs must be below kIds, because it is stored with no bound check. If an id
        // appears twice, the later entry wins.
        for (const StdfSig& s : sigs) by_id[s.id] = &s;
    }
};

}  // namespace

const StdfSig* stdf_sig(int32_t id) {
    // Initialised once, on the first call, even if several threads make that first call at once.
    static const SigIndex index;
    return id >= 0 && id < kIds ? index.by_id[id] : nullptr;
}
