#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "lang/rtstack.h"

// The first pool index of each constant value, for a compiler that looks up every literal it
// reads: open addressing over the pool's indices, with a value hashed where it lies rather
// than copied into a key. Values share a key when their kinds are the same and their bytes
// are: a number's ten bytes (0 and -0 alike, as const_eq has them equal), a string's text,
// a boolean's byte. A key found is still checked by const_eq.
class ConstIndex {
  public:
    // Enters the pool's cells added since the last call, in pool order, so the first index
    // of a key is the one kept.
    void catchUp(const ZQ_RTStack& pool);
    // The first entered index holding a value equal to value, or -1.
    int find(TipoSimple type, const void* value, const ZQ_RTStack& pool) const;

  private:
    struct Slot {
        std::size_t hash;
        int index;  // -1: empty
    };
    // A value's key bytes; a number's are written to num.
    using NumBytes = char[10];
    static std::string_view key_of(TipoSimple type, const void* value, NumBytes& num);
    static std::string_view cell_key(const ZQVal* c, NumBytes& num);
    static std::size_t hash_of(TipoSimple type, std::string_view key);
    // The slot holding key, or the empty slot where it would go.
    std::size_t probe(std::size_t hash, TipoSimple type, std::string_view key,
                      const ZQ_RTStack& pool) const;
    void grow();

    std::vector<Slot> slots;
    int entered = 0;
};
