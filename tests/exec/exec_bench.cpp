// Benchmarks of the IDE's runs: from Ctrl-F9 on a 500-line program that was just edited (so it
// is compiled first) until the program has started executing, that is until its first output is
// in the screen; and a CPU-bound program run with Ctrl-F9 against the same program under zq.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <wx/notebook.h>

#include "console/screen.h"
#include "debugger/variables_view.h"
#include "debugger/watch_list.h"
#include "exec/compmgr.h"
#include "run_fixture.h"
#include "ui/ids.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string program_of_500_lines() {
    std::string s = "var a, b : numerico\nvar t : cadena\ninicio\n  imprimir(\"empieza\")\n";
    for (int i = 0; i < 36; ++i)
        s += "  a = suma" + std::to_string(i) + "(a, " + std::to_string(i) + ")\n";
    s += "fin\n";
    for (int i = 0; i < 36; ++i) {
        s += "sub suma" + std::to_string(i) + "(x, y : numerico) retorna numerico\n";
        s += "var r : numerico\ninicio\n";
        for (int k = 0; k < 3; ++k) s += "  r = x + y * " + std::to_string(k) + "\n";
        s += "  si (r > 100) {\n    t = \"grande\"\n  sino\n    t = \"chico\"\n  }\n  retorna "
             "r\nfin\n";
    }
    return s;
}

TEST_F(RunTest, CompileAndStartOfA500LineProgram) {
    const std::string source = program_of_500_lines();
    open_program("b500.zq", source);
    const int lines = active()->editor()->GetLineCount() - 1;
    std::vector<double> ms;
    for (int i = 0; i < 15; ++i) {
        active()->comp_manager()->compiled = false;
        const auto t0 = std::chrono::steady_clock::now();
        editor_command(ID_EJECUTAR);
        ASSERT_TRUE(wait_until([&] { return output()->screen()->row_text(0) == "empieza"; }));
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
        ASSERT_TRUE(wait_run_end());
        output()->screen()->Cls();
    }
    std::sort(ms.begin(), ms.end());
    std::printf(
        "Ctrl-F9 to running, %d-line program (compile, load, start): median %.1f ms, "
        "worst %.1f ms (target 300 ms)\n",
        lines, ms[ms.size() / 2], ms.back());
}

// The output of `zq path`, or "" when it did not end normally.
std::string zq_output(const std::string& path) {
    FILE* p = popen(("'" ZQ_RUNNER "' '" + path + "'").c_str(), "r");
    if (!p) return "";
    std::string out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    return pclose(p) == 0 ? out : "";
}

// The language benchmark's fib, of 32 rather than 30 so that the run outweighs what a start
// costs, run whole in both: the IDE's machine in MODE_RUN should be as fast as the runner's.
// Runs take turns, so a busy machine slows both alike.
TEST_F(RunTest, CtrlF9RunsAsFastAsZq) {
    std::ifstream in(ZQ_BENCH_DIR "/fib.zq");
    std::stringstream read;
    read << in.rdbuf();
    std::string source = read.str();
    const size_t call = source.find("fib(30)");
    ASSERT_NE(call, std::string::npos);
    source.replace(call, 7, "fib(32)");
    open_program("fib.zq", source);
    const std::string path = active()->file_name().ToStdString();
    std::vector<double> ide, zq;
    for (int i = 0; i < 9; ++i) {
        output()->screen()->Cls();
        auto t0 = Clock::now();
        editor_command(ID_EJECUTAR);
        ASSERT_TRUE(wait_run_end(60000));
        ide.push_back(seconds_since(t0));
        t0 = Clock::now();
        const std::string out = zq_output(path);
        zq.push_back(seconds_since(t0));
        ASSERT_EQ(out, screen_text());
    }
    std::printf(
        "Ctrl-F9 run of fib(32) (bench/lang/fib.zq): IDE %.3f s, zq %.3f s, IDE/zq %.2f (median "
        "of %zu)\n",
        median(ide), median(zq), median(ide) / median(zq), ide.size());
}

// A pause's refresh of every page of the panel, drawn, with a 100,000-element vector opened in
// the tree and a 300 x 300 matriz shown as a table: the panel's refresh from the pause until
// the windows have painted.
TEST_F(RunTest, APauseWithLargeArraysOpened) {
    // Lines:                   1
    open_program("grande.zq",
                 "var v : vector [100000] numerico\n"
                 // 2                                       3                 4
                 "    m : matriz [300, 300] numerico\n    i : numerico\ninicio\n"
                 // 5                           6                7
                 "  desde i = 1 hasta 300 {\n    v[i] = i\n    m[i, i] = i\n  }\nfin\n");
    active()->editor()->GotoLine(6);
    editor_command(ID_BREAK_POINT);
    WatchList* panel = main->watch_panel();
    VariablesView* view = panel->variables();
    panel->pages()->SetSelection(panel->pages()->FindPage(view));
    unsigned pauses = panel->pauses();
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_until([&] { return panel->pauses() > pauses; }, 20000));
    VariablesModel* model = view->model();
    for (const auto& n : model->roots()) {
        if (n->name == "v") {
            view->tree()->Expand(VariablesModel::item(n.get()));
            view->tree()->Expand(VariablesModel::item(model->children(n.get()).front().get()));
        }
        if (n->name == "m") {
            view->tree()->Select(VariablesModel::item(n.get()));
            ASSERT_TRUE(view->abrir_tabla(n.get()));
        }
    }
    std::vector<double> ms;
    for (int k = 0; k < 20; ++k) {
        pauses = panel->pauses();
        editor_command(ID_EJECUTAR);
        ASSERT_TRUE(wait_until([&] { return panel->pauses() > pauses; }, 20000));
        // The same refresh once more, timed with its painting.
        const auto t0 = Clock::now();
        panel->pausa();
        main->Update();
        view->tree()->Update();
        view->table()->Update();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf(
        "Pause refresh, 100,000-element vector opened and 300 x 300 matriz as a table: median "
        "%.1f ms, worst %.1f ms (target 50 ms)\n",
        ms[ms.size() / 2], ms.back());
    command(main, ID_TERMINAR);
    ASSERT_TRUE(wait_run_end());
}

// F7 held down: steps into a recursive fib one after the other, each as soon as the pause
// before it has been shown (marker, watch panel and pages), as a key repeat would.
TEST_F(RunTest, F7HeldDown) {
    open_program("fib.zq",
                 "inicio\n  imprimir(fib(15), \"\\n\")\nfin\n\n"
                 "sub fib(n : numerico) retorna numerico\nvar r : numerico\ninicio\n"
                 "  r = n\n  si (n > 1) { r = fib(n - 1) + fib(n - 2) }\n  retorna r\nfin\n");
    WatchList* panel = main->watch_panel();
    constexpr int kSteps = 400;
    const auto t0 = Clock::now();
    for (int k = 0; k < kSteps; ++k) {
        const unsigned pauses = panel->pauses();
        editor_command(ID_TRACE_INTO);
        ASSERT_TRUE(wait_until([&] { return panel->pauses() > pauses; }, 20000));
    }
    const double s = seconds_since(t0);
    std::printf("F7 held down on fib(15): %d steps in %.2f s, %.0f steps per second\n", kSteps, s,
                kSteps / s);
    command(main, ID_TERMINAR);
    ASSERT_TRUE(wait_run_end());
}

}  // namespace
