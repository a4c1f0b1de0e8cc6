#include "lang/string_blocks.h"

#include <cstdlib>

namespace {

// Larger blocks are rarer and cost their copying more than their allocation.
constexpr std::size_t kLargest = 4096;
// Blocks a thread keeps of one size, and of all sizes in bytes, outside the memory budget (they
// are no program's). A string growing by a few bytes a turn leaves a block of each size behind,
// which a turn of its next round takes again.
constexpr unsigned char kPerSize = 4;
constexpr std::size_t kKept = std::size_t{256} << 10;

// Released blocks, one list per size, linked through their first bytes.
struct Shelf {
    void* first[kLargest / 16 + 1] = {};
    unsigned char count[kLargest / 16 + 1] = {};
    std::size_t kept = 0;

    ~Shelf() {
        for (void* b : first) {
            while (b) {
                void* next = *static_cast<void**>(b);
                std::free(b);
                b = next;
            }
        }
    }
};

thread_local Shelf shelf;

}  // namespace

void* string_block_alloc(std::size_t bytes) {
    if (bytes <= kLargest) {
        Shelf& s = shelf;
        void*& top = s.first[bytes / 16];
        if (top) {
            void* b = top;
            top = *static_cast<void**>(b);
            --s.count[bytes / 16];
            s.kept -= bytes;
            return b;
        }
    }
    return std::malloc(bytes);
}

void string_block_free(void* block, std::size_t bytes) {
    Shelf& s = shelf;
    if (bytes > kLargest || s.count[bytes / 16] == kPerSize || s.kept + bytes > kKept)
        return std::free(block);
    void*& top = s.first[bytes / 16];
    *static_cast<void**>(block) = top;
    top = block;
    ++s.count[bytes / 16];
    s.kept += bytes;
}
