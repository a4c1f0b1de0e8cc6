/*
 * Checks the value cell ZQVal and its helpers: raw moves of blocks of cells, deep copies,
 * assignment between fixed, open and undimensioned arrays, ordering and constant comparison, and
 * the size caps on strings and clusters. Cells are built with num_cell, str_cell, array_cell and
 * null_array_cell and released with rm_val, so the sanitizer build sees leaks and double releases.
 * Several tests pin down which side owns storage after zqval_assign, which either moves the
 * source, copies into the target's block or refuses with 0.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lang/zqval.h"
#include "tests/core/cells.h"

namespace {

// One size for every cell, holding nothing that points into the cell itself: a block of cells
// moves as plain memory (the array builder and the constant pool move them so), and the moved
// cells own what the old ones did, released once (the sanitizer build sees a double release).
TEST(ZQVal, BlocksOfCellsMoveAsPlainMemory) {
    // The tests read element i of an array_cell as i + 1, so element 2 of the third cell is 3;
    // true makes that block dynamic.
    ZQVal from[3] = {num_cell(2.5L), str_cell("texto"), array_cell(3, true)};
    ZQVal to[3];
    std::memcpy(static_cast<void*>(to), from, sizeof from);
    // After zeroing, only `to` owns the text and the block, so the loop below releases each
    // exactly once.
    std::memset(static_cast<void*>(from), 0, sizeof from);  // dropped without release
    EXPECT_EQ(num_of(&to[0]), 2.5L);
    EXPECT_STREQ(to[1].str, "texto");
    ASSERT_NE(to[2].cluster, nullptr);
    EXPECT_EQ(num_of(to[2].cluster->get_elem_ptr(2)), 3);
    for (ZQVal& v : to) rm_val(&v);
}

TEST(ZQVal, CopyIsDeep) {
    ZQVal s = str_cell("hola");
    ZQVal d{};
    // zqval_copy returns 1 on success and gives d a text of its own, so writing into d leaves s
    // unchanged.
    ASSERT_EQ(zqval_copy(&d, &s), 1);
    d.str[0] = 'H';
    EXPECT_STREQ(s.str, "hola");
    EXPECT_STREQ(d.str, "Hola");

    // Copying over a string releases it first (checked by the sanitizer build).
    ASSERT_EQ(zqval_copy(&d, &s), 1);
    EXPECT_STREQ(d.str, "hola");
    rm_val(&s);
    rm_val(&d);
    // rm_val leaves the released cell typed s_NADA.
    EXPECT_EQ(d.tipo, s_NADA);
}

TEST(ZQVal, MatrixCopyIsDeep) {
    const ZQVal row = array_cell(3, false);
    // Both rows are built from row, so the matrix is 2 by 3 and m[1][2] reads 3.
    ZQVal m = array_cell(2, false, &row);
    ZQVal c{};
    ASSERT_EQ(zqval_copy(&c, &m), 1);
    // Writing into the copy's innermost cell shows that the rows were copied too, not shared with
    // m.
    set_num(&c.cluster->cells[1].cluster->cells[2], 99);
    EXPECT_EQ(num_of(&m.cluster->cells[1].cluster->cells[2]), 3);
    EXPECT_FALSE(c.cluster->is_dynamic());
    rm_val(&c);
    rm_val(&m);
    // row is const, so a mutable copy of the cell is what gets released.
    ZQVal r = row;
    rm_val(&r);
}

TEST(ZQVal, AssignMovesTheText) {
    ZQVal d = str_cell("viejo");
    ZQVal s = str_cell("nuevo");
    char* text = s.str;
    ASSERT_EQ(zqval_assign(&d, &s), 1);
    // Assignment hands over the text pointer itself and empties the source, so only d is released.
    EXPECT_EQ(d.str, text);
    EXPECT_EQ(s.tipo, s_NADA);
    rm_val(&d);
}

TEST(ZQVal, StaticIntoOpenArrayMakesItDynamic) {
    ZQVal open = null_array_cell();
    ZQVal fixed = array_cell(3, false);
    // An undimensioned array takes on the fixed array's size, 3, but becomes dynamic.
    ASSERT_EQ(zqval_assign(&open, &fixed), 1);
    ASSERT_NE(open.cluster, nullptr);
    EXPECT_TRUE(open.cluster->is_dynamic());
    EXPECT_EQ(open.cluster->get_size(), 3);

    // ... and that open array cannot go back into a fixed-size one.
    ZQVal target = array_cell(3, false);
    ZQVal_Cluster* before = target.cluster;
    ZQVal tmp{};
    ASSERT_EQ(zqval_copy(&tmp, &open), 1);
    // A dynamic source into a fixed array returns 0 and leaves the target's block and its first
    // element, 1, untouched.
    EXPECT_EQ(zqval_assign(&target, &tmp), 0);
    EXPECT_EQ(target.cluster, before);
    EXPECT_EQ(num_of(&target.cluster->cells[0]), 1);
    rm_val(&tmp);  // a refused source keeps its storage
    rm_val(&target);
    rm_val(&open);
}

TEST(ZQVal, StaticIntoStaticCopiesElements) {
    ZQVal target = array_cell(3, false);
    ZQVal_Cluster* block = target.cluster;
    ZQVal src = array_cell(3, false);
    set_num(&src.cluster->cells[1], 42);
    // With equal sizes the elements are copied into the target's own block, which stays fixed.
    ASSERT_EQ(zqval_assign(&target, &src), 1);
    EXPECT_EQ(target.cluster, block);
    EXPECT_EQ(num_of(&target.cluster->cells[1]), 42);
    EXPECT_FALSE(target.cluster->is_dynamic());
    rm_val(&target);
}

TEST(ZQVal, NestedDynamicIntoStaticIsRefused) {
    const ZQVal fixed_row = array_cell(2, false);
    ZQVal target = array_cell(2, false, &fixed_row);
    const ZQVal open_row = array_cell(2, true);
    ZQVal src = array_cell(2, false, &open_row);
    // Both outer arrays are fixed, but the source's rows are dynamic, so the whole assignment is
    // refused.
    EXPECT_EQ(zqval_assign(&target, &src), 0);
    rm_val(&src);
    rm_val(&target);
    ZQVal a = fixed_row, b = open_row;
    rm_val(&a);
    rm_val(&b);
}

TEST(ZQVal, UndimensionedIntoOpenLeavesNoStorage) {
    ZQVal open = array_cell(2, true);
    ZQVal none = null_array_cell();
    // Assigning an undimensioned array drops the target's storage, whether open or fixed, while
    // the cell stays an array.
    ASSERT_EQ(zqval_assign(&open, &none), 1);
    EXPECT_EQ(open.tipo, s_CLUSTER);
    EXPECT_EQ(open.cluster, nullptr);

    ZQVal fixed = array_cell(2, false);
    ZQVal none2 = null_array_cell();
    ASSERT_EQ(zqval_assign(&fixed, &none2), 1);
    EXPECT_EQ(fixed.cluster, nullptr);
}

TEST(ZQVal, DynamicIntoDynamicTakesTheBlockOver) {
    ZQVal open = array_cell(2, true);
    ZQVal src = array_cell(5, true);
    ZQVal_Cluster* block = src.cluster;
    // Between two dynamic arrays the source's block is taken over whole, although its size, 5,
    // differs from the target's 2.
    ASSERT_EQ(zqval_assign(&open, &src), 1);
    EXPECT_EQ(open.cluster, block);
    rm_val(&open);
}

TEST(ZQVal, Comparisons) {
    // eq, gt and ge are the expected results of comparing a with b, each 0 or 1.
    struct Case {
        ZQVal a, b;
        int eq, gt, ge;
    } cases[] = {
        {num_cell(1), num_cell(2), 0, 0, 0},           {num_cell(2), num_cell(2), 1, 0, 1},
        {num_cell(-0.0L), num_cell(0), 1, 0, 1},       {bool_cell(true), bool_cell(false), 0, 1, 1},
        {str_cell("Zeta"), str_cell("alfa"), 0, 0, 0}, {str_cell("ab"), str_cell("abc"), 0, 0, 0},
        {str_cell(""), str_cell("a"), 0, 0, 0},        {str_cell("b"), str_cell("a"), 0, 1, 1},
        {str_cell("x"), str_cell("x"), 1, 0, 1},
    };
    // Strings order byte by byte: "Zeta" is below "alfa" because upper case comes first, a prefix
    // is below its longer string, and -0.0 equals 0.
    for (Case& c : cases) {
        EXPECT_EQ(zqval_eq(&c.a, &c.b), c.eq);
        EXPECT_EQ(zqval_gt(&c.a, &c.b), c.gt);
        EXPECT_EQ(zqval_ge(&c.a, &c.b), c.ge);
        rm_val(&c.a);
        rm_val(&c.b);
    }
}

TEST(ZQVal, ConstEq) {
    ZQVal s = str_cell("Hola");
    ZQVal n = num_cell(5);
    const long double five = 5;
    // const_eq takes a type tag and a pointer to raw data; text compares case by case, and a
    // number never matches a string cell.
    EXPECT_EQ(const_eq(s_STR, "Hola", &s), 1);
    EXPECT_EQ(const_eq(s_STR, "hola", &s), 0);
    EXPECT_EQ(const_eq(s_NUM, &five, &n), 1);
    EXPECT_EQ(const_eq(s_NUM, &five, &s), 0);
    rm_val(&s);
}

TEST(ZQVal, StringLimit) {
    // ZQ_MAX_STRBUF counts the closing NUL, so ZQ_MAX_STRBUF - 1 characters is the longest string
    // allowed.
    const std::string max(ZQ_MAX_STRBUF - 1, 'x');
    char* s = zqval_strdup(max.c_str());
    ASSERT_NE(s, nullptr);
    char* y = zqval_strdup("y");
    char* none = zqval_strdup("");
    // A refused append returns nullptr and s stays with the caller, which is why s is still freed
    // below.
    EXPECT_EQ(zqval_strappend(s, y), nullptr);
    EXPECT_EQ(zqval_strlen(s), max.size()) << "a refused append leaves the string as it was";
    // Appending an empty string at the limit succeeds, and its result replaces s.
    s = zqval_strappend(s, none);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(zqval_strlen(s), max.size());
    zqval_freestr(none);
    zqval_freestr(y);
    zqval_freestr(s);
    EXPECT_EQ(zqval_newstr(ZQ_MAX_STRBUF + 1), nullptr);
    EXPECT_EQ(zqval_strdup((max + "y").c_str()), nullptr);
}

TEST(ZQVal, ClusterLimits) {
    EXPECT_EQ(ZQVal_Cluster::crear(ZQ_MAX_CLUSTER_CELLS + 1, 0), nullptr);
    // With 1 as the second argument the count field holds the size negated, -4, while get_size
    // reports 4; fresh elements are s_NADA.
    ZQVal_Cluster* c = ZQVal_Cluster::crear(4, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->count, -4);
    EXPECT_EQ(c->get_size(), 4);
    EXPECT_EQ(c->get_elem_ptr(3)->tipo, s_NADA);
    delete c;
}

}  // namespace
