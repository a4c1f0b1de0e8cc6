// Benchmark: from Ctrl-F9 on a 500-line program that was just edited (so it is compiled first)
// until the program has started executing, that is until its first output is in the screen.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "ui/ids.h"
#include "console/screen.h"
#include "exec/compmgr.h"
#include "run_fixture.h"

namespace {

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

}  // namespace
