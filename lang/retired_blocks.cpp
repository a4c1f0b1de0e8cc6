#include "lang/retired_blocks.h"

#include <algorithm>
#include <cstdint>

namespace {

// A sweep scans the whole stack; waiting for this many retired cells besides its depth keeps
// its cost below that of the blocks it frees.
constexpr std::size_t SWEEP_MIN_CELLS = 1 << 16;

std::size_t cells_of(const ZQVal_Cluster* c) {
    std::size_t n = c->get_size();
    for (int i = 0; i < c->get_size(); ++i)
        if (c->cells[i].tipo == s_CLUSTER && c->cells[i].cluster)
            n += cells_of(c->cells[i].cluster);
    return n;
}

// Whether one of the sorted addresses points into c or into a block nested in it.
bool pinned(const ZQVal_Cluster* c, const std::vector<std::uintptr_t>& addrs) {
    const auto first = reinterpret_cast<std::uintptr_t>(c->cells);
    const auto last = reinterpret_cast<std::uintptr_t>(c->cells + c->get_size());
    const auto it = std::lower_bound(addrs.begin(), addrs.end(), first);
    if (it != addrs.end() && *it < last) return true;
    for (int i = 0; i < c->get_size(); ++i)
        if (c->cells[i].tipo == s_CLUSTER && c->cells[i].cluster &&
            pinned(c->cells[i].cluster, addrs))
            return true;
    return false;
}

}  // namespace

void RetiredBlocks::add(ZQVal_Cluster* c) {
    if (!c) return;
    blocks.push_back(c);
    cells += cells_of(c);
}

void RetiredBlocks::sweep_if_due(const ZQVal* first, const ZQVal* last) {
    if (blocks.empty()) return;
    const std::size_t depth = last >= first ? static_cast<std::size_t>(last - first + 1) : 0;
    if (cells < kept + std::max(SWEEP_MIN_CELLS, depth)) return;
    std::vector<std::uintptr_t> addrs;
    for (const ZQVal* v = first; v <= last; ++v)
        if (v->tipo == s_ADDR) addrs.push_back(reinterpret_cast<std::uintptr_t>(v->addr));
    std::sort(addrs.begin(), addrs.end());
    std::size_t held = 0;
    std::erase_if(blocks, [&](ZQVal_Cluster* c) {
        if (pinned(c, addrs)) {
            held += cells_of(c);
            return false;
        }
        delete c;
        return true;
    });
    cells = kept = held;
}

void RetiredBlocks::release_all() {
    for (ZQVal_Cluster* c : blocks) delete c;
    blocks.clear();
    cells = kept = 0;
}
