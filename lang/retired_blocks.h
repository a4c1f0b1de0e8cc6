// Array blocks that an assignment replaced. An element's address may still be on the stack
// when its block is replaced (`v[i] = f()` where f re-dims v, a by-reference argument v[i],
// a desde over v[i]), and a store through it must not land in freed memory; so the old block
// waits here until no address on the stack points into it.
#pragma once

#include <cstddef>
#include <vector>

#include "lang/zqval.h"

class RetiredBlocks {
  public:
    RetiredBlocks() = default;
    RetiredBlocks(const RetiredBlocks&) = delete;
    RetiredBlocks& operator=(const RetiredBlocks&) = delete;
    ~RetiredBlocks() { release_all(); }

    void add(ZQVal_Cluster* c);
    // Frees the blocks that no address cell of [first, last] points into (nested blocks
    // included), once enough has been retired to pay for scanning those cells.
    void sweep_if_due(const ZQVal* first, const ZQVal* last);
    void release_all();
    std::size_t size() const { return blocks.size(); }

  private:
    std::vector<ZQVal_Cluster*> blocks;
    std::size_t cells = 0;  // of the blocks held, nested ones included
    std::size_t kept = 0;   // cells still held after the last sweep
};
