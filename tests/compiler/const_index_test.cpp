// The constant pool's index: a value is found at the first pool index holding an equal value,
// whoever filled the pool, and a value never stored is entered at the end.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "compiler/tablemgr.h"
#include "tests/core/cells.h"

namespace {

// What a lookup is given: a number, a string or a boolean.
struct Value {
    TipoSimple type;
    long double num = 0;
    std::string str;
    char flag = 0;

    const void* bytes() const {
        return type == s_NUM   ? static_cast<const void*>(&num)
               : type == s_STR ? static_cast<const void*>(str.c_str())
                               : &flag;
    }
};

Value num(long double x) {
    return {s_NUM, x, "", 0};
}
Value str(const std::string& s) {
    return {s_STR, 0, s, 0};
}
Value flag(bool b) {
    return {s_BOOL, 0, "", static_cast<char>(b ? 1 : 0)};
}

struct Case {
    const char* what;
    std::vector<Value> pooled;  // put straight into the pool first, as another table would
    std::vector<Value> added;   // then added through the table, in order
    std::vector<int> expected;  // the index each addition returns
};

TEST(ConstIndex, FindsTheFirstIndexOfAnEqualValue) {
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const Case cases[] = {
        {"new values go to the end", {}, {num(1), num(2), num(1)}, {0, 1, 0}},
        {"0 and -0 are one constant", {}, {num(0.0L), num(-0.0L)}, {0, 0}},
        {"whole and fractional", {}, {num(3), num(3.5L), num(3.0L), num(3.5L)}, {0, 1, 0, 1}},
        {"a NaN equals nothing", {}, {num(nan), num(nan)}, {0, 1}},
        {"kinds never match each other",
         {},
         {num(1), str("1"), flag(true), str(""), flag(false), str("")},
         {0, 1, 2, 3, 4, 3}},
        {"strings by their whole text",
         {},
         {str("a"), str("ab"), str("a"), str("ab")},
         {0, 1, 0, 1}},
        {"the pool's own cells, twins included",
         {num(7), str("x"), num(7), flag(true)},
         {num(7), str("x"), flag(true), num(8)},
         {0, 1, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZQ_RTStack pool;
        ASSERT_TRUE(pool.createStack(RTSTACK_MIN_CELLS));
        TableMgr table(&pool);
        for (const Value& v : c.pooled) {
            ZQVal cell{};
            ASSERT_TRUE(mk_val(v.type, v.bytes(), &cell));
            pool.addConst(&cell);
        }
        for (size_t i = 0; i < c.added.size(); ++i)
            EXPECT_EQ(table.addGblConst(c.added[i].type, c.added[i].bytes()), c.expected[i]) << i;
        pool.removeAllConsts();
    }
}

// Past the index's regrowths, with values added through the table and straight to the pool
// in turns, every value is still found where it was first stored.
TEST(ConstIndex, KeepsFindingValuesAsThePoolGrows) {
    ZQ_RTStack pool;
    ASSERT_TRUE(pool.createStack(5000));
    TableMgr table(&pool);
    for (int i = 0; i < 3000; ++i) {
        const long double x = i % 2 ? i : -i * 0.5L;
        if (i % 3) {
            ASSERT_EQ(table.addGblConst(s_NUM, &x), i);
        } else {
            ZQVal cell = num_cell(x);
            pool.addConst(&cell);
        }
    }
    for (int i = 2999; i >= 0; --i) {
        const long double x = i % 2 ? i : -i * 0.5L;
        EXPECT_EQ(table.locateGblConst(s_NUM, &x), i);
    }
    const long double absent = 0.25L;
    EXPECT_EQ(table.locateGblConst(s_NUM, &absent), -1);
    pool.removeAllConsts();
}

TEST(ConstIndex, AFullPoolTakesNoMore) {
    ZQ_RTStack pool;
    ASSERT_TRUE(pool.createStack(RTSTACK_MIN_CELLS));
    TableMgr table(&pool);
    for (int i = 0; i < RTSTACK_MIN_CELLS; ++i) {
        const long double x = i;
        ASSERT_EQ(table.addGblConst(s_NUM, &x), i);
    }
    const long double more = -1;
    const long double known = 10;
    EXPECT_EQ(table.addGblConst(s_NUM, &more), -1);
    EXPECT_EQ(table.addGblConst(s_NUM, &known), 10);
    pool.removeAllConsts();
}

}  // namespace
