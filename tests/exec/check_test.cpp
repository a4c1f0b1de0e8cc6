// Checking the program of an editor window against its exercise: F9 typed through the X
// server, the Comprobación page read as the student reads it, the exercise chosen by hand,
// and the stop command during a checking.
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include "debugger/check_view.h"
#include "run_fixture.h"
#include "ui/ids.h"

namespace {

// Two visible cases, a hidden case with no input that expects "Suma: 0", and a step limit of
// 2000000.
const char* kExercise =
    "== ejercicio Suma\n"
    "Sume los números de la entrada.\n"
    "== caso Dos números\n"
    "-- entrada\n"
    "2\n"
    "3\n"
    "-- salida\n"
    "Suma: 5\n"
    "== caso Tres números\n"
    "-- entrada\n"
    "1\n"
    "2\n"
    "3\n"
    "-- salida\n"
    "Suma: 6\n"
    "== caso oculto Vacía\n"
    "-- salida\n"
    "Suma: 0\n"
    "== opciones\n"
    "pasos 2000000\n";

// Reads numbers until end of input and adds them into s, then appends print_sum, so submissions
// differ only in how the sum is printed; with input 2 and 3, s ends at 5.
std::string summing(const std::string& print_sum) {
    return "programa p\nvar n, s : numerico\ninicio\n  mientras (not eof()) {\n    leer(n)\n"
           "    s = s + n\n  }\n" +
           print_sum + "fin\n";
}

class CheckTest : public RunTest {
  protected:
    // Null until a checking has opened the page.
    CheckView* page() const { return main->check_page_if_any(); }
    // Field 1 of the status bar holds the checking summary.
    wxString status() const { return main->GetStatusBar()->GetStatusText(1); }
    std::vector<wxString> rows() const {
        std::vector<wxString> out;
        for (int r = 0; r < page()->rows(); ++r) out.push_back(page()->row_text(r));
        return out;
    }
    // F9 as the user types it, in the active editor.
    void press_f9() {
        // The key press goes to whichever window has the focus, so the editor is raised and
        // focused, and the test waits until the focus has actually arrived before sending F9.
        active()->Raise();
        active()->editor()->SetFocus();
        ASSERT_TRUE(wait_until([&] { return wxWindow::FindFocus() == active()->editor(); }));
        wxUIActionSimulator sim;
        sim.KeyDown(WXK_F9);
        sim.KeyUp(WXK_F9);
    }
    // Every summary of a finished checking contains "casos correctos"; the 20000 passed here
    // replaces the default wait.
    bool wait_checked() {
        return wait_until([&] { return status().Contains(L"casos correctos"); }, 20000);
    }
};

using Rows = std::vector<wxString>;

TEST_F(CheckTest, F9ChecksAgainstTheExerciseBesideAndShowsEveryCase) {
    write_file("suma.zqt", kExercise);
    // The extra "de mas" line is printed only when s is 6, so the second case (1 + 2 + 3) fails
    // while the first case and the hidden case pass, which gives 2 of 3.
    open_program("suma.zq", summing("  imprimir(\"Suma: \", s, \"\\n\")\n  si (s == 6) {\n"
                                    "    imprimir(\"de mas\\n\")\n  }\n"));
    press_f9();
    ASSERT_TRUE(wait_checked());
    EXPECT_EQ(status(), L"2 de 3 casos correctos");
    ASSERT_NE(page(), nullptr);
    EXPECT_TRUE(page()->IsShownOnScreen());
    EXPECT_EQ(page()->statement_text(), L"Suma\nSume los números de la entrada.\n");
    EXPECT_EQ(rows(), (Rows{L"\u2714 Dos números: correcto", L"\u2718 Tres números: incorrecto",
                            L"\u2714 Vacía (oculto): correcto"}));
    // The failing case is shown at once, its first differing line marked on both sides.
    EXPECT_EQ(page()->input_text(), L"1\n2\n3\n");
    EXPECT_EQ(page()->expected_text(), L"Suma: 6\n");
    EXPECT_EQ(page()->obtained_text(), L"Suma: 6\nde mas\n");
    EXPECT_EQ(page()->marked_line(), 2);
    EXPECT_EQ(page()->detail_text(),
              L"línea 2: se esperaba (fin de la salida), se obtuvo \"de mas\"");
    // Wrong output points at no line of the source, so "Ver fuente" is not offered.
    EXPECT_FALSE(page()->can_view_source());
    // A hidden case shows only whether it passed.
    page()->select(2);
    EXPECT_EQ(page()->detail_text(), L"Caso oculto: solo se muestra si pasó.");
    EXPECT_EQ(page()->expected_text(), L"");
    EXPECT_EQ(page()->obtained_text(), L"");
    // After the checking the editor is writable again and running is enabled.
    EXPECT_FALSE(active()->editor()->GetReadOnly());
    EXPECT_TRUE(active()->menus()->IsEnabled(ID_EJECUTAR));
}

// The submissions a class hands in, each checked in the IDE as zq --comprobar checks it.
TEST_F(CheckTest, EachSubmissionGetsItsResultOnThePage) {
    const struct {
        const char* file;
        std::string source;
        const wchar_t* first;  // the first case's row
        int source_line;       // where "Ver fuente" takes the editor; 0: not offered
    } submissions[] = {
        {"bien.zq", summing("  imprimir(\"Suma: \", s, \"  \\n\")\n"),
         L"\u2714 Dos números: correcto", 0},
        {"mal.zq", summing("  imprimir(\"Suma: \", s + 1, \"\\n\")\n"),
         L"\u2718 Dos números: incorrecto", 0},
        {"division.zq", "programa p\nvar x : numerico\ninicio\n  x = 1 / x\nfin\n",
         L"\u2718 Dos números: error de ejecución", 4},
        {"bucle.zq", "programa p\ninicio\n  mientras (1 == 1) { }\nfin\n",
         L"\u2718 Dos números: límite de pasos", 0},
        {"comando.zq", "programa p\ninicio\n  runcmd(\"echo hola > marca\")\nfin\n",
         L"\u2718 Dos números: no permitido", 3},
        {"notas.zq", "programa p\ninicio\n\n  set_stdout(\"/home/profe/notas.csv\", \"w\")\nfin\n",
         L"\u2718 Dos números: no permitido", 4},
        {"secreto.zq", "programa p\ninicio\n  set_stdin(\"../secreto\")\nfin\n",
         L"\u2718 Dos números: no permitido", 3},
    };
    write_file("suma.zqt", kExercise);
    start();
    for (const auto& s : submissions) {
        // abrir opens the file; the wait makes sure its window is the active one before F9 is
        // pressed.
        ASSERT_TRUE(main->abrir(write_file(s.file, s.source))) << s.file;
        ASSERT_TRUE(wait_until([&] { return active()->name.EndsWith(s.file); })) << s.file;
        // Each program is checked against the exercise chosen for its window.
        q->files.push_back(dir + "/suma.zqt");
        // Clearing the summary keeps wait_checked from matching the result of the previous
        // submission.
        main->SetStatusText(L"", 1);
        press_f9();
        ASSERT_TRUE(wait_checked()) << s.file;
        ASSERT_FALSE(rows().empty());
        EXPECT_EQ(rows()[0], s.first) << s.file;
        // The first program passes even with two blanks before its line break. Every program that
        // passes also passes the hidden case, whose empty input gives "Suma: 0". For every other
        // program the hidden row reads "no pasó".
        const bool passed = wxString(s.first).StartsWith(L"\u2714");
        EXPECT_EQ(rows()[2],
                  passed ? L"\u2714 Vacía (oculto): correcto" : L"\u2718 Vacía (oculto): no pasó")
            << s.file;
        page()->select(0);
        // "Ver fuente" is offered only for a runtime error or a call that is not allowed, and it
        // takes the editor to that statement.
        EXPECT_EQ(page()->can_view_source(), s.source_line > 0) << s.file;
        if (s.source_line > 0) {
            page()->view_source();
            // GetCurrentLine counts from 0, while source_line counts from 1.
            EXPECT_EQ(active()->editor()->GetCurrentLine() + 1, s.source_line) << s.file;
        }
    }
    EXPECT_EQ(q->file_dialogs, static_cast<int>(std::size(submissions)));
}

TEST_F(CheckTest, TheExerciseChosenIsKeptForTheWindow) {
    write_file("otro.zqt", kExercise);
    open_program("suma.zq", summing("  imprimir(\"Suma: \", s, \"\\n\")\n"));
    // The exercise file is named otro.zqt and does not match suma.zq, so it can only be chosen by
    // hand through the dialog.
    q->files.push_back(dir + "/otro.zqt");
    command(active(), ID_ELEGIR_EJERCICIO);
    command(active(), ID_COMPROBAR);
    ASSERT_TRUE(wait_checked());
    EXPECT_EQ(status(), L"3 de 3 casos correctos");
    main->SetStatusText(L"", 1);
    command(active(), ID_COMPROBAR);
    ASSERT_TRUE(wait_checked());
    // The second checking reuses the choice, so no further dialog is shown.
    EXPECT_EQ(q->file_dialogs, 1);
    // Kept in the folder too: the program opened anew is checked against it without asking.
    const wxString path = active()->name;
    // The weak reference becomes null once the frame is destroyed, which the wait below watches
    // for.
    wxWeakRef<ChildFrame> checked(active());
    ASSERT_TRUE(main->DoOpen(write_file("otro.zq", "")));
    // wxYES is the queued answer to the prompt that Close(false) may show.
    q->answers = {wxYES};
    checked->Close(false);
    ASSERT_TRUE(wait_until([&] { return !checked; }));
    // The program is reopened by path and checked with no dialog, so the choice was kept with the
    // folder and not only with the window.
    ASSERT_TRUE(main->abrir(path));
    ASSERT_TRUE(wait_until([&] { return active() && active()->name == path; }));
    main->SetStatusText(L"", 1);
    command(active(), ID_COMPROBAR);
    ASSERT_TRUE(wait_checked());
    EXPECT_EQ(status(), L"3 de 3 casos correctos");
    EXPECT_EQ(q->file_dialogs, 1);
    // Without one, nothing is checked; a malformed one is reported with its line.
    write_file("roto.zqt", "== ejercicio T\n== caso a\n");
    q->files.push_back(dir + "/roto.zqt");
    command(active(), ID_ELEGIR_EJERCICIO);
    command(active(), ID_COMPROBAR);
    EXPECT_EQ(q->shown.back(), (Shown{"Error", L"roto.zqt:2: el caso 'a' no tiene '-- salida'"}));
}

TEST_F(CheckTest, TheEditorIsReadOnlyUntilTheStopCommandEndsTheChecking) {
    // The huge step limit and 600 seconds keep the endless loop running until the stop command
    // arrives.
    write_file("lento.zqt",
               "== ejercicio Lento\n== opciones\npasos 1000000000000\nsegundos 600\n"
               "== caso a\n-- salida\n== caso b\n-- salida\n");
    open_program("lento.zq", "programa p\ninicio\n  mientras (1 == 1) { }\nfin\n");
    command(active(), ID_COMPROBAR);
    // comprobando is true while the checking runs; during it the editor is read-only and running
    // is disabled.
    ASSERT_TRUE(wait_until([&] { return active()->comprobando(); }));
    EXPECT_TRUE(active()->editor()->GetReadOnly());
    EXPECT_FALSE(active()->menus()->IsEnabled(ID_EJECUTAR));
    // The stop command goes to the main frame, not to the child window.
    command(main, ID_TERMINAR);
    ASSERT_TRUE(wait_until([&] { return !active()->comprobando(); }));
    EXPECT_FALSE(active()->editor()->GetReadOnly());
    EXPECT_TRUE(active()->menus()->IsEnabled(ID_EJECUTAR));
    EXPECT_EQ(status(), L"Comprobación interrumpida por el usuario");
    // Cases that never finished show "..." and a blank where the pass or fail mark would be.
    EXPECT_EQ(rows(), (Rows{L" a: ...", L" b: ..."}));
}

}  // namespace
