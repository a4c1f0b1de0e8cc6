// Leaving the plain loop before the program ends: at a breakpoint marker, for a host that
// pauses there, and when another thread calls the loop back through the state word.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "tests/core/vm_fixture.h"

namespace {

// A machine whose host decides whether i_LINE_BREAK pauses the plain loop, as the IDE's does.
class HostedMachine : public ZQExec {
  public:
    explicit HostedMachine(bool pauses) : ZQExec(100) { pause_at_breakpoints = pauses; }
};

// x := 0; line 10 (a breakpoint): x := x + 1; line 11: back to line 10 while x < 3.
const std::vector<INST> COUNT_TO_3 = {
    {i_ENTER, 0, 1},           // 0
    {i_LD_INT, 0, 0},          // 1  global 0
    {i_LD_NUM, 0, 0},          // 2  global 1: x
    {i_LINE_BREAK, 0, 10},     // 3
    {i_LD_ADDR_GLOBAL, 1, 0},  // 4
    {i_LD_GLOBAL, 1, 1},       // 5
    {i_LD_NUM, 1, 0},          // 6
    {i_ADD, 0, 0},             // 7
    {i_STORE, 0, 1},           // 8
    {i_LINE, 0, 11},           // 9
    {i_LD_GLOBAL, 1, 1},       // 10
    {i_LD_NUM, 3, 0},          // 11
    {i_LT, 0, 0},              // 12
    {i_JMPT, -10, 0},          // 13 to 3
    {i_HALT, 0, 0},            // 14
};

TEST(BreakpointMarker, PausesThePlainLoopOnlyForAHostThatAsks) {
    struct Case {
        const char* name;
        bool host_pauses, stepping;
        // The value of x at each pause.
        std::vector<long double> pauses;
    };
    const Case cases[] = {
        {"plain loop, IDE", true, false, {0, 1, 2}},
        {"plain loop, zq", false, false, {}},
        {"one instruction at a time (the stepping loop decides)", true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaptureOut out;
        HostedMachine e(c.host_pauses);
        ASSERT_TRUE(e.createStack(500));
        e.set_def_stdout(&out);
        for (const INST& i : COUNT_TO_3) e.emit(i.opcode, i.op1, i.op2);
        ASSERT_EQ(e.initExec(nullptr, 0), 1);
        const auto x = [&] { return num_of(&e.getInternalStackPtr()[e.getGB() + 1]); };
        std::vector<long double> pauses;
        while (run_loop(e, c.stepping) == 1 && e.getState() == st_PAUSED) {
            pauses.push_back(x());
            // After the marker, on its line: a resume runs the statement, not the marker.
            EXPECT_EQ(e.getPC() - e.getCodeStart(), 4);
            EXPECT_EQ(e.getLine(), 10);
            ASSERT_LE(pauses.size(), 3u);
        }
        EXPECT_EQ(pauses, c.pauses);
        EXPECT_EQ(e.getState(), st_STOPPED);
        EXPECT_EQ(x(), 3);
        e.stop();
    }
}

// What the loop itself wrote (a pause, an end, a failure) is never overwritten by a call
// back, which only a running machine answers.
TEST(Interrupt, OnlyARunningMachineIsCalledBack) {
    const std::pair<run_state, bool> cases[] = {{st_RUNNING, true},
                                                {st_PAUSED, false},
                                                {st_ABORTED, false},
                                                {st_STOPPED, false},
                                                {st_INTERRUPTED, false}};
    for (const auto& [state, answered] : cases) {
        ZQExec e(0);
        e.setState(state);
        EXPECT_EQ(e.interrupt(), answered) << state;
        EXPECT_EQ(e.getState(), answered ? st_INTERRUPTED : state) << state;
    }
}

// A loop that never ends by itself returns to its host when another thread calls it back, and
// exec goes on from there.
TEST_F(VMTest, AnotherThreadCallsAnEndlessLoopBack) {
    code({{i_JMP, 0, 0}, {i_HALT, 0, 0}});
    ASSERT_EQ(e.initExec(nullptr, 0), 1);
    int result = -1;
    std::thread worker([&] { result = e.exec(0, 0); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool called_back = false;
    while (!(called_back = e.interrupt()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    if (!called_back) e.setState(st_STOPPED);  // lets the worker go, so the test can fail
    worker.join();
    ASSERT_TRUE(called_back);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(e.getState(), st_INTERRUPTED);
    EXPECT_EQ(e.getPC(), e.getCodeStart());
    e.setPC(e.getPC() + 1);
    EXPECT_EQ(e.exec(0, 0), 1);
    EXPECT_EQ(e.getState(), st_STOPPED);
}

}  // namespace
