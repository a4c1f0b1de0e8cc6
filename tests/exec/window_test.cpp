// The execution window around runs: where it first appears and where it comes back, in front
// for a plain run, stopped from the keyboard, titled by how a run ended, and scrolled back
// over the rows that left the screen.
#include <cstdlib>
#include <wx/display.h>
#include <wx/sysopt.h>
#include <wx/uiaction.h>

#include "console/input_box.h"
#include "console/screen.h"
#include "console/screen_panel.h"
#include "run_fixture.h"
#include "ui/ids.h"
#include "x_stacking.h"

namespace {

const char* const READ_LINE = "var s : cadena\ninicio\n  leer(s)\n  imprimir(s)\nfin\n";

class WindowTest : public RunTest {
  protected:
    bool exec_window_in_front() const {
        return stacking_index(output()->GetTitle().utf8_string()) >
               stacking_index(main->GetTitle().utf8_string());
    }
    std::string view_row(int row) const {
        const Screen* s = output()->screen();
        std::string out;
        for (int c = 0; c < Screen::columns; ++c)
            if (const unsigned char ch = s->view_char(c, row, s->back()))
                out.push_back(static_cast<char>(ch));
        return out;
    }
};

TEST_F(WindowTest, TheFirstPlacementCentresTheWindowOnTheScreen) {
    start();
    output()->Show();
    ASSERT_TRUE(wait_until([&] { return output()->IsShownOnScreen(); }));
    const wxRect screen = wxDisplay(0u).GetGeometry();
    const wxRect r = output()->GetScreenRect();
    EXPECT_TRUE(screen.Contains(r)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
    EXPECT_NEAR(r.x + r.width / 2, screen.width / 2, 2);
    EXPECT_NEAR(r.y + r.height / 2, screen.height / 2, 40);
}

TEST_F(WindowTest, ThePositionIsSavedAtExitAndRestoredAtTheNextStart) {
    start();
    output()->Move(123, 77);
    ASSERT_TRUE(close_main());
    EXPECT_NE(settings_text().find("EXECWIN_X=123\nEXECWIN_Y=77\n"), std::string::npos)
        << settings_text();
    // A new process: the window has not been placed yet.
    wxSystemOptions::SetOption("EXECWIN_LOCATED", "");
    start();
    EXPECT_EQ(output()->GetPosition(), wxPoint(123, 77));
}

TEST_F(WindowTest, APlainRunBringsTheWindowToTheFront) {
    open_program("leer.zq", READ_LINE);
    for (int run = 0; run < 2; ++run) {
        main->Raise();
        ASSERT_TRUE(wait_until([&] { return !exec_window_in_front(); })) << run;
        editor_command(ID_EJECUTAR);
        EXPECT_TRUE(wait_until([&] { return exec_window_in_front(); })) << run;
        type_line("x");
        ASSERT_TRUE(wait_run_end());
    }
}

// A breakpoint of a plain run shows its stop in the editor, which takes the keys: Ctrl-F9
// typed through the X server resumes the run. The program's output stays in view above the
// main window.
TEST_F(WindowTest, ABreakpointGivesTheEditorTheKeysAndKeepsTheOutputInView) {
    open_program("b.zq",
                 "var i : numerico\ninicio\n  desde i = 1 hasta 2 {\n    imprimir(i)\n"
                 "  }\nfin\n");
    active()->editor()->GotoLine(3);
    editor_command(ID_BREAK_POINT);
    editor_command(ID_EJECUTAR);
    // Paused before the first imprimir, then before the second.
    for (const std::string shown : {"", "1\n"}) {
        ASSERT_TRUE(wait_until([&] { return current_line() == 3 && screen_text() == shown; }))
            << shown;
        ASSERT_TRUE(wait_until([&] { return wxWindow::FindFocus() == active()->editor(); }));
        EXPECT_TRUE(wait_until([&] { return exec_window_in_front(); })) << shown;
        wxUIActionSimulator sim;
        sim.KeyDown(WXK_F9, wxMOD_CONTROL);
        sim.KeyUp(WXK_F9, wxMOD_CONTROL);
    }
    ASSERT_TRUE(wait_run_end());
    EXPECT_EQ(screen_text(), "12\n");
}

// A run-time error is shown in its dialog and the editor takes the keys back; the lines the
// program printed before stay in view above the main window.
TEST_F(WindowTest, ARunTimeErrorLeavesTheOutputInView) {
    open_program("div.zq", "var n : numerico\ninicio\n  imprimir(\"antes\")\n  n = 1 / n\nfin\n");
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_until([&] { return !errors_shown.empty(); }));
    ASSERT_TRUE(wait_run_end());
    EXPECT_EQ(errors_shown.back().message.Find(L"Divisor es 0") != wxNOT_FOUND, true);
    EXPECT_EQ(screen_text(), "antes\n");
    ASSERT_TRUE(wait_until([&] { return wxWindow::FindFocus() == active()->editor(); }));
    EXPECT_TRUE(wait_until([&] { return exec_window_in_front(); }));
}

struct StopKeys {
    const char* name;
    int modifiers;
    bool from_main_window;
};

class StopKeysTest : public RunTest, public ::testing::WithParamInterface<StopKeys> {};

// The keys are typed as the user would, through the X server.
TEST_P(StopKeysTest, StopAProgramWaitingForInput) {
    const StopKeys& k = GetParam();
    open_program("leer.zq", READ_LINE);
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_until([&] { return output()->reading_line(); }));
    wxWindow* target = k.from_main_window ? static_cast<wxWindow*>(active()->editor())
                                          : output()->input_box()->text();
    wxTopLevelWindow* frame = k.from_main_window ? static_cast<wxTopLevelWindow*>(main)
                                                 : static_cast<wxTopLevelWindow*>(output());
    // Most X keymaps keep Ctrl-Alt-Fn for switching to a text console and never pass it on;
    // here the keymap leaves the keys to the programs, as a desktop that frees them does.
    if (k.modifiers & wxMOD_ALT) {
        ASSERT_EQ(std::system("setxkbmap -option srvrkeys:none"), 0);
    }
    frame->Raise();
    target->SetFocus();
    ASSERT_TRUE(wait_until([&] { return wxWindow::FindFocus() == target; }));
    wxUIActionSimulator sim;
    sim.KeyDown(WXK_F2, k.modifiers);
    sim.KeyUp(WXK_F2, k.modifiers);
    EXPECT_TRUE(wait_run_end());
    EXPECT_EQ(q->shown, (std::vector<Shown>{{"Mensaje", L"Ejecución interrumpida por usuario"}}));
}

const StopKeys STOP_KEYS[] = {
    {"CtrlAltF2InTheExecutionWindow", wxMOD_CONTROL | wxMOD_ALT, false},
    {"CtrlF2InTheExecutionWindow", wxMOD_CONTROL, false},
    {"CtrlAltF2InTheEditor", wxMOD_CONTROL | wxMOD_ALT, true},
    {"CtrlF2InTheEditor", wxMOD_CONTROL, true},
};

INSTANTIATE_TEST_SUITE_P(Keyboard, StopKeysTest, ::testing::ValuesIn(STOP_KEYS),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain run brings the window to the front and its keys to the program, run after run:
// the user only types, as at a desk.
TEST_F(WindowTest, KeysTypedInTheWindowReachReadkey) {
    struct Key {
        int code;
        const char* shown;
    };
    const Key keys[] = {{'a', "97"},
                        {WXK_RETURN, "13"},
                        {WXK_SPACE, "32"},
                        {WXK_LEFT, "58"}};  // arrows give their code's low byte
    open_program("tecla.zq",
                 "var k : numerico\ninicio\n  k = readkey(0)\n  imprimir(k, \"\\n\")\nfin\n");
    std::string expected;
    for (const Key& k : keys) {
        editor_command(ID_EJECUTAR);
        ASSERT_TRUE(wait_until([&] { return output()->waiting_for_key(); })) << k.shown;
        ASSERT_TRUE(wait_until([&] { return output()->IsActive(); })) << k.shown;
        wxUIActionSimulator sim;
        sim.Char(k.code);
        ASSERT_TRUE(wait_run_end()) << k.shown;
        expected += std::string(k.shown) + "\n";
        EXPECT_EQ(screen_text(), expected);
    }
}

TEST_F(WindowTest, CtrlF2InTheWindowStopsEveryRun) {
    open_program("sin_fin.zq",
                 "var s : numerico\ninicio\n  imprimir(\"ya\\n\")\n  mientras (s >= 0) {\n"
                 "    s = s + 1\n  }\nfin\n");
    std::string shown;
    for (int run = 1; run <= 3; ++run) {
        editor_command(ID_EJECUTAR);
        shown += "ya\n";
        ASSERT_TRUE(wait_until([&] { return screen_text() == shown; })) << run;
        ASSERT_TRUE(wait_until([&] { return output()->IsActive(); })) << run;
        wxUIActionSimulator sim;
        sim.KeyDown(WXK_F2, wxMOD_CONTROL);
        sim.KeyUp(WXK_F2, wxMOD_CONTROL);
        EXPECT_TRUE(wait_run_end(3000)) << "run " << run << " was not stopped";
        if (running()) command(main, ID_TERMINAR);
        ASSERT_TRUE(wait_run_end());
    }
}

struct EndCase {
    const char* name;
    const char* source;
    bool stop;
    const wchar_t* title;
};

const EndCase ENDS[] = {
    {"Normal", "inicio\n  imprimir(\"x\")\nfin\n", false, L"Ventana de ejecución - terminado"},
    {"RunTimeError", "var a : numerico\ninicio\n  a = 0\n  a = 1 / a\nfin\n", false,
     L"Ventana de ejecución - error de ejecución"},
    {"Stopped", READ_LINE, true, L"Ventana de ejecución - interrumpido"},
};

class EndTitleTest : public RunTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndTitleTest, TheTitleSaysHowTheRunEndedUntilTheNextRun) {
    const EndCase& c = GetParam();
    open_program("p.zq", c.source);
    editor_command(ID_EJECUTAR);
    if (c.stop) {
        ASSERT_TRUE(wait_until([&] { return output()->reading_line(); }));
        command(main, ID_TERMINAR);
    }
    ASSERT_TRUE(wait_run_end());
    EXPECT_TRUE(wait_until([&] { return output()->GetTitle() == c.title; }))
        << output()->GetTitle();
    open_program("leer.zq", READ_LINE);
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_until([&] { return output()->reading_line(); }));
    EXPECT_EQ(output()->GetTitle(), L"Ventana de ejecución");
    type_line("y");
    ASSERT_TRUE(wait_run_end());
}

INSTANTIATE_TEST_SUITE_P(Runs, EndTitleTest, ::testing::ValuesIn(ENDS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, RowsThatLeftTheScreenCanBeReadWithTheWheelAndNewOutputReturns) {
    open_program("lineas.zq",
                 "var i : numerico\ninicio\n  desde i = 1 hasta 60 {\n"
                 "    imprimir(\"linea \", i, \"\\n\")\n  }\nfin\n");
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_run_end());
    ASSERT_TRUE(wait_until([&] { return output()->screen()->history_size() == 36; }));
    EXPECT_EQ(view_row(0), "linea 37");
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    for (int i = 0; i < 20; ++i) output()->screen_panel()->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(output()->screen()->back(), 36);
    EXPECT_EQ(view_row(0), "linea 1");
    EXPECT_EQ(output()->screen_panel()->GetScrollPos(wxVERTICAL), 0);
    wheel.m_wheelRotation = -120;
    output()->screen_panel()->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(view_row(0), "linea 4");
    // The program's own screen is untouched by the view.
    EXPECT_EQ(output()->screen()->row_text(0), "linea 37");
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_run_end());
    EXPECT_TRUE(wait_until([&] { return output()->screen()->back() == 0; }));
    EXPECT_EQ(view_row(0), "linea 37");
}

}  // namespace
