// The execution environment in the real IDE: the "Ambiente de ejecución" dialog with its
// checks, the program arguments, input and output redirected to files, and the settings
// shared by every editor window.
#include <unistd.h>

#include <functional>
#include <wx/button.h>

#include "console/input_box.h"
#include "exec/redir_win.h"
#include "run_fixture.h"
#include "ui/ids.h"
#include "util/filenames.h"

namespace {

const Shown SAME_FILE{"Error", "Los archivos de entrada y salida no pueden ser el mismo archivo"};
const Shown NOT_READABLE{"Error",
                         "El archivo seleccionado para entrada\nno puede ser abierto para lectura"};
const Shown NOT_WRITABLE{
    "Error", "El archivo seleccionado para salida\nno puede ser abierto para escritura"};
const Shown BAD_ARGUMENTS{L"Atenci\u00a2n", "Parametros de ejecucion no estan correctos"};

// Prints the argument count and every argument between bars.
const char* const SHOW_ARGUMENTS =
    "var i : numerico\ninicio\n  imprimir(pcount())\n  desde i = 1 hasta pcount() {\n"
    "    imprimir(\"|\", paramval(i))\n  }\n  imprimir(\"\\n\")\nfin\n";

// Sums numbers until the end of the input.
const char* const SUM =
    "var n, total, cantidad : numerico\ninicio\n  total = 0\n  cantidad = 0\n  leer(n)\n"
    "  mientras (not eof()) {\n    total = total + n\n    cantidad = cantidad + 1\n"
    "    leer(n)\n  }\n  imprimir(cantidad, \" \", total, \"\\n\")\nfin\n";

class EnvTest : public RunTest {
  protected:
    Redir_win* dialog() const { return main->environment_dialog(); }

    // Opens the dialog with the menu command and, once it is modal, runs `act` on it. A
    // dialog that act left open is cancelled; returns whether it was left open.
    bool in_dialog(const std::function<void(Redir_win&)>& act) {
        bool left_open = false;
        wxTheApp->CallAfter([&] {
            act(*dialog());
            left_open = dialog()->IsShown();
            if (left_open) click(Redir_win::ID_CANCELAR);
        });
        command(main, ID_EXEC_ENV);
        return left_open;
    }
    void click(int id) const {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(dialog()->FindWindow(id));
        dialog()->GetEventHandler()->ProcessEvent(event);
    }
    // Fills the three fields and presses "Aceptar"; whether the dialog stayed open.
    bool accept(const wxString& in, const wxString& out, const wxString& args = "") {
        return in_dialog([&](Redir_win& d) {
            d.input_field()->ChangeValue(in);
            d.output_field()->ChangeValue(out);
            d.arguments_field()->ChangeValue(args);
            click(Redir_win::ID_ACEPTAR);
        });
    }
    // Runs the active editor window's program to its end; the screen afterwards.
    std::string run() {
        editor_command(ID_EJECUTAR);
        EXPECT_TRUE(wait_run_end());
        return screen_text();
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }
};

struct ArgumentsCase {
    const char* name;
    const char* typed;
    std::string shown;
    std::vector<Shown> messages;
};

const ArgumentsCase ARGUMENTS[] = {
    {"ThreeQuotedKinds", "a \"b c\" 'd'", "3|a|b c|d\n", {}},
    {"None", "", "0\n", {}},
    {"UnclosedQuoteIsReportedAndGivesNone", "a \"b c", "0\n", {BAD_ARGUMENTS}},
};

class EnvArgumentsTest : public EnvTest, public ::testing::WithParamInterface<ArgumentsCase> {};

TEST_P(EnvArgumentsTest, TheProgramSeesTheArgumentsAsTyped) {
    const ArgumentsCase& c = GetParam();
    open_program("args.zq", SHOW_ARGUMENTS);
    EXPECT_FALSE(accept("", "", c.typed));
    EXPECT_EQ(q->shown, c.messages);
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_run_end());
    EXPECT_EQ(screen_text(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Dialog, EnvArgumentsTest, ::testing::ValuesIn(ARGUMENTS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnvTest, BothFilesEmptyKeepTheWindowForInputAndOutput) {
    open_program("suma.zq", SUM);
    EXPECT_FALSE(accept("  ", ""));
    editor_command(ID_EJECUTAR);
    type_line("3");
    type_line("4,5");
    ASSERT_TRUE(wait_until([&] { return output()->reading_line(); }));
    command(main, ID_TERMINAR);
    EXPECT_TRUE(wait_run_end());
    EXPECT_EQ(screen_text(), "3\n4,5\n");
}

TEST_F(EnvTest, InputAndOutputRedirectedToFiles) {
    write_file("datos.txt", "3\n4\n5.5\n");
    open_program("suma.zq", SUM);
    EXPECT_FALSE(accept(path("datos.txt"), path("salida.txt")));
    // A new output file is only created when the program runs.
    EXPECT_FALSE(file_exists(path("salida.txt").c_str()));
    EXPECT_EQ(run(), "");
    EXPECT_EQ(read_file(path("salida.txt")), "3 12.5\n");
    EXPECT_TRUE(errors_shown.empty());
    // Each run reads the input from its start and writes the output afresh.
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_run_end());
    EXPECT_EQ(read_file(path("salida.txt")), "3 12.5\n");
}

// The program leaves the environment's files for its own and comes back to them: its input
// goes on where it was, and its output goes on into the same file.
TEST_F(EnvTest, TheProgramsOwnRedirectionsComeBackToTheEnvironmentsFiles) {
    write_file("datos.txt", "10\n20\n30\n");
    write_file("otro.txt", "7\n");
    open_program("vuelta.zq",
                 "var a, s, x : numerico\n  ok : logico\ninicio\n  leer(a)\n  ok = set_stdin(\"" +
                     path("otro.txt") +
                     "\")\n  leer(s)\n  ok = set_stdin(\"\")\n  mientras (not eof()) {\n"
                     "    leer(x)\n    imprimir(x, \" \")\n  }\n  ok = set_stdout(\"" +
                     path("aparte.txt") +
                     "\")\n  imprimir(\"aparte\")\n  ok = set_stdout(\"\")\n"
                     "  imprimir(\"| \", a, \" \", s, \"\\n\")\nfin\n");
    EXPECT_FALSE(accept(path("datos.txt"), path("salida.txt")));
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_until([&] { return !running() || output()->reading_line(); }));
    EXPECT_FALSE(output()->reading_line()) << "the keyboard is asked instead of the file";
    if (running()) command(main, ID_TERMINAR);
    ASSERT_TRUE(wait_run_end());
    EXPECT_EQ(read_file(path("salida.txt")), "20 30 0 | 10 7\n");
    EXPECT_EQ(read_file(path("aparte.txt")), "aparte");
    EXPECT_EQ(screen_text(), "");
}

struct RefusedCase {
    const char* name;
    std::string in, out;  // $ stands for the test's folder
    Shown message;
};

const RefusedCase REFUSED[] = {
    {"SameName", "$/d.txt", "$/d.txt", SAME_FILE},
    {"SameFileOtherSpelling", "$/d.txt", "$/sub/../d.txt", SAME_FILE},
    {"SameFileThroughALink", "$/d.txt", "$/enlace.txt", SAME_FILE},
    {"MissingInput", "$/no.txt", "", NOT_READABLE},
    {"InputIsAFolder", "$/sub", "", NOT_READABLE},
    {"OutputInAMissingFolder", "", "$/nada/s.txt", NOT_WRITABLE},
};

class EnvRefusedTest : public EnvTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(EnvRefusedTest, IsRefusedAndTheDialogStaysOpen) {
    const RefusedCase& c = GetParam();
    start();
    write_file("d.txt", "1\n");
    mkdir(path("sub").c_str(), 0755);
    ASSERT_EQ(symlink(path("d.txt").c_str(), path("enlace.txt").c_str()), 0);
    auto in_dir = [&](std::string s) {
        if (!s.empty() && s[0] == '$') s.replace(0, 1, dir);
        return wxString(s);
    };
    EXPECT_TRUE(accept(in_dir(c.in), in_dir(c.out)));
    EXPECT_EQ(q->shown, std::vector<Shown>{c.message});
    EXPECT_EQ(main->input_filename(), "");
    EXPECT_EQ(main->output_filename(), "");
}

INSTANTIATE_TEST_SUITE_P(Dialog, EnvRefusedTest, ::testing::ValuesIn(REFUSED),
                         [](const auto& info) { return std::string(info.param.name); });

// "./d.txt" and "d.txt" in the working directory are one file.
TEST_F(EnvTest, RelativeSpellingsOfOneFileAreRefused) {
    start();
    write_file("d.txt", "1\n");
    char here[4096];
    ASSERT_TRUE(getcwd(here, sizeof here));
    ASSERT_EQ(chdir(dir.c_str()), 0);
    EXPECT_TRUE(accept("./d.txt", "d.txt"));
    ASSERT_EQ(chdir(here), 0);
    EXPECT_EQ(q->shown, std::vector<Shown>{SAME_FILE});
}

TEST_F(EnvTest, CancelarRestoresWhatWasLastAccepted) {
    start();
    write_file("a.txt", "1\n");
    EXPECT_FALSE(accept(path("a.txt"), "", "uno dos"));
    EXPECT_FALSE(in_dialog([&](Redir_win& d) {
        d.input_field()->ChangeValue("otro");
        d.output_field()->ChangeValue("mas");
        d.arguments_field()->ChangeValue("tres");
        click(Redir_win::ID_CANCELAR);
    }));
    EXPECT_EQ(dialog()->input_field()->GetValue(), path("a.txt"));
    EXPECT_EQ(dialog()->output_field()->GetValue(), "");
    EXPECT_EQ(dialog()->arguments_field()->GetValue(), "uno dos");
    EXPECT_EQ(main->input_filename(), path("a.txt"));
    EXPECT_TRUE(q->shown.empty());
}

// Escape is "Cancelar"; Enter presses "Aceptar", the default button.
TEST_F(EnvTest, EscapeCancelsAndAceptarIsTheDefault) {
    start();
    EXPECT_FALSE(in_dialog([&](Redir_win& d) {
        d.arguments_field()->ChangeValue("x");
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        escape.SetEventObject(d.arguments_field());
        d.arguments_field()->GetEventHandler()->ProcessEvent(escape);
    }));
    EXPECT_EQ(dialog()->arguments_field()->GetValue(), "");
    EXPECT_EQ(dialog()->GetDefaultItem(), dialog()->FindWindow(Redir_win::ID_ACEPTAR));
}

// Tab goes through the controls in the order of the dialog: input field and its chooser,
// output field and its chooser, arguments, "Aceptar", "Cancelar".
TEST_F(EnvTest, TabOrderFollowsTheDialog) {
    start();
    std::vector<int> order;
    std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
        for (wxWindow* c : w->GetChildren()) {
            if (c->AcceptsFocusFromKeyboard() && c->GetId() >= 0) order.push_back(c->GetId());
            walk(c);
        }
    };
    walk(dialog());
    EXPECT_EQ(order, (std::vector<int>{Redir_win::ID_INPUT, Redir_win::ID_ELEGIR_INPUT,
                                       Redir_win::ID_OUTPUT, Redir_win::ID_ELEGIR_OUTPUT,
                                       Redir_win::ID_ARGUMENTS, Redir_win::ID_ACEPTAR,
                                       Redir_win::ID_CANCELAR}));
}

TEST_F(EnvTest, ChooserButtonsFillTheirFields) {
    start();
    q->files = {path("e.txt"), path("s.txt")};
    EXPECT_FALSE(in_dialog([&](Redir_win& d) {
        click(Redir_win::ID_ELEGIR_INPUT);
        click(Redir_win::ID_ELEGIR_OUTPUT);
        EXPECT_EQ(d.input_field()->GetValue(), path("e.txt"));
        EXPECT_EQ(d.output_field()->GetValue(), path("s.txt"));
        click(Redir_win::ID_CANCELAR);
    }));
    EXPECT_EQ(q->file_dialogs, 2);
}

TEST_F(EnvTest, AnotherEditorWindowRunsWithTheSameSettings) {
    open_program("primero.zq", "inicio\nfin\n");
    EXPECT_FALSE(accept("", path("out.txt"), "'x y' z"));
    ASSERT_TRUE(main->abrir(write_file("args.zq", SHOW_ARGUMENTS)));
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_run_end());
    EXPECT_EQ(read_file(path("out.txt")), "2|x y|z\n");
}

TEST_F(EnvTest, AnInputFileGoneBeforeTheRunIsReportedAndTheRunDoesNotStart) {
    write_file("datos.txt", "1\n");
    open_program("suma.zq", SUM);
    EXPECT_FALSE(accept(path("datos.txt"), ""));
    std::remove(path("datos.txt").c_str());
    EXPECT_EQ(run(), "");
    ASSERT_TRUE(wait_until([&] { return !q->shown.empty(); }));
    EXPECT_EQ(q->shown,
              (std::vector<Shown>{{"Error", L"No se puede abrir el archivo `" + path("datos.txt") +
                                                L"' para leer de él."}}));
    EXPECT_FALSE(active()->editor()->GetReadOnly());
}

void press_ctrl_d(OutputDisplay* od) {
    wxKeyEvent ctrl_d(wxEVT_KEY_DOWN);
    ctrl_d.m_keyCode = 'D';
    ctrl_d.SetControlDown(true);
    od->input_box()->text()->GetEventHandler()->ProcessEvent(ctrl_d);
}

TEST_F(EnvTest, CtrlDEndsTheTypedInputUntilTheNextRun) {
    open_program("suma.zq", SUM);
    for (int pass = 0; pass < 2; ++pass) {
        editor_command(ID_EJECUTAR);
        type_line("3");
        type_line("4");
        ASSERT_TRUE(wait_until([&] { return output()->reading_line(); }));
        press_ctrl_d(output());
        ASSERT_TRUE(wait_run_end()) << pass;
    }
    EXPECT_EQ(screen_text(), "3\n4\n2 7\n3\n4\n2 7\n");
}

// Text typed before Ctrl-D is the input's last line, as if Enter had come before the end: the
// sum is the same as with Enter, its fields are all read, and it is echoed and remembered.
TEST_F(EnvTest, TextTypedBeforeCtrlDIsTheLastLine) {
    open_program("suma.zq", SUM);
    editor_command(ID_EJECUTAR);
    type_line("3");
    ASSERT_TRUE(wait_until([&] { return output()->reading_line(); }));
    output()->input_box()->text()->SetValue("4,5");
    press_ctrl_d(output());
    ASSERT_TRUE(wait_run_end());
    EXPECT_EQ(screen_text(), "3\n4,5\n3 12\n");
    EXPECT_TRUE(output()->history().in_history("4,5"));
}

}  // namespace
