// The blocks that run-time strings live in, kept by size on each thread when released: a
// program that builds strings releases and takes blocks of the same few sizes at every turn,
// which the allocator served at some 150 instructions a pair, a quarter of all string work.
#pragma once

#include <cstddef>

// A block of bytes, a size zqval_newstr rounds to (16 times n plus 8); null when memory runs
// out. Released with string_block_free and the same size; a plain malloc block otherwise.
void* string_block_alloc(std::size_t bytes);
void string_block_free(void* block, std::size_t bytes);
