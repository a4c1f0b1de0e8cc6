// The compile command: the object file beside the source, compile errors in the error dialog
// and "Ver fuente" taking the caret to the error.
#include <unistd.h>

#include "ui/ids.h"
#include "exec/compmgr.h"
#include "run_fixture.h"

namespace {

// Compiling suma.zq must leave suma.zqx in the same folder, show only the success message and set
// the compiled flag of the window's compile manager.
TEST_F(RunTest, CompileWritesTheObjectFileBesideTheSource) {
    open_program("suma.zq", "inicio\n  imprimir(1 + 2)\nfin\n");
    editor_command(ID_COMPILAR);
    EXPECT_EQ(access((dir + "/suma.zqx").c_str(), R_OK), 0);
    EXPECT_EQ(q->shown, (std::vector<Shown>{{"Mensaje", L"Compilación exitosa"}}));
    EXPECT_TRUE(active()->comp_manager()->compiled);
}

TEST_F(RunTest, CompileSavesAModifiedTextFirst) {
    open_program("m.zq", "inicio\nfin\n");
    active()->editor()->GotoLine(1);
    type("  imprimir(7)\n");
    editor_command(ID_COMPILAR);
    EXPECT_EQ(read_file(dir + "/m.zq"), "inicio\n  imprimir(7)\nfin\n");
    EXPECT_EQ(access((dir + "/m.zqx").c_str(), R_OK), 0);
}

// start() gives an editor with no file and no text; compiling it shows no message at all.
TEST_F(RunTest, CompileOfAnEmptyUnnamedEditorDoesNothing) {
    start();
    editor_command(ID_COMPILAR);
    EXPECT_TRUE(q->shown.empty());
    // An error is recorded before its dialog is asked for; nothing was recorded.
    EXPECT_FALSE(active()->error_display()->getLastError());
}

// line and column are 1-based, as the test subtracts 1 before comparing them with the editor's
// 0-based caret; message need only be the start of the dialog's text.
struct CompileErrorCase {
    std::string source;
    int line, column;
    wxString message;
};

using CompileErrorTest = RunParamTest<CompileErrorCase>;

TEST_P(CompileErrorTest, ACompileErrorShowsItsDialogAndVerFuenteMarksTheLine) {
    const CompileErrorCase& c = GetParam();
    open_program("err.zq", c.source);
    editor_command(ID_COMPILAR);
    // The error dialog is waited for instead of being checked right after the command.
    ASSERT_TRUE(wait_until([&] { return !errors_shown.empty(); }));
    EXPECT_EQ(errors_shown[0].title, L"Error de compilación");
    EXPECT_TRUE(errors_shown[0].message.StartsWith(c.message)) << errors_shown[0].message;
    mytext* text = active()->editor();
    EXPECT_EQ(text->GetCurrentLine(), c.line - 1);
    EXPECT_EQ(text->GetColumn(text->GetCurrentPos()), c.column - 1);
    EXPECT_TRUE(text->MarkerGet(c.line - 1) & (1 << MARKER_ERROR_LINE));
    EXPECT_TRUE(q->shown.empty()) << "no success message after an error";
    // A failed compile must leave no err.zqx behind.
    EXPECT_NE(access((dir + "/err.zqx").c_str(), R_OK), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CompileErrorTest,
    ::testing::Values(
        CompileErrorCase{"var a : numerico\ninicio\n  a = 1\n  b = 2\nfin\n", 4, 3,
                         L"Error : `b' no está definido\n"},
        CompileErrorCase{
            "inicio\n  imprimir(1 +)\nfin\n", 2, 15,
            L"Error : Se requiere un factor como parte de la expresión. Se encontró `)'\n"},
        // A note says what to do, below the message.
        CompileErrorCase{"var contador : numerico\ninicio\n  contadr = 1\nfin\n", 3, 3,
                         L"Error : `contadr' no est\u00e1 definido\nNota: \u00bfQuiso decir "
                         L"`contador'?\n"},
        // Text past column 299 is never dropped unseen.
        CompileErrorCase{"inicio\n  imprimir(1) // " + std::string(400, 'x') + "\nfin\n", 2, 300,
                         L"Error : La línea 2 tiene más de 299 caracteres\n"}));

// Before any compile, the last-error command says there is nothing to show; after a failed compile
// it shows the same dialog again, with the same title and text.
TEST_F(RunTest, LastErrorShowsTheDialogAgainOrSaysThereIsNone) {
    open_program("u.zq", "inicio\n  x = 1\nfin\n");
    editor_command(ID_ULTIMO_ERROR);
    EXPECT_EQ(q->shown, (std::vector<Shown>{{"Mensaje", "No hay mensaje que mostrar"}}));
    editor_command(ID_COMPILAR);
    ASSERT_TRUE(wait_until([&] { return errors_shown.size() == 1; }));
    editor_command(ID_ULTIMO_ERROR);
    ASSERT_TRUE(wait_until([&] { return errors_shown.size() == 2; }));
    EXPECT_EQ(errors_shown[1].title, L"Error de compilación");
    EXPECT_EQ(errors_shown[1].message, errors_shown[0].message);
}

// A source whose own extension is .zqx would be overwritten by its object file.
TEST_F(RunTest, ASourceNamedLikeItsObjectFileIsNotOverwritten) {
    // p.zqx would compile into itself, so both the warning and the write error are shown, and the
    // source on disk stays unchanged.
    open_program("p.zqx", "inicio\nfin\n");
    editor_command(ID_COMPILAR);
    EXPECT_EQ(q->shown, (std::vector<Shown>{
                            {L"Atención", "Nombres de archivo de entrada y salida son iguales"},
                            {"Error",
                             "No se puede escribir en el directorio de trabajo,verifique si "
                             "tiene los permisos necesarios"}}));
    EXPECT_EQ(read_file(dir + "/p.zqx"), "inicio\nfin\n");
}

// A Ctrl-Z ends the source.
TEST_F(RunTest, CtrlZEndsTheSource) {
    // The \x1a after "fin " ends the source, so the nonsense line after it causes no error.
    open_program("l.zq", "inicio\n  imprimir(1)\nfin \x1a\nbasura sin sentido\n");
    editor_command(ID_COMPILAR);
    EXPECT_EQ(q->shown, (std::vector<Shown>{{"Mensaje", L"Compilación exitosa"}}));
    EXPECT_TRUE(errors_shown.empty());
}

}  // namespace
