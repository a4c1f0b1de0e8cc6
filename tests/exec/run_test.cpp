// Running programs: output on the screen, typed input, run-time errors, the same output as
// the command-line runner, and many runs leaving nothing behind.
#include <fstream>
#include <sstream>

#include "ui/ids.h"
#include "console/screen.h"
#include "exec/compmgr.h"
#include "run_fixture.h"

namespace {

TEST_F(RunTest, CtrlF9CompilesRunsAndShowsTheOutput) {
    open_program("hola.zq",
                 "var n : cadena\ninicio\n  imprimir(\"nombre? \")\n  leer(n)\n"
                 "  imprimir(\"hola \", n, \" \xf1\\n\")\nfin\n");
    editor_command(ID_EJECUTAR);
    EXPECT_TRUE(active()->editor()->GetReadOnly());
    type_line(L"Ana");
    ASSERT_TRUE(wait_run_end());
    EXPECT_EQ(screen_text(), "nombre? Ana\nhola Ana \xf1\n");
    EXPECT_FALSE(active()->editor()->GetReadOnly());
    EXPECT_TRUE(errors_shown.empty());
    EXPECT_TRUE(output()->IsShown());
}

TEST_F(RunTest, ARunTimeErrorShowsItsLineAndEndsTheRun) {
    open_program("div.zq", "var a : numerico\ninicio\n  a = 1\n  a = 10 / (a - 1)\nfin\n");
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_until([&] { return !errors_shown.empty(); }));
    EXPECT_EQ(errors_shown[0].title, L"Error de ejecución");
    EXPECT_EQ(errors_shown[0].message, "Error : Divisor es 0\n");
    mytext* text = active()->editor();
    EXPECT_EQ(text->GetCurrentPos(), text->PositionFromLine(3));
    EXPECT_TRUE(text->MarkerGet(3) & (1 << MARKER_ERROR_LINE));
    EXPECT_TRUE(wait_run_end());
}

struct RunNoteCase {
    std::string source;
    wxString typed;  // a line for the program's leer, if any
    wxString message;
};

using RunNoteTest = RunParamTest<RunNoteCase>;

// The values behind a run-time error follow its message, from the program's own names and
// from what was typed in the window.
TEST_P(RunNoteTest, ARunTimeErrorShowsItsNoteBelowTheMessage) {
    const RunNoteCase& c = GetParam();
    open_program("nota.zq", c.source);
    editor_command(ID_EJECUTAR);
    if (!c.typed.empty()) type_line(c.typed);
    ASSERT_TRUE(wait_until([&] { return !errors_shown.empty(); }));
    EXPECT_EQ(errors_shown[0].title, L"Error de ejecución");
    EXPECT_EQ(errors_shown[0].message, c.message);
    EXPECT_TRUE(wait_run_end());
}

INSTANTIATE_TEST_SUITE_P(
    Notes, RunNoteTest,
    ::testing::Values(
        RunNoteCase{"var a, cuenta : numerico\ninicio\n  a = 1\n  imprimir(a / cuenta)\nfin\n", "",
                    L"Error : Divisor es 0\nNota: `cuenta' vale 0\n"},
        RunNoteCase{
            "var n : numerico\ninicio\n  leer(n)\nfin\n", L"doce a\u00f1os",
            L"Error : Dato leido no es numerico\nNota: Se ley\u00f3 `doce a\u00f1os' donde se "
            L"esperaba un n\u00famero\n"},
        RunNoteCase{
            "var v : vector [2] numerico\ninicio\n  v[3] = 1\nfin\n", "",
            L"Error : Indice fuera de rango\nNota: El \u00edndice vale 3; el vector tiene 2 "
            L"elementos\n"}));

TEST_F(RunTest, ACompileErrorBeforeARunLeavesTheEditorWritable) {
    open_program("e.zq", "inicio\n  x = 1\nfin\n");
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_until([&] { return !errors_shown.empty(); }));
    EXPECT_EQ(errors_shown[0].title, L"Error de compilación");
    EXPECT_FALSE(running());
    EXPECT_FALSE(active()->editor()->GetReadOnly());
}

// The first run always compiles; a deleted object file is compiled again.
TEST_F(RunTest, ARunCompilesWhenTheObjectFileIsStaleOrMissing) {
    write_file("s.zqx", "not an object file");
    open_program("s.zq", "inicio\n  imprimir(\"uno\\n\")\nfin\n");
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_run_end());
    EXPECT_EQ(screen_text(), "uno\n");
    std::remove((dir + "/s.zqx").c_str());
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_run_end());
    EXPECT_EQ(screen_text(), "uno\nuno\n");
}

// An edit marks only its own window's code out of date.
TEST_F(RunTest, AnEditMarksOnlyItsOwnWindowOutOfDate) {
    open_program("a.zq", "inicio\nfin\n");
    ChildFrame* a = active();
    ASSERT_TRUE(main->abrir(write_file("b.zq", "inicio\nfin\n")));
    ChildFrame* b = active();
    ASSERT_NE(a, b);
    command(a, ID_COMPILAR);
    command(b, ID_COMPILAR);
    b->editor()->AddText("\n");
    EXPECT_TRUE(a->comp_manager()->compiled);
    EXPECT_FALSE(b->comp_manager()->compiled);
}

// The screen keeps no trailing blanks.
std::string without_trailing_blanks(const std::string& text) {
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}

std::string program_file(const std::string& name, const std::string& ext) {
    std::ifstream in(std::string(ZQ_PROGRAMS_DIR) + "/" + name + ext, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The screen shows what the command-line runner prints for the same programs.
using WholeProgramTest = RunParamTest<std::string>;

TEST_P(WholeProgramTest, ShowsTheRunnersOutput) {
    const std::string& name = GetParam();
    open_program(name + ".zq", program_file(name, ".zq"));
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_run_end());
    EXPECT_EQ(screen_text(), without_trailing_blanks(program_file(name, ".out")));
    EXPECT_TRUE(errors_shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Programs, WholeProgramTest,
                         ::testing::Values("aritmetica", "control", "desde", "recursion",
                                           "registros"),
                         [](const auto& info) { return info.param; });

// Every run joins its thread; nothing piles up over many runs.
TEST_F(RunTest, AHundredRunsLeaveNoThreadBehind) {
    open_program("corto.zq", "inicio\n  imprimir(\"x\")\nfin\n");
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_run_end());
    const int threads = thread_count();
    for (int i = 0; i < 100; ++i) {
        editor_command(ID_EJECUTAR);
        ASSERT_TRUE(wait_run_end()) << i;
    }
    EXPECT_EQ(thread_count(), threads);
    EXPECT_EQ(output()->screen()->row_text(0).substr(0, 80), std::string(80, 'x'));
    EXPECT_TRUE(errors_shown.empty());
}

}  // namespace

// A program that declares the test library with libext runs in the IDE as under zq: the
// library calls back into the IDE's own machine, and a routine it lacks is a run-time error.
TEST_F(RunTest, ALibextLibraryRunsInTheIde) {
    const std::string decl = std::string("libext prueba (\"") + ZQ_PRUEBA_LIB +
                             "\")\n  suma(a, b : numerico) retorna numerico\n"
                             "  saludo(nombre : cadena) retorna cadena\n";
    open_program("ext.zq",
                 decl + "inicio\n  imprimir(suma(2, 3.5), \" \", saludo(\"ana\"))\nfin\n");
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_run_end());
    EXPECT_EQ(screen_text(), "5.5 hola, ana\n");
    EXPECT_TRUE(errors_shown.empty());

    ASSERT_TRUE(
        main->abrir(write_file("falta.zq", decl + "  resta(a, b : numerico) retorna numerico\n"
                                                  "inicio\n  imprimir(resta(1, 2))\nfin\n")));
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_until([&] { return !errors_shown.empty(); }));
    EXPECT_EQ(errors_shown[0].title, L"Error de ejecución");
    EXPECT_EQ(errors_shown[0].message, "Error : Subrutina externa no existe\n");
    EXPECT_TRUE(wait_run_end());
}
