// The worker's waits: answered, stopped (before, during or instead of an answer), timed out;
// published from the start of the announcement; one slot's answer or stop never reaches
// another.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "util/wait_slot.h"

namespace {

// Spins until cond holds or about five seconds pass.
template <class F>
bool eventually(F cond) {
    for (int i = 0; i < 5000 && !cond(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return cond();
}

TEST(WaitSlot, AnswerBeforeTheWorkerSleepsIsNotLost) {
    WaitSlot slot;
    int value = 0;
    // The "GUI" answers inside the announcement, before the worker reaches its wait.
    const auto r = slot.wait([&] { EXPECT_TRUE(slot.answer([&] { value = 7; })); });
    EXPECT_EQ(r, WaitSlot::answered);
    EXPECT_EQ(value, 7);
}

TEST(WaitSlot, StopReleasesAWaitingWorker) {
    WaitSlot slot;
    std::atomic<int> result{-1};
    std::thread worker([&] { result = slot.wait({}); });
    ASSERT_TRUE(eventually([&] { return slot.waiting(); }));
    slot.stop();
    worker.join();
    EXPECT_EQ(result, WaitSlot::stopped);
}

TEST(WaitSlot, WaitAfterAStopReturnsAtOnceWithoutAnnouncing) {
    WaitSlot slot;
    slot.stop();
    bool announced = false;
    EXPECT_EQ(slot.wait([&] { announced = true; }), WaitSlot::stopped);
    EXPECT_FALSE(announced);
    slot.reset();
    EXPECT_EQ(slot.wait([&] { slot.answer(); }), WaitSlot::answered);
}

TEST(WaitSlot, AnswerAfterAStopOrWithoutAWaiterDoesNothing) {
    WaitSlot slot;
    bool filled = false;
    EXPECT_FALSE(slot.answer([&] { filled = true; }));
    slot.stop();
    EXPECT_FALSE(slot.answer([&] { filled = true; }));
    EXPECT_FALSE(filled);
}

TEST(WaitSlot, TimeLimitEndsAnUnansweredWait) {
    WaitSlot slot;
    EXPECT_EQ(slot.wait({}, 20), WaitSlot::timed_out);
    EXPECT_FALSE(slot.waiting());
    // A late answer finds nobody waiting and cannot satisfy the next wait in advance.
    EXPECT_FALSE(slot.answer());
    EXPECT_EQ(slot.wait({}, 20), WaitSlot::timed_out);
}

TEST(WaitSlot, StopEndsATimedWaitEarly) {
    WaitSlot slot;
    std::atomic<int> result{-1};
    std::thread worker([&] { result = slot.wait({}, 60000); });
    ASSERT_TRUE(eventually([&] { return slot.waiting(); }));
    slot.stop();
    worker.join();
    EXPECT_EQ(result, WaitSlot::stopped);
}

// The moments at which a user stop can meet a wait: each ends it as stopped, never answered.
struct StopMoment {
    const char* name;
    // Runs the wait on `slot` and stops it at the moment; the wait's result.
    WaitSlot::Result (*run)(WaitSlot& slot);
};

const StopMoment STOP_MOMENTS[] = {
    {"before the wait is published",
     [](WaitSlot& slot) {
         slot.stop();
         return slot.wait({});
     }},
    {"while the worker announces it",
     [](WaitSlot& slot) { return slot.wait([&] { slot.stop(); }); }},
    {"while the worker sleeps",
     [](WaitSlot& slot) {
         std::atomic<int> result{-1};
         std::thread worker([&] { result = slot.wait({}); });
         EXPECT_TRUE(eventually([&] { return slot.waiting(); }));
         slot.stop();
         worker.join();
         return static_cast<WaitSlot::Result>(result.load());
     }},
};

TEST(WaitSlot, AStopAtAnyMomentEndsTheWaitAndKeepsEndingLaterOnes) {
    for (const StopMoment& m : STOP_MOMENTS) {
        WaitSlot slot;
        EXPECT_EQ(m.run(slot), WaitSlot::stopped) << m.name;
        EXPECT_FALSE(slot.waiting()) << m.name;
        EXPECT_FALSE(slot.answer()) << m.name;
        EXPECT_EQ(slot.wait({}), WaitSlot::stopped) << m.name;
    }
}

TEST(WaitSlot, TheWaitIsPublishedFromTheStartOfItsAnnouncement) {
    WaitSlot slot;
    bool published = false, after_answer = true;
    slot.wait([&] {
        published = slot.waiting();
        slot.answer();
        after_answer = slot.waiting();
    });
    EXPECT_TRUE(published);
    EXPECT_FALSE(after_answer);
    EXPECT_FALSE(slot.waiting());
}

// After a reset the next run's worker sleeps until it is answered, and gets the answer.
TEST(WaitSlot, AResetSlotWaitsForItsAnswerAgain) {
    WaitSlot slot;
    slot.stop();
    slot.reset();
    std::atomic<int> result{-1};
    std::thread worker([&] { result = slot.wait({}); });
    ASSERT_TRUE(eventually([&] { return slot.waiting(); }));
    EXPECT_TRUE(slot.answer());
    worker.join();
    EXPECT_EQ(result, WaitSlot::answered);
}

// What the GUI thread stores in its answer is what the worker reads after its wait.
TEST(WaitSlot, TheAnswerStoredByTheGuiIsWhatTheWorkerReads) {
    WaitSlot slot;
    std::string answer;
    std::string seen;
    std::thread worker([&] {
        if (slot.wait({}) == WaitSlot::answered) seen = answer;
    });
    ASSERT_TRUE(eventually([&] { return slot.waiting(); }));
    EXPECT_TRUE(slot.answer([&] { answer = "una linea"; }));
    worker.join();
    EXPECT_EQ(seen, "una linea");
}

TEST(WaitSlot, TwoSlotsAreAnsweredAndStoppedApart) {
    WaitSlot a, b;
    std::atomic<int> result{-1};
    std::thread worker([&] { result = a.wait({}); });
    ASSERT_TRUE(eventually([&] { return a.waiting(); }));
    EXPECT_FALSE(b.answer());
    b.stop();
    EXPECT_TRUE(a.waiting());
    EXPECT_TRUE(a.answer());
    worker.join();
    EXPECT_EQ(result, WaitSlot::answered);
    EXPECT_EQ(b.wait({}), WaitSlot::stopped);
    EXPECT_EQ(a.wait([&] { a.answer(); }), WaitSlot::answered);
}

// A debugger park announces itself through two waits on the GUI; a stop of the run during
// the first releases it and the park without either sleeping.
TEST(WaitSlot, AStopDuringANestedAnnouncementReleasesBothWaits) {
    WaitSlot park, gui;
    std::atomic<int> inner{-1}, outer{-1}, second{-1};
    std::thread worker([&] {
        outer = park.wait([&] {
            inner = gui.wait({});
            second = gui.wait({});
        });
    });
    ASSERT_TRUE(eventually([&] { return gui.waiting(); }));
    EXPECT_TRUE(park.waiting());
    gui.stop();
    park.stop();
    worker.join();
    EXPECT_EQ(inner, WaitSlot::stopped);
    EXPECT_EQ(second, WaitSlot::stopped);
    EXPECT_EQ(outer, WaitSlot::stopped);
}

}  // namespace
