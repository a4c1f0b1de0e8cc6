// Benchmark of replace all in an editor window, with the window's own handlers of the change:
// a 20,000-line program whose every line holds the replaced name twice.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>
#include <wx/fdrepdlg.h>

#include "app/text_search.h"
#include "shell_fixture.h"

namespace {

TEST_F(ShellTest, ReplaceAllOnATwentyThousandLineProgram) {
    start();
    std::string program;
    for (int i = 0; i < 20000; ++i) program += "  total = total + x * " + std::to_string(i) + "\n";
    mytext* text = active()->editor();
    TextSearch search(*text, active());
    std::vector<double> seconds;
    for (int i = 0; i < 5; ++i) {
        text->SetText(program);
        const auto t0 = std::chrono::steady_clock::now();
        search.replace_all({"total", "suma", wxFR_DOWN});
        seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        ASSERT_EQ(text->GetLineCount(), 20001);
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("Replace all, 20,000 lines, 40,000 occurrences: median %.3f s (target 0.5 s)\n",
                seconds[seconds.size() / 2]);
}

}  // namespace
