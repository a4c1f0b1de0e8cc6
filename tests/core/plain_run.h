#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "lang/zqexec.h"

// Runs an initialised machine in its plain loop, as zq runs a program, and stops it from
// another thread when it has not ended within the time given (a program that loops for ever
// is as valid as one that ends). For the tests and the fuzz targets that feed it any code.
inline void run_plain_for(ZQExec& exec, std::chrono::milliseconds most) {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    std::thread stopper([&] {
        // Again and again until the run has ended: a stop written before the run has entered
        // its loop is overwritten as it starts.
        std::unique_lock<std::mutex> lock(m);
        while (!cv.wait_for(lock, most, [&] { return done; })) exec.setState(st_STOPPED);
    });
    exec.exec(0, 0);
    {
        const std::lock_guard<std::mutex> lock(m);
        done = true;
    }
    cv.notify_one();
    stopper.join();
}
