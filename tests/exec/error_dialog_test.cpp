// The error dialog shown again and again, as a class does all day: whole at every showing, and
// closed by Escape.
#include "run_fixture.h"
#include "ui/ids.h"

namespace {

// A case gives the instance name, a source that makes the error dialog appear, and the command
// (compile or run) that brings it up.
struct RepeatedError {
    const char* name;
    const char* source;
    int command;
};

using ErrorDialogTest = RunParamTest<RepeatedError>;

TEST_P(ErrorDialogTest, EveryShowingIsWholeAndEscapeClosesIt) {
    const RepeatedError& c = GetParam();
    open_program("e.zq", c.source);
    // With answer_key set, the fixture answers each dialog by typing Escape instead of clicking
    // "Ver fuente".
    answer_key = WXK_ESCAPE;
    for (size_t showing = 1; showing <= 3; ++showing) {
        editor_command(c.command);
        ASSERT_TRUE(wait_until([&] { return errors_shown.size() == showing; })) << showing;
        // Waits until the fixture has stopped watching the dialog, so closed_by_key is settled
        // before it is checked.
        ASSERT_TRUE(wait_until([&] { return !answering_by_key(); }));
        EXPECT_TRUE(errors_shown.back().closed_by_key)
            << "showing " << showing << ": Escape did not close the dialog";
        const wxSize size = errors_shown.back().client_size;
        EXPECT_EQ(size.GetWidth(), 400) << "showing " << showing;
        EXPECT_GE(size.GetHeight(), 100) << "showing " << showing;
        // The run must end before the next command, so each showing comes from a new run.
        ASSERT_TRUE(wait_run_end());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ErrorDialogTest,
    ::testing::Values(RepeatedError{"Compile", "inicio\n  x = \nfin\n", ID_COMPILAR},
                      RepeatedError{"Run", "var a : numerico\ninicio\n  imprimir(1 / a)\nfin\n",
                                    ID_EJECUTAR}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
