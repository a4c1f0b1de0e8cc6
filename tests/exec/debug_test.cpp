// Stepping: F7, F8 and F10 move the current-line marker; breakpoints stop a run and can be
// toggled while the program is paused.
#include <chrono>
#include <functional>
#include <thread>

#include "ui/ids.h"
#include "exec/compmgr.h"
#include "exec/exec_mgr.h"
#include "exec/run_modes.h"
#include "exec/thread_mgr.h"
#include "run_fixture.h"
#include "tests/core/globals_source.h"

namespace {

// Lines (1-based):    1      2            3            4            5     6
const std::string STEPS =
    "var a : numerico\ninicio\n  a = uno()\n  a = a + 1\n  imprimir(a)\nfin\n"
    //  7                            8         9            10
    "sub uno() retorna numerico\ninicio\n  retorna 1\nfin\n";

class DebugTest : public RunTest {
  protected:
    // Runs a step command and waits for the pause; the marker's 1-based line, or 0.
    int step(int id) {
        editor_command(id);
        if (!wait_until([&] { return paused_at() != 0 || !running(); })) return 0;
        return paused_at();
    }
    int paused_at() const { return current_line() + 1; }
};

TEST_F(DebugTest, F7StepsIntoAndF8StepsOver) {
    open_program("d.zq", STEPS);
    EXPECT_EQ(step(ID_TRACE_INTO), 3);
    EXPECT_TRUE(active()->editor()->GetReadOnly());
    EXPECT_EQ(step(ID_TRACE_INTO), 9);
    EXPECT_EQ(step(ID_STEP_OVER), 10);
    EXPECT_EQ(step(ID_STEP_OVER), 4);
    EXPECT_EQ(step(ID_STEP_OVER), 5);
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_run_end());
    EXPECT_EQ(screen_text(), "2\n");
    EXPECT_EQ(current_line(), -1);
    EXPECT_FALSE(active()->editor()->GetReadOnly());
}

TEST_F(DebugTest, F8OverACallStopsAtTheCallersNextLine) {
    open_program("d.zq", STEPS);
    EXPECT_EQ(step(ID_STEP_OVER), 3);
    EXPECT_EQ(step(ID_STEP_OVER), 4);
}

TEST_F(DebugTest, F10RunsToTheCaretLine) {
    open_program("d.zq", STEPS);
    active()->editor()->GotoLine(4);
    EXPECT_EQ(step(ID_RUN_TO_CURSOR), 5);
    active()->editor()->GotoLine(0);
    editor_command(ID_RUN_TO_CURSOR);
    ASSERT_TRUE(wait_run_end());
    EXPECT_EQ(screen_text(), "2\n");
}

TEST_F(DebugTest, BreakpointsToggledWhilePausedTakeEffectOnResume) {
    open_program("d.zq", STEPS);
    mytext* text = active()->editor();
    text->GotoLine(3);
    editor_command(ID_BREAK_POINT);
    EXPECT_FALSE(text->IsModified());
    EXPECT_EQ(step(ID_EJECUTAR), 4);
    // Paused: one breakpoint added on line 5, the one on line 4 removed.
    text->GotoLine(4);
    editor_command(ID_BREAK_POINT);
    text->GotoLine(3);
    editor_command(ID_BREAK_POINT);
    EXPECT_EQ(text->BreakPointCount(), 1);
    EXPECT_EQ(step(ID_EJECUTAR), 5);
    text->GotoLine(4);
    editor_command(ID_BREAK_POINT);
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_run_end());
    EXPECT_EQ(screen_text(), "2\n");
    // The same marks stop the next run again without a compile.
    text->GotoLine(8);
    editor_command(ID_BREAK_POINT);
    EXPECT_EQ(step(ID_EJECUTAR), 9);
}

// Breakpoints toggled while the program runs are recorded by the GUI and written into the code
// by the worker at its line markers: the sanitizer build sees no race, and the last change
// still reaches the running program.
TEST_F(DebugTest, BreakpointsToggledWhileRunningReachTheProgram) {
    // Lines:  1                2          3                      4                  5
    open_program("b.zq",
                 "var s : numerico\ninicio\n  mientras (s >= 0) {\n    s = s + 1\n"
                 //  5                 6                       7
                 "    si (s < 0) {\n      imprimir(\"nunca\")\n    }\n  }\nfin\n");
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_until([&] { return running(); }));
    mytext* text = active()->editor();
    text->GotoLine(5);
    for (int i = 0; i < 400; ++i) {
        editor_command(ID_BREAK_POINT);
        wxTheApp->Yield(true);
    }
    EXPECT_EQ(text->BreakPointCount(), 0);
    EXPECT_TRUE(running());
    text->GotoLine(3);
    editor_command(ID_BREAK_POINT);
    EXPECT_TRUE(wait_until([&] { return paused_at() == 4; }));
    command(main, ID_TERMINAR);
    EXPECT_TRUE(wait_run_end());
}

// A compile while paused discards the program; its thread starts the new one when resumed.
TEST_F(DebugTest, ACompileWhilePausedReleasesTheParkedThread) {
    open_program("d.zq", STEPS);
    EXPECT_EQ(step(ID_TRACE_INTO), 3);
    active()->comp_manager()->compiled = false;
    EXPECT_EQ(step(ID_TRACE_INTO), 3);
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_run_end());
    EXPECT_EQ(screen_text(), "2\n");
}

// A key typed into a paused program's text asks whether to stop; whatever the answer, the key
// itself is not applied.
TEST_F(DebugTest, AKeyTypedWhilePausedIsNeverApplied) {
    open_program("d.zq", STEPS);
    mytext* text = active()->editor();
    EXPECT_EQ(step(ID_TRACE_INTO), 3);
    const wxString before = text->GetText();
    const Shown question{"Mensaje",
                         L"El fuente no puede ser modificado mientras se esta ejecutando, "
                         L"\nDetener la ejecución?"};
    q->answers = {wxNO};
    key_in("q");
    EXPECT_EQ(q->shown, std::vector<Shown>{question});
    EXPECT_TRUE(running());
    EXPECT_EQ(text->GetText(), before);

    q->shown.clear();
    q->answers = {wxYES};
    key_in("q");
    ASSERT_TRUE(wait_run_end());
    EXPECT_EQ(q->shown,
              (std::vector<Shown>{question, {"Mensaje", L"Ejecución interrumpida por usuario"}}));
    EXPECT_EQ(text->GetText(), before);
    EXPECT_FALSE(text->GetReadOnly());
    EXPECT_FALSE(text->IsModified());
}

// A step or a stop that arrives after the worker has published its park but before the GUI
// has shown the pause is kept: the step moves on to the next pause, the stop ends the run.
struct DuringAnnouncement {
    const char* name;
    int command;
    bool on_main;   // a command of the main window, else of the editor window
    int paused_at;  // where the program then stands paused; 0: the run ended
    std::vector<Shown> shown;
};

const DuringAnnouncement DURING_ANNOUNCEMENT[] = {
    {"Paso", ID_TRACE_INTO, false, 9, {}},
    {"Terminar", ID_TERMINAR, true, 0, {{"Mensaje", L"Ejecución interrumpida por usuario"}}},
};

// Polls without handling events, so that what the worker posted stays unhandled meanwhile.
bool before_any_event(const std::function<bool()>& cond) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!cond() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return cond();
}

class AnnouncementTest : public DebugTest,
                         public ::testing::WithParamInterface<DuringAnnouncement> {};

TEST_P(AnnouncementTest, ACommandWhileThePauseIsAnnouncedIsKept) {
    const DuringAnnouncement& c = GetParam();
    open_program("d.zq", STEPS);
    ExecMgr* mgr = active()->exec_manager();
    editor_command(ID_TRACE_INTO);
    ASSERT_TRUE(before_any_event([&] { return mgr->is_parked(); }));
    EXPECT_EQ(current_line(), -1);
    command(c.on_main ? static_cast<wxWindow*>(main) : active(), c.command);
    if (c.paused_at) {
        ASSERT_TRUE(wait_until([&] { return mgr->is_parked() && paused_at() == c.paused_at; }));
    } else {
        ASSERT_TRUE(wait_run_end());
        EXPECT_TRUE(wait_until([&] { return current_line() == -1; }));
        EXPECT_FALSE(active()->editor()->GetReadOnly());
    }
    EXPECT_EQ(q->shown, c.shown);
    EXPECT_TRUE(errors_shown.empty());
}

INSTANTIATE_TEST_SUITE_P(StepAndStop, AnnouncementTest, ::testing::ValuesIn(DURING_ANNOUNCEMENT),
                         [](const auto& info) { return std::string(info.param.name); });

// Resumed after its source changed while it was paused, a program asks whether to compile it
// first: Yes starts it afresh, No ends it, and a stop while the question is shown ends it
// whatever the answer. The stepping commands compile before they resume, so the worker is
// resumed directly here.
struct ModifiedCase {
    const char* name;
    int answer;
    bool stop_while_asked;
    int paused_at;  // the line where the program stands paused afterwards; 0: the run ended
    std::vector<Shown> shown;
};

const Shown COMPILE_FIRST{L"Atención!", L"El fuente ha sido modificado.\n¿Compilarlo antes?"};

const ModifiedCase MODIFIED_CASES[] = {
    {"Si", wxYES, false, 3, {COMPILE_FIRST}},
    {"No", wxNO, false, 0, {COMPILE_FIRST}},
    {"TerminarYSi",
     wxYES,
     true,
     0,
     {COMPILE_FIRST, {"Mensaje", L"Ejecución interrumpida por usuario"}}},
};

class ModifiedWhilePausedTest : public DebugTest,
                                public ::testing::WithParamInterface<ModifiedCase> {};

TEST_P(ModifiedWhilePausedTest, TheResumedProgramAsksWhetherToCompileFirst) {
    const ModifiedCase& c = GetParam();
    open_program("d.zq", STEPS);
    for (const int id : {ID_TRACE_INTO, ID_TRACE_INTO, ID_STEP_OVER}) step(id);
    ASSERT_EQ(step(ID_STEP_OVER), 4);
    ExecMgr* mgr = active()->exec_manager();
    ASSERT_TRUE(mgr->is_parked());
    active()->comp_manager()->compiled = false;
    q->answers = {c.answer};
    if (c.stop_while_asked) q->while_asked = [&] { command(main, ID_TERMINAR); };
    // Stepping on would pause at line 5; started afresh, the program pauses at line 3.
    ASSERT_TRUE(static_cast<ThreadMgr*>(output()->thread())->resume(MODE_TRACE_INTO));
    if (c.paused_at) {
        ASSERT_TRUE(wait_until([&] { return mgr->is_parked() && paused_at() == c.paused_at; }));
        editor_command(ID_EJECUTAR);
        ASSERT_TRUE(wait_run_end());
        EXPECT_EQ(screen_text(), "2\n");
    } else {
        ASSERT_TRUE(wait_run_end());
        EXPECT_EQ(screen_text(), "");
    }
    EXPECT_FALSE(mgr->asking());
    // Compiled only for a Yes that still counts.
    EXPECT_EQ(active()->comp_manager()->compiled, c.paused_at != 0);
    EXPECT_EQ(q->shown, c.shown);
    EXPECT_TRUE(errors_shown.empty());
    EXPECT_FALSE(active()->editor()->GetReadOnly());
}

INSTANTIATE_TEST_SUITE_P(EveryAnswer, ModifiedWhilePausedTest, ::testing::ValuesIn(MODIFIED_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// A run paused at its first line and resumed ends as the plain run does, even with the
// stack all but full of globals: a resume makes no space check that the plain run did not.
TEST_F(DebugTest, AResumedRunEndsAsThePlainRunNearTheStacksEnd) {
    // The last two counts of globals that leave room for the program, and the first that
    // does not.
    for (const int globals : {8888, 8889, 8890}) {
        open_program("g.zq", with_globals(globals, "inicio\n  imprimir(\"ok\\n\")\nfin\n"));
        const bool fits = globals < 8890;
        errors_shown.clear();
        editor_command(ID_EJECUTAR);
        ASSERT_TRUE(wait_run_end()) << globals;
        EXPECT_EQ(screen_text(), fits ? "ok\n" : "") << globals;
        EXPECT_EQ(errors_shown.size(), fits ? 0u : 1u) << globals;
        if (!fits) continue;
        EXPECT_EQ(step(ID_TRACE_INTO), (globals + 19) / 20 + 2) << globals;
        editor_command(ID_EJECUTAR);
        ASSERT_TRUE(wait_run_end()) << globals;
        // The screen keeps the first run's line.
        EXPECT_EQ(screen_text(), "ok\nok\n") << globals;
        EXPECT_TRUE(errors_shown.empty()) << globals;
    }
}
