// Arrays and strings of all runs count against one budget; a request past it takes nothing
// and ends the run with "No hay suficiente memoria".
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lang/memory_budget.h"
#include "tests/core/vm_fixture.h"

namespace {

class MemoryBudget : public VMTest {
  protected:
    static constexpr std::size_t kBudget = std::size_t{1} << 20;
    std::size_t baseline = 0;

    void SetUp() override {
        VMTest::SetUp();
        set_memory_budget(kBudget);
        baseline = memory_in_use();
    }
    void TearDown() override { set_memory_budget(ZQ_DEFAULT_MEMORY_BUDGET); }

    std::string failure() {
        return get_abort_descrip(static_cast<abort_reason>(e.getAbortReason()));
    }
};

TEST_F(MemoryBudget, BlocksAndStringsShareItAndGiveBackWhatTheyTook) {
    const int half = static_cast<int>(kBudget / 2 / sizeof(ZQVal));
    ZQVal_Cluster* block = ZQVal_Cluster::crear(half, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_GE(memory_in_use() - baseline, kBudget / 2);
    EXPECT_EQ(ZQVal_Cluster::crear(half, 0), nullptr) << "a second half does not fit";
    char* text = zqval_newstr(300000);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(zqval_newstr(300000), nullptr) << "nor does a string past what is left";
    zqval_freestr(text);
    delete block;
    EXPECT_EQ(memory_in_use(), baseline);
}

// A matriz of 1000 rows of 1000 numbers (16 MB) under a budget of 1 MiB: the row is built,
// the outer array is refused before the first copy of it.
TEST_F(MemoryBudget, DimIsRefusedBeforeItsCopiesAreMade) {
    EXPECT_EQ(run({{i_LD_NUM, 1, 0},
                   {i_LD_NUM, 1000, 0},
                   {i_LD_NUM, 1, 0},
                   {i_LD_NUM, 1000, 0},
                   {i_LD_NUM, 0, 0},
                   {i_DIM, 0, 1},
                   {i_DIM, 0, 1},
                   {i_HALT, 0, 0}}),
              0);
    EXPECT_EQ(failure(), "No hay suficiente memoria");
    EXPECT_EQ(memory_in_use(), baseline) << "the failed run gave everything back";
}

// Loads copy: the second copy of a 640 KB array does not fit.
TEST_F(MemoryBudget, CopiesOfArraysCount) {
    EXPECT_EQ(run({{i_ENTER, 0, 1},
                   {i_LD_INT, 0, 0},
                   {i_LD_NUM, 1, 0},
                   {i_LD_NUM, 40000, 0},
                   {i_LD_NUM, 0, 0},
                   {i_DIM, 0, 1},
                   {i_LD_GLOBAL, 1, 1},
                   {i_HALT, 0, 0}}),
              0);
    EXPECT_EQ(failure(), "No hay suficiente memoria");
    EXPECT_EQ(memory_in_use(), baseline);
}

// Two texts of 400,000 characters fit; their concatenation does not.
TEST_F(MemoryBudget, GrowingStringsCount) {
    consts({str_cell("x")});
    const std::size_t with_pool = memory_in_use();
    EXPECT_EQ(run({{i_LD_CONST, 0, 1},
                   {i_LD_NUM, 400000, 0},
                   {i_CALL_STDF, sf_STRDUP, 0},
                   {i_LD_CONST, 0, 1},
                   {i_LD_NUM, 400000, 0},
                   {i_CALL_STDF, sf_STRDUP, 0},
                   {i_CONCAT, 0, 0},
                   {i_HALT, 0, 0}}),
              0);
    EXPECT_EQ(failure(), "No hay suficiente memoria");
    EXPECT_EQ(memory_in_use(), with_pool);
}

// Texts of "x" of these lengths concatenated from left to right, each as soon as it is made,
// on a machine of its own: the abort's description ("" when none) and the result's length.
struct Chain {
    std::string failure;
    std::size_t length = 0;
};

// A machine of its own, whose constant 0 is the text "x" (the output outlives the machine).
struct MachineOfX {
    CaptureOut out;
    ZQExec m{1000};
    MachineOfX() {
        EXPECT_TRUE(m.createStack(500));
        m.set_def_stdout(&out);
        ZQVal x = str_cell("x");
        m.addConst(&x);
    }
};

Chain concatenate(const std::vector<int>& lengths) {
    MachineOfX own;
    ZQExec& m = own.m;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        m.emit(i_LD_CONST, 0, 1);
        m.emit(i_LD_NUM, lengths[i], 0);
        m.emit(i_CALL_STDF, sf_STRDUP, 0);
        if (i > 0) m.emit(i_CONCAT, 0, 0);
    }
    m.emit(i_HALT, 0, 0);
    EXPECT_TRUE(m.initExec(nullptr, 0));
    Chain chain;
    if (!m.exec(0, 0)) {
        chain.failure = get_abort_descrip(static_cast<abort_reason>(m.getAbortReason()));
        return chain;
    }
    const char* text = m.getTopPtr()->str;
    chain.length = zqval_strlen(text);
    EXPECT_EQ(std::strlen(text), chain.length);
    return chain;
}

// A concatenation grows its left operand in place, with spare room when the budget allows it;
// a chain is refused where its result does not fit, and every string gives back what it took.
TEST_F(MemoryBudget, ConcatenationChainsGrowInPlace) {
    const struct {
        const char* name;
        std::size_t budget;
        std::vector<int> lengths;
        const char* failure;
        std::size_t length;
    } cases[] = {
        {"short pieces", kBudget, {1000, 20, 3, 40000, 1}, "", 41024},
        {"no spare room where only the result fits",
         kBudget / 2,
         {100000, 100000, 150000},
         "",
         350000},
        {"budget passed midway",
         kBudget / 2,
         {100000, 100000, 200000},
         "No hay suficiente memoria",
         0},
        {"length limit passed midway",
         kBudget,
         {300000, 300000, 60000},
         "No hay suficiente memoria",
         0},
    };
    for (const auto& c : cases) {
        set_memory_budget(c.budget);
        const Chain chain = concatenate(c.lengths);
        EXPECT_EQ(chain.failure, c.failure) << c.name;
        EXPECT_EQ(chain.length, c.length) << c.name;
        EXPECT_EQ(memory_in_use(), baseline) << c.name;
    }
}

// A call to a routine whose parameters and locals are strings: its return gives back what
// they took, however many of each (a return reads the cells it drops two at a time).
TEST_F(MemoryBudget, ReturnsGiveBackWhatTheirCellsTook) {
    struct Frame {
        int params, locals;
    } const frames[] = {{0, 1}, {1, 0}, {1, 1}, {2, 1}, {1, 2}, {3, 0}, {0, 3}, {2, 2}};
    for (const Frame& f : frames) {
        for (const bool stepping : {false, true}) {
            SCOPED_TRACE(testing::Message() << f.params << " parameters, " << f.locals << " locals"
                                            << (stepping ? ", stepping" : ""));
            {
                MachineOfX own;
                ZQExec& m = own.m;
                for (int p = 0; p < f.params; ++p) m.emit(i_LD_CONST, 0, 1);
                const int routine = f.params + 2;
                m.emit(i_CALL, routine, 0);
                m.emit(i_HALT, 0, 0);
                m.emit(i_ENTER, 0, f.locals);
                for (int l = 0; l < f.locals; ++l) m.emit(i_LD_CONST, 0, 1);
                m.emit(i_RET, 0, f.params + f.locals);
                ASSERT_TRUE(m.initExec(nullptr, 0));
                ASSERT_EQ(run_loop(m, stepping), 1);
                m.stop();
            }
            EXPECT_EQ(memory_in_use(), baseline);
        }
    }
}

}  // namespace
