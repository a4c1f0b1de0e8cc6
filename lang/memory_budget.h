// The bound on what the running programs hold: the cells of every array block and the bytes
// of every string, counted together against one budget. A request that would pass it is
// refused before anything is taken, and the run ends with "No hay suficiente memoria" rather
// than exhausting the machine.
#pragma once

#include <cstddef>

// Room for every ordinary teaching program (64 Mi cells) while the machine stays responsive.
constexpr std::size_t ZQ_DEFAULT_MEMORY_BUDGET = std::size_t{1} << 30;

void set_memory_budget(std::size_t bytes);
std::size_t get_memory_budget();
// What cells and strings hold; exact while one thread allocates (each thread keeps a slice
// of the budget in hand).
std::size_t memory_in_use();
// Whether bytes more still fit; nothing is taken.
bool memory_fits(std::size_t bytes);
// Takes bytes from the budget; false, nothing taken, when they do not fit.
bool memory_take(std::size_t bytes);
void memory_give(std::size_t bytes);
