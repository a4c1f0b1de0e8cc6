// The watch panel and the expression window against a debugged program: values at every
// pause, changed values flagged, the desk-check table with its CSV export, and nothing read
// while the program runs or after it ends.
#include "debugger/desk_view.h"
#include "debugger/expr_win.h"
#include "debugger/visual_list.h"
#include "debugger/watch_list.h"
#include "debugger/wlist_text.h"
#include "run_fixture.h"
#include "ui/ids.h"

namespace {

// Lines (1-based):        1                 2                3
const std::string SUMA =
    "var i : numerico\n    s : numerico\n    t : cadena\n"
    // 4       5          6                   7
    "inicio\n  s = 0\n  t = \"a, b\"\n  desde i = 1 hasta 3 {\n"
    // 8              9      10             11
    "    s = s + i\n  }\n  imprimir(s)\nfin\n";

// Fixture for the watch panel; the expressions keep the order in which they were appended, which
// is also the order of the rows.
class WatchDebugTest : public RunTest {
  protected:
    WatchList* panel() const { return main->watch_panel(); }
    void watch(std::initializer_list<const char*> exprs) {
        for (const char* e : exprs) panel()->append(e);
    }
    // Each row reads "expression: value"; while nothing can be read, it is the expression followed
    // by ": " alone.
    std::vector<wxString> lines() const {
        std::vector<wxString> out;
        for (unsigned i = 0; i < panel()->visual()->GetCount(); ++i)
            out.push_back(panel()->visual()->GetString(i));
        return out;
    }
    // Per-row changed flags, parallel to lines().
    std::vector<bool> changed() const {
        std::vector<bool> out;
        for (unsigned i = 0; i < panel()->visual()->GetCount(); ++i)
            out.push_back(panel()->visual()->is_changed(i));
        return out;
    }
    void breakpoint_at(int line) {
        active()->editor()->GotoLine(line - 1);
        editor_command(ID_BREAK_POINT);
    }
    // Resumes (or starts) the run and waits for the panel to show the next pause.
    bool run_to_pause() {
        const unsigned before = panel()->pauses();
        editor_command(ID_EJECUTAR);
        return wait_until([&] { return !running() || panel()->pauses() > before; }) && running();
    }
    // The table kept by the desk-check view, one row for each pause.
    const DeskCheck& desk() const { return panel()->desk()->table(); }
};

using Lines = std::vector<wxString>;

TEST_F(WatchDebugTest, ValuesAtEachPauseWithTheChangedOnesFlagged) {
    open_program("suma.zq", SUMA);
    watch({"i", "s", "t", "s / 0", "i +"});
    breakpoint_at(8);
    // The first pause, before s = s + i with i 1 and s 0; nothing is flagged because there is no
    // earlier reading.
    ASSERT_TRUE(run_to_pause());
    // The fifth row is compared with itself because its error text is not fixed here.
    EXPECT_EQ(lines(), (Lines{"i: 1", "s: 0", "t: \"a, b\"", "s / 0: Divisor es 0", lines()[4]}));
    EXPECT_NE(lines()[4], "i +: ");  // an error text, not a value
    EXPECT_EQ(changed(), (std::vector<bool>{false, false, false, false, false}));
    ASSERT_TRUE(run_to_pause());
    EXPECT_EQ(lines()[0], "i: 2");
    EXPECT_EQ(lines()[1], "s: 1");
    // Second pause: i went from 1 to 2 and s from 0 to 1; t and the two error rows did not change.
    EXPECT_EQ(changed(), (std::vector<bool>{true, true, false, false, false}));
    // Added while paused: evaluated at once, not flagged.
    panel()->append("s * 10");
    // Update makes the panel evaluate the new row; the test still waits because the result arrives
    // later.
    panel()->Update();
    ASSERT_TRUE(wait_until([&] { return lines().back() == "s * 10: 10"; }));
    EXPECT_FALSE(changed().back());
    ASSERT_TRUE(run_to_pause());
    EXPECT_EQ(lines()[1], "s: 3");
    // Third pause: s = 1 + 2 = 3, so "s * 10" moved from 10 to 30 and is flagged.
    EXPECT_TRUE(changed()[5]);
    breakpoint_at(8);  // off
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_run_end());
    // The run ends with s = 3 + 3 = 6.
    EXPECT_EQ(screen_text(), "6\n");
    // Ended: nothing to read, every result empty; the table stays.
    ASSERT_TRUE(wait_until([&] { return lines()[0] == "i: "; }));
    EXPECT_EQ(changed(), std::vector<bool>(6, false));
    // The three rows from the three pauses stay after the run.
    EXPECT_EQ(desk().rows().size(), 3u);
}

TEST_F(WatchDebugTest, DeskCheckRowsAndTheirExport) {
    open_program("suma.zq", SUMA);
    watch({"i", "s", "t"});
    breakpoint_at(8);
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(run_to_pause());
    ASSERT_EQ(desk().columns(), (std::vector<std::string>{"i", "s", "t"}));
    ASSERT_EQ(desk().rows().size(), 3u);
    // Every row was recorded at the breakpoint's line.
    for (size_t r = 0; r < 3; ++r) EXPECT_EQ(desk().rows()[r].line, 8);
    // Row 2 is the third pause and column 1 is s, which was then 3.
    EXPECT_EQ(desk().value(2, 1), "3");
    DeskView* view = panel()->desk();
    EXPECT_EQ(view->GetItemCount(), 3);
    // One column more than the watched expressions: the line comes first.
    EXPECT_EQ(view->GetColumnCount(), 4);
    const std::string csv = dir + "/tabla.csv";
    // The queued file name has no extension; exportar adds ".csv".
    q->files.push_back(wxString::FromUTF8(dir + "/tabla"));  // the extension is added
    ASSERT_TRUE(view->exportar());
    // Rows end in CRLF; the value of t contains quotes and a comma, so the field is quoted and its
    // inner quotes are doubled.
    EXPECT_EQ(read_file(csv),
              "\xEF\xBB\xBFL\xC3\xADnea,i,s,t\r\n"
              "8,1,0,\"\"\"a, b\"\"\"\r\n"
              "8,2,1,\"\"\"a, b\"\"\"\r\n"
              "8,3,3,\"\"\"a, b\"\"\"\r\n");
    // An existing file is replaced only when the user says so.
    q->files.push_back(wxString::FromUTF8(csv));
    q->answers.push_back(wxNO);
    // The answer no keeps the existing file, and exportar reports false.
    EXPECT_FALSE(view->exportar());
    EXPECT_EQ(q->shown.back().caption, "Confirmar");
    // A new run starts a new table.
    command(main, ID_TERMINAR);
    ASSERT_TRUE(wait_run_end());
    // The test waits for the run to let go of the window before starting a new one.
    ASSERT_TRUE(wait_until([&] { return output()->executing_window() == nullptr; }));
    ASSERT_TRUE(run_to_pause());
    EXPECT_EQ(desk().rows().size(), 1u);
    // The new run's table holds only its first pause, with i 1.
    EXPECT_EQ(desk().value(0, 0), "1");
    view->limpiar();
    EXPECT_EQ(view->GetItemCount(), 0);
    // limpiar also drops the columns, not just the rows.
    EXPECT_TRUE(desk().columns().empty());
}

// Evaluation never reads a running program: results stay as they were until the next pause.
TEST_F(WatchDebugTest, ARefreshWhileTheProgramRunsKeepsTheResults) {
    // Lines:  1                2          3                      4             5
    open_program("b.zq",
                 "var s : numerico\ninicio\n  mientras (s >= 0) {\n    s = s + 1\n  }\nfin\n");
    watch({"s >= 0"});
    breakpoint_at(4);
    // The loop never ends, because s only grows from 0; the first pause gives SI.
    ASSERT_TRUE(run_to_pause());
    EXPECT_EQ(lines(), Lines{"s >= 0: SI"});
    breakpoint_at(4);  // off
    editor_command(ID_EJECUTAR);
    // exec is null while the program runs without a pause.
    ASSERT_TRUE(wait_until([&] { return running() && !active()->parked_program().exec; }));
    panel()->Update();
    EXPECT_TRUE(active()->parked_program().running);
    // Pending events are processed, so any refresh scheduled by Update has had its chance to
    // change the rows.
    wxTheApp->Yield(true);
    EXPECT_EQ(lines(), Lines{"s >= 0: SI"});
    ExprWin* win = nullptr;
    editor_command(ID_EXPR_WIN);
    win = active()->expression_window();
    ASSERT_NE(win, nullptr);
    win->input()->SetValue("s");
    win->evaluar();
    // The program is running, so nothing is read.
    EXPECT_EQ(win->result()->GetValue(), L"No disponible");
    command(main, ID_TERMINAR);
    ASSERT_TRUE(wait_run_end());
}

TEST_F(WatchDebugTest, TheExpressionWindowEvaluatesOnlyAPausedProgram) {
    open_program("suma.zq", SUMA);
    editor_command(ID_EXPR_WIN);
    ExprWin* win = active()->expression_window();
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->IsShown());
    EXPECT_EQ(win->GetTitle(), L"Evaluar Expresión - " + active()->name);
    win->input()->SetValue("s + 1");
    win->evaluar();
    // Before any run there is no program to read.
    EXPECT_EQ(win->result()->GetValue(), L"No disponible");
    breakpoint_at(8);
    editor_command(ID_EJECUTAR);
    // exec set means the run is paused at the breakpoint.
    ASSERT_TRUE(wait_until([&] { return active()->parked_program().exec != nullptr; }));
    const struct {
        const char* expr;
        const wchar_t* shown;
    } cases[] = {
        {"s + 1", L"1"},
        {"t", L"\"a, b\""},
        {"s / 0", L"Divisor es 0"},
    };
    for (const auto& c : cases) {
        win->input()->SetValue(c.expr);
        win->evaluar();
        EXPECT_EQ(win->result()->GetValue(), c.shown) << c.expr;
    }
    // Closing hides it; it comes back with the last expression typed.
    win->Close();
    EXPECT_FALSE(win->IsShown());
    editor_command(ID_EXPR_WIN);
    EXPECT_TRUE(win->IsShown());
    EXPECT_EQ(win->input()->GetValue(), "s / 0");
    command(main, ID_TERMINAR);
    ASSERT_TRUE(wait_run_end());
    // After the run has ended, evaluation again gives nothing.
    win->evaluar();
    EXPECT_EQ(win->result()->GetValue(), L"No disponible");
}

}  // namespace
