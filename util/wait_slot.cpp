/*
 * A one-waiter handshake in which one mutex guards three flags: pending marks a published wait,
 * done an answer, and halted a stop that lasts until reset.
 */
#include "util/wait_slot.h"

#include <chrono>

WaitSlot::Result WaitSlot::wait(const std::function<void()>& announce, int timeout_ms) {
    {
        const std::lock_guard l(lock);
        if (halted) return stopped;
        pending = true;
        done = false;
    }
    // announce runs outside the lock so the GUI's answer can take it. An answer that arrives early
    // sets done, which the predicate sees before sleeping.
    if (announce) announce();
    std::unique_lock l(lock);
    const auto over = [this] { return done || halted; };
    bool finished = true;
    if (timeout_ms > 0)
        finished = cv.wait_for(l, std::chrono::milliseconds(timeout_ms), over);
    else
        cv.wait(l, over);
    pending = false;
    // An answer wins over a stop that arrives with it; finished is false only when the timeout
    // expired.
    if (done) return answered;
    return finished ? stopped : timed_out;
}

bool WaitSlot::answer(const std::function<void()>& fill) {
    const std::lock_guard l(lock);
    if (!pending || done || halted) return false;
    if (fill) fill();
    done = true;
    cv.notify_all();
    return true;
}

bool WaitSlot::waiting() const {
    const std::lock_guard l(lock);
    return pending && !done && !halted;
}

void WaitSlot::stop() {
    const std::lock_guard l(lock);
    halted = true;
    cv.notify_all();
}

void WaitSlot::reset() {
    const std::lock_guard l(lock);
    halted = false;
}
