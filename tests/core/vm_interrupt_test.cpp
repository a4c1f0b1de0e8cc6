// Leaving the plain loop before the program ends: at a breakpoint marker, for a host that
// pauses there, and when another thread calls the loop back through the state word.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "tests/core/vm_fixture.h"

namespace {

// A host that pauses the plain loop at the markers of one line, asked at breakpoints only
// or at every marker (a line of 0: a machine without a host).
class LineHost : public LinePause {
  public:
    explicit LineHost(unsigned line) : line(line) {}
    bool pause_at(const ZQExec&, const INST& marker) override { return marker.op2 == line; }

  private:
    unsigned line;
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
        unsigned host_line;  // 0: no host
        bool every_marker, stepping;
        // The value of x at each pause.
        std::vector<long double> pauses;
        int pc_after;  // the pause's instruction, just past the marker
    };
    const Case cases[] = {
        {"plain loop, IDE", 10, false, false, {0, 1, 2}, 4},
        {"plain loop, zq", 0, false, false, {}, 0},
        {"plain loop, a host that asks only at breakpoints, of another line", 11, false, false,
         {}, 0},
        {"plain loop, a host asked at every marker", 11, true, false, {1, 2, 3}, 10},
        {"plain loop, a host asked at every marker, at the breakpoint", 10, true, false,
         {0, 1, 2}, 4},
        {"one instruction at a time (no host is asked)", 10, true, true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaptureOut out;
        ZQExec e(100);
        LineHost host(c.host_line);
        if (c.host_line) e.set_line_pause(&host, c.every_marker);
        ASSERT_TRUE(e.createStack(500));
        e.set_def_stdout(&out);
        for (const INST& i : COUNT_TO_3) e.emit(i.opcode, i.op1, i.op2);
        ASSERT_EQ(e.initExec(nullptr, 0), 1);
        const auto x = [&] { return num_of(&e.getInternalStackPtr()[e.getGB() + 1]); };
        std::vector<long double> pauses;
        while (run_loop(e, c.stepping) == 1 && e.getState() == st_PAUSED) {
            pauses.push_back(x());
            // After the marker, on its line: a resume runs the statement, not the marker.
            EXPECT_EQ(e.getPC() - e.getCodeStart(), c.pc_after);
            EXPECT_EQ(e.getLine(), static_cast<int>(c.host_line));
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
