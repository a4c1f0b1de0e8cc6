/*
 * Provides compile and run tests with an IDE that opens programs, reads the execution window's
 * screen, types lines and keys into it, and answers error dialogs from a timer firing every 20 ms.
 * Each modal error dialog the timer finds is recorded in errors_shown before it is answered. With
 * answer_key zero the dialog is closed through its "Ver fuente" button at once. Otherwise the key
 * is typed, and later ticks watch that dialog until it stops being modal.
 */
#include "run_fixture.h"

#include <dirent.h>

#include <wx/button.h>
#include <wx/uiaction.h>

#include "ui/ids.h"
#include "console/console_ids.h"
#include "console/input_box.h"
#include "console/screen.h"

void RunTest::SetUp() {
    ShellTest::SetUp();
    errors_shown.clear();
    dialog_timer = std::make_unique<wxTimer>();
    // The timer keeps firing while a test waits, so a dialog shown during a wait_until is answered
    // without the test doing anything.
    dialog_timer->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { answer_error_dialogs(); });
    dialog_timer->Start(20);
}

void RunTest::TearDown() {
    ShellTest::TearDown();
    dialog_timer.reset();
}

void RunTest::click_ver_fuente(ErrorDisplay* dialog) {
    // Button id 10 is the one this fixture treats as "Ver fuente".
    wxCommandEvent click(wxEVT_BUTTON, 10);
    click.SetEventObject(dialog);
    dialog->GetEventHandler()->ProcessEvent(click);
}

void RunTest::answer_error_dialogs() {
    // At 20 ms per tick, the key is typed again at ticks 25, 50 and 75. At tick 100 neither branch
    // matches, and from tick 101 (about 2 s) the dialog is clicked closed.
    if (keyed) {
        if (!keyed->IsModal()) {
            // closed_by_key is set only here, when the dialog stopped being modal before the
            // fallback click.
            errors_shown.back().closed_by_key = true;
            keyed = nullptr;
            keyed_ticks = 0;
        } else if (++keyed_ticks % 25 == 0 && keyed_ticks < 100) {
            // The window manager may hand the dialog the keyboard a moment after it is
            // active: the user presses the key again.
            wxUIActionSimulator().Char(answer_key);
        } else if (keyed_ticks > 100) {
            // The key did not end it: close it anyway, so that the test goes on to fail.
            click_ver_fuente(keyed);
            keyed = nullptr;
            keyed_ticks = 0;
        }
        return;
    }
    // Without a key, every modal dialog found in one pass is clicked. With a key, only the first
    // one is handled, and the pass returns.
    for (wxWindow* w : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<ErrorDisplay*>(w);
        if (!dialog || !dialog->IsModal()) continue;
        // Keys go to the active window: wait for the dialog to be it (without a window manager
        // it may never be).
        if (answer_key && !(dialog->IsShownOnScreen() && dialog->IsActive()) && ++keyed_ticks < 50)
            return;
        // Recorded before answering, so client_size is the size the dialog had while shown.
        errors_shown.push_back(
            {dialog->GetTitle(), dialog->message_text(), dialog->GetClientSize()});
        if (!answer_key) {
            click_ver_fuente(dialog);
            continue;
        }
        keyed = dialog;
        keyed_ticks = 0;
        wxUIActionSimulator sim;
        sim.Char(answer_key);
        return;
    }
}

ChildFrame* RunTest::open_program(const std::string& name, const std::string& source) {
    start({write_file(name, source)});
    return active();
}

std::string RunTest::screen_text() const {
    std::vector<std::string> rows;
    // Reads only rows 0 to 24 and drops empty rows at the end. For example, rows "a", "", "" give
    // "a\n".
    for (int r = 0; r < 25; ++r) rows.push_back(output()->screen()->row_text(r));
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    std::string out;
    for (const std::string& r : rows) out += r + "\n";
    return out;
}

bool RunTest::wait_run_end(int timeout_ms) {
    return wait_until([&] { return !running(); }, timeout_ms);
}

void RunTest::type_line(const wxString& line) {
    // A failed ASSERT here returns only from this helper, not from the calling test.
    ASSERT_TRUE(wait_until([&] { return output()->reading_line(); }));
    output()->input_box()->text()->SetValue(line);
    wxCommandEvent enter(wxEVT_TEXT_ENTER, ID_INPUT_BOX);
    enter.SetEventObject(output()->input_box()->text());
    output()->GetEventHandler()->ProcessEvent(enter);
}

void RunTest::press_key(int code) {
    ASSERT_TRUE(wait_until([&] { return output()->waiting_for_key(); }));
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = code;
    output()->GetEventHandler()->ProcessEvent(key);
}

// Counts the entries of /proc/self/task other than "." and "..", one per thread. The result is 0
// when the directory cannot be opened.
int RunTest::thread_count() {
    int n = 0;
    if (DIR* d = opendir("/proc/self/task")) {
        while (const dirent* e = readdir(d))
            if (e->d_name[0] != '.') ++n;
        closedir(d);
    }
    return n;
}
