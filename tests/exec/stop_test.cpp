// Stopping a program, closing its editor window and closing the main window, in every state
// in which the worker waits: a line read, a key read, a beep pause, a debugger pause and a
// clear-screen; and while it computes without end in the plain loop.
#include <functional>

#include "ui/ids.h"
#include "console/console_ids.h"
#include "run_fixture.h"

namespace {

class StopTest;

struct WaitingState {
    const char* name;
    std::string source;
    int command;
    // True once the worker is inside the wait.
    bool (*reached)(const StopTest&);
};

class StopTest : public RunParamTest<WaitingState> {
  public:
    bool executing() const { return !main->main_menu_bar()->IsEnabled(ID_EJECUTAR); }
    bool reading() const { return output()->reading_line(); }
    bool waiting_key() const { return output()->waiting_for_key(); }
    bool paused() const { return current_line() == 1; }
    bool pausing() const { return output()->pausing(); }
    bool waiting_for_redraw() const { return output()->waiting_for_redraw(); }
    // The program has printed "ya" and computes from then on.
    bool computing() const { return screen_text() == "ya\n"; }

  protected:
    // Starts the state's program and waits until the worker is in its wait.
    void reach(const WaitingState& s) {
        open_program("w.zq", s.source);
        editor_command(s.command);
        ASSERT_TRUE(wait_until([&] { return s.reached(*this); })) << s.name;
    }

    // What is left once the run is over: no program output after the wait, no error dialog.
    void expect_clean_end() {
        EXPECT_EQ(screen_text().find("no"), std::string::npos);
        EXPECT_TRUE(errors_shown.empty());
    }
};

const WaitingState STATES[] = {
    {"leer", "var s : cadena\ninicio\n  leer(s)\n  imprimir(\"no\")\nfin\n", ID_EJECUTAR,
     [](const StopTest& t) { return t.reading(); }},
    {"readkey", "var k : numerico\ninicio\n  k = readkey(0)\n  imprimir(\"no\")\nfin\n",
     ID_EJECUTAR, [](const StopTest& t) { return t.waiting_key(); }},
    {"beep", "inicio\n  beep(440, 60000)\n  imprimir(\"no\")\nfin\n", ID_EJECUTAR,
     [](const StopTest& t) { return t.pausing(); }},
    {"pausa", "inicio\n  imprimir(\"no\")\nfin\n", ID_TRACE_INTO,
     [](const StopTest& t) { return t.paused(); }},
    {"cls", "inicio\n  mientras (1 == 1) {\n    cls()\n  }\n  imprimir(\"no\")\nfin\n", ID_EJECUTAR,
     [](const StopTest& t) { return t.waiting_for_redraw(); }},
    {"mientras",
     "var s : numerico\ninicio\n  imprimir(\"ya\")\n  mientras (s >= 0) {\n    s = s + 1\n  }\n"
     "  imprimir(\"no\")\nfin\n",
     ID_EJECUTAR, [](const StopTest& t) { return t.computing(); }},
    {"desde",
     "var i, s : numerico\ninicio\n  imprimir(\"ya\")\n  desde i = 1 hasta 2000000000 {\n"
     "    s = s + i\n  }\n  imprimir(\"no\")\nfin\n",
     ID_EJECUTAR, [](const StopTest& t) { return t.computing(); }},
};

const Shown STOPPED{"Mensaje", L"Ejecución interrumpida por usuario"};

TEST_P(StopTest, TheStopCommandEndsTheRun) {
    reach(GetParam());
    command(main, ID_TERMINAR);
    EXPECT_TRUE(wait_run_end());
    EXPECT_EQ(q->shown, std::vector<Shown>{STOPPED});
    EXPECT_FALSE(active()->editor()->GetReadOnly());
    EXPECT_EQ(current_line(), -1);
    EXPECT_TRUE(wait_until([&] { return !executing(); }));
    expect_clean_end();
}

TEST_P(StopTest, ClosingTheEditorWindowStopsItsProgram) {
    reach(GetParam());
    wxWeakRef<ChildFrame> ref(active());
    q->answers = {wxYES};
    command(main, ID_CERRAR);
    EXPECT_TRUE(wait_until([&] { return !ref && editors().size() == 1; }));
    EXPECT_EQ(q->shown.size(), 2u);
    EXPECT_EQ(q->shown.back(), STOPPED);
    EXPECT_FALSE(output()->IsExecuting(nullptr));
    expect_clean_end();
}

TEST_P(StopTest, ClosingTheMainWindowStopsTheProgram) {
    reach(GetParam());
    q->answers = {wxYES};
    EXPECT_TRUE(close_main());
    EXPECT_TRUE(errors_shown.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryWait, StopTest, ::testing::ValuesIn(STATES),
                         [](const auto& info) { return std::string(info.param.name); });

// Answering No keeps both the window and its program: the window is not being deleted once
// the command has returned, and the worker still waits for its line.
class RefusedStopTest : public StopTest {};

TEST_P(RefusedStopTest, RefusingToStopKeepsTheWindowAndTheRun) {
    reach(GetParam());
    wxWeakRef<ChildFrame> ref(active());
    q->answers = {wxNO};
    command(main, ID_CERRAR);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->IsBeingDeleted());
    EXPECT_TRUE(running());
    EXPECT_TRUE(reading());
    type_line("x");
    EXPECT_TRUE(wait_run_end());
    EXPECT_EQ(screen_text(), "x\nno\n");
}

INSTANTIATE_TEST_SUITE_P(ALineRead, RefusedStopTest, ::testing::Values(STATES[0]),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
