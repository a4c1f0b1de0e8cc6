#include "lang/memory_budget.h"

#include <atomic>

namespace {

// Process-wide: the compiler on the GUI thread and a run on the worker share the machine.
std::atomic<std::size_t> budget{ZQ_DEFAULT_MEMORY_BUDGET};
std::atomic<std::size_t> in_use{0};

}  // namespace

void set_memory_budget(std::size_t bytes) {
    budget.store(bytes, std::memory_order_relaxed);
}

std::size_t get_memory_budget() {
    return budget.load(std::memory_order_relaxed);
}

std::size_t memory_in_use() {
    return in_use.load(std::memory_order_relaxed);
}

bool memory_fits(std::size_t bytes) {
    const std::size_t limit = get_memory_budget();
    return bytes <= limit && memory_in_use() <= limit - bytes;
}

bool memory_take(std::size_t bytes) {
    const std::size_t before = in_use.fetch_add(bytes, std::memory_order_relaxed);
    const std::size_t limit = get_memory_budget();
    if (bytes <= limit && before <= limit - bytes) return true;
    in_use.fetch_sub(bytes, std::memory_order_relaxed);
    return false;
}

void memory_give(std::size_t bytes) {
    in_use.fetch_sub(bytes, std::memory_order_relaxed);
}
