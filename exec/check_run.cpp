/*
 * Runs check_program on a worker thread and forwards each case result and the final outcome to the
 * GUI thread through CallAfter. The shared cancelled flag lets cancel or the destructor stop the
 * check.
 */
#include "exec/check_run.h"

#include <wx/event.h>

#include "exercise/program_check.h"

CheckRun::~CheckRun() {
    cancelled = true;
    if (worker.joinable()) worker.join();
}

void CheckRun::start(wxEvtHandler* gui, const Exercise& ex, const std::string& name,
                     std::string source, Told told, Ended ended) {
    cancelled = false;
    worker = std::thread([this, gui, ex, name, source = std::move(source), told, ended]() mutable {
        const bool completed = check_program(
            name, std::move(source), ex,
            [gui, told](std::size_t i, const CaseResult& r) {
                gui->CallAfter([told, i, r] { told(i, r); });
            },
            &cancelled);
        // On the GUI thread the worker is joined before ended is told; a cancelled check reports
        // false even if it finished.
        gui->CallAfter([this, ended, completed] {
            if (worker.joinable()) worker.join();
            ended(completed && !cancelled);
        });
    });
}
