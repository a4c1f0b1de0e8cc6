#include "lang/retired_blocks.h"

#include <gtest/gtest.h>

#include "tests/core/cells.h"

namespace {

ZQVal addr_cell(ZQVal* target) {
    ZQVal v{};
    v.tipo = s_ADDR;
    v.addr = target;
    return v;
}

// Blocks an assignment replaced stay while an address on the stack points into them or into a
// block nested in them, and are freed once enough has been retired to pay for the scan.
TEST(RetiredBlocks, KeepsTheAddressedBlocksAndFreesTheRest) {
    const ZQVal row = array_cell(2, true);
    ZQVal small = array_cell(3, true);
    ZQVal matrix = array_cell(2, true, &row);
    ZQVal big = array_cell(70000, true);
    ZQVal stack[3] = {num_cell(1), addr_cell(small.cluster->cells + 2),
                      addr_cell(matrix.cluster->cells[1].cluster->cells + 1)};

    RetiredBlocks retired;
    retired.add(small.cluster);
    retired.add(matrix.cluster);
    retired.sweep_if_due(stack, stack + 2);
    EXPECT_EQ(retired.size(), 2u) << "too little retired to pay for a scan";

    retired.add(big.cluster);
    retired.sweep_if_due(stack, stack + 2);
    EXPECT_EQ(retired.size(), 2u) << "the addressed ones stay, the big one goes";
    set_num(stack[1].addr, 7);  // a store through a kept address lands in live memory
    set_num(stack[2].addr, 8);

    stack[1] = stack[2] = num_cell(0);
    ZQVal another = array_cell(70000, true);
    retired.add(another.cluster);
    retired.sweep_if_due(stack, stack + 2);
    EXPECT_EQ(retired.size(), 0u);
    ZQVal r = row;
    rm_val(&r);
}

}  // namespace
