#include "lang/memory_budget.h"

#include <algorithm>
#include <atomic>

namespace {

// Process-wide: the compiler on the GUI thread and a run on the worker share the machine.
std::atomic<std::size_t> budget{ZQ_DEFAULT_MEMORY_BUDGET};
std::atomic<std::size_t> taken{0};  // held by cells and strings, plus the threads' credits

// Each thread takes the budget in slices and serves its small requests from what is left of
// them, so that a string costs no atomic operation; what a thread still holds goes back when
// it ends. A slice is small beside any budget, so the bound stays tight.
constexpr std::size_t kSlice = std::size_t{64} << 10;

bool take_shared(std::size_t bytes) {
    const std::size_t before = taken.fetch_add(bytes, std::memory_order_relaxed);
    const std::size_t limit = budget.load(std::memory_order_relaxed);
    if (bytes <= limit && before <= limit - bytes) return true;
    taken.fetch_sub(bytes, std::memory_order_relaxed);
    return false;
}

struct Credit {
    std::size_t bytes = 0;
    ~Credit() { taken.fetch_sub(bytes, std::memory_order_relaxed); }
};

thread_local Credit credit;

}  // namespace

void set_memory_budget(std::size_t bytes) {
    budget.store(bytes, std::memory_order_relaxed);
}

std::size_t get_memory_budget() {
    return budget.load(std::memory_order_relaxed);
}

std::size_t memory_in_use() {
    return taken.load(std::memory_order_relaxed) - credit.bytes;
}

bool memory_fits(std::size_t bytes) {
    if (bytes <= credit.bytes) return true;
    const std::size_t limit = get_memory_budget();
    const std::size_t more = bytes - credit.bytes;
    return more <= limit && taken.load(std::memory_order_relaxed) <= limit - more;
}

bool memory_take(std::size_t bytes) {
    Credit& c = credit;
    if (bytes <= c.bytes) {
        c.bytes -= bytes;
        return true;
    }
    const std::size_t more = bytes - c.bytes;
    // A whole slice when it fits, else just what is missing.
    const std::size_t slice = std::max(more, kSlice);
    if (take_shared(slice)) {
        c.bytes += slice - bytes;
        return true;
    }
    if (slice == more || !take_shared(more)) return false;
    c.bytes = 0;
    return true;
}

void memory_give(std::size_t bytes) {
    Credit& c = credit;
    c.bytes += bytes;
    if (c.bytes > 2 * kSlice) {
        taken.fetch_sub(c.bytes - kSlice, std::memory_order_relaxed);
        c.bytes = kSlice;
    }
}
