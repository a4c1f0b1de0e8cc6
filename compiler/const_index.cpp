/*
 * Maps each constant value to the first pool index that holds it, so a literal that is read again
 * reuses its cell. catchUp takes the pool cells added since its last call and builds each one's
 * key (cell_key, then key_of). It hashes the key (hash_of), finds a slot by linear probing (probe)
 * and grows the power-of-two table before it passes half full. find builds the same key from a raw
 * value, probes, and confirms a hit with const_eq. find sees only cells that an earlier catchUp
 * entered.
 */
#include "compiler/const_index.h"

#include <cstring>
#include <functional>

std::string_view ConstIndex::key_of(TipoSimple type, const void* value, NumBytes& num) {
    switch (type) {
        case s_NUM: {
            long double x = *static_cast<const long double*>(value);
            // The assignment stores positive zero, so -0 and +0 give the same bytes and one key.
            if (x == 0) x = 0;
            std::memcpy(num, &x, sizeof num);  // the x87 format's ten bytes
            return {num, sizeof num};
        }
        case s_BOOL:
            // A boolean's key is its one byte, read where it lies.
            return {static_cast<const char*>(value), 1};
        default:
            // Any other kind is read as NUL-terminated text, and the view's length comes from the
            // terminator.
            return static_cast<const char*>(value);
    }
}

// Numbers are read through num_of and normalised like a raw value, so a cell and a looked-up
// literal of equal value give equal keys.
std::string_view ConstIndex::cell_key(const ZQVal* c, NumBytes& num) {
    if (c->tipo == s_NUM) {
        const long double x = num_of(c);
        return key_of(s_NUM, &x, num);
    }
    return key_of(
        c->tipo,
        c->tipo == s_BOOL ? static_cast<const void*>(&c->b) : static_cast<const void*>(c->str),
        num);
}

// Most keys are a number's ten bytes: they are mixed as two words, with no general hash's
// loop over bytes. Small whole numbers differ only in high bits, which the mix spreads.
std::size_t ConstIndex::hash_of(TipoSimple type, std::string_view key) {
    if (type != s_NUM) return std::hash<std::string_view>{}(key);
    std::uint64_t low = 0;
    std::uint16_t high = 0;
    std::memcpy(&low, key.data(), sizeof low);
    std::memcpy(&high, key.data() + sizeof low, sizeof high);
    std::uint64_t x = low ^ (std::uint64_t{high} << 48) ^ high;
    x = (x ^ (x >> 33)) * 0xff51afd7ed558ccdULL;
    x = (x ^ (x >> 33)) * 0xc4ceb9fe1a85ec53ULL;
    return static_cast<std::size_t>(x ^ (x >> 33));
}

std::size_t ConstIndex::probe(std::size_t hash, TipoSimple type, std::string_view key,
                              const ZQ_RTStack& pool) const {
    // The size is 64 doubled by grow, so mask takes hash modulo it. The table is kept at most half
    // full, so the loop always reaches an empty slot.
    const std::size_t mask = slots.size() - 1;
    for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
        const Slot& slot = slots[s];
        if (slot.index < 0) return s;
        // Checking the stored hash first avoids fetching and re-keying pool cells for most
        // mismatches.
        if (slot.hash != hash) continue;
        const ZQVal* c = pool.getConstPtr(slot.index);
        NumBytes num;
        // The kinds must match too: a string whose text is one byte can have the same key bytes as
        // a boolean.
        if (c->tipo == type && cell_key(c, num) == key) return s;
    }
}

void ConstIndex::grow() {
    // Builds the new empty table (64 slots at first, then double the size) and swaps it in, so old
    // holds the entries to re-enter.
    std::vector<Slot> old(slots.empty() ? 64 : 2 * slots.size(), Slot{0, -1});
    old.swap(slots);
    const std::size_t mask = slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.index < 0) continue;
        // Stored hashes are reused without touching the pool. No two old entries have equal keys,
        // so only an empty slot is needed.
        std::size_t s = slot.hash & mask;
        while (slots[s].index >= 0) s = (s + 1) & mask;
        slots[s] = slot;
    }
}

void ConstIndex::catchUp(const ZQ_RTStack& pool) {
    for (; entered < pool.getConstantsSize(); ++entered) {
        // Growing before the insert keeps the table at most half full. For example, the 33rd cell
        // (entered 32) needs 66 > 64 slots, so the table goes to 128.
        if (2 * (static_cast<std::size_t>(entered) + 1) > slots.size()) grow();
        const ZQVal* c = pool.getConstPtr(entered);
        NumBytes num;
        const std::string_view key = cell_key(c, num);
        const std::size_t hash = hash_of(c->tipo, key);
        Slot& slot = slots[probe(hash, c->tipo, key, pool)];
        // A filled slot holds an equal earlier value, so a duplicate cell is skipped and the first
        // index stays.
        if (slot.index < 0) slot = Slot{hash, entered};
    }
}

int ConstIndex::find(TipoSimple type, const void* value, const ZQ_RTStack& pool) const {
    // With no slots, mask would be size minus one on a size of zero.
    if (slots.empty()) return -1;
    NumBytes num;
    const std::string_view key = key_of(type, value, num);
    const Slot& slot = slots[probe(hash_of(type, key), type, key, pool)];
    return slot.index >= 0 && const_eq(type, value, pool.getConstPtr(slot.index)) ? slot.index : -1;
}
