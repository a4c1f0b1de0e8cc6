// A program checked against an exercise on a thread of its own, so the window stays live:
// each case's result, and the end, reach the GUI thread through the window's event queue.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "exercise/case_result.h"
#include "exercise/exercise.h"

class wxEvtHandler;

class CheckRun {
  public:
    // Called on the GUI thread.
    using Told = std::function<void(std::size_t index, const CaseResult& r)>;
    using Ended = std::function<void(bool completed)>;

    CheckRun() = default;
    CheckRun(const CheckRun&) = delete;
    CheckRun& operator=(const CheckRun&) = delete;
    // Cancels a checking still running and waits for its thread.
    ~CheckRun();

    // source: the program's bytes as saved; name: how results name it.
    void start(wxEvtHandler* gui, const Exercise& ex, const std::string& name, std::string source,
               Told told, Ended ended);
    // The thread stops within a few thousand instructions; ended is told false.
    void cancel() { cancelled = true; }
    bool running() const { return worker.joinable(); }

  private:
    std::thread worker;
    std::atomic<bool> cancelled{false};
};
