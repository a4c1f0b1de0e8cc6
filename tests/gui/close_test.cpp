// The questions of closing editor windows and the main window, and the editor count after.
#include <fstream>

#include "ui/ids.h"
#include "shell_fixture.h"

namespace {

// The save question is "El archivo " followed by the window's name and this tail.
const wxString MODIFIED_TAIL = L" ha sido modificado,\n Guardar los cambios antes de salir?";

TEST_F(ShellTest, ClosingAnEmptyNewEditorAsksNothingAndLeavesANewOne) {
    start();
    ChildFrame* first = active();
    // The weak reference turns null once the frame is destroyed, so the test can watch for that
    // without keeping a dangling pointer.
    wxWeakRef<ChildFrame> ref(first);
    command(main, ID_CERRAR);
    // The window is destroyed after the command returns, so the test waits; a single new editor
    // titled "nuevo" takes its place.
    ASSERT_TRUE(wait_until([&] { return !ref && editors().size() == 1; }));
    // Nothing was typed, so no question was asked.
    EXPECT_TRUE(q->shown.empty());
    EXPECT_EQ(main->editor_count(), 1);
    EXPECT_EQ(active()->GetTitle(), "nuevo");
}

// Titles of the given editors, in the order they were passed.
std::vector<wxString> titles(const std::vector<ChildFrame*>& editors) {
    std::vector<wxString> out;
    for (const ChildFrame* c : editors) out.push_back(c->GetTitle());
    return out;
}

// Windows without a file are told apart by number, the lowest free one, and every question
// names the window it is about.
TEST_F(ShellTest, NewWindowsAreNumberedAndNamedInTheirQuestions) {
    start();
    command(main, ID_NUEVO);
    command(main, ID_NUEVO);
    EXPECT_EQ(titles(editors()), (std::vector<wxString>{"nuevo", "nuevo 2", "nuevo 3"}));

    // The second window is made active so that ID_CERRAR acts on it.
    wxWeakRef<ChildFrame> second(editors()[1]);
    second->Activate();
    ASSERT_EQ(active(), second);
    type("x");
    // Queued answer for the next question; wxNO discards the typed text.
    q->answers = {wxNO};
    command(main, ID_CERRAR);
    EXPECT_EQ(q->shown, (std::vector<Shown>{{L"Atención", "El archivo nuevo 2" + MODIFIED_TAIL}}));
    ASSERT_TRUE(wait_until([&] { return !second; }));
    command(main, ID_NUEVO);
    // After "nuevo 2" is closed, 2 is the lowest free number again, so the next new window takes
    // it while "nuevo 3" keeps its own.
    EXPECT_EQ(titles(editors()), (std::vector<wxString>{"nuevo", "nuevo 3", "nuevo 2"}));
}

// The close of an editor window is decided while its command runs: a window that stays is
// not being deleted once the command has returned, one that goes is gone soon after.
bool closed(wxWeakRef<ChildFrame>& ref, bool expected) {
    // For a close that is expected, the test waits for the window to be destroyed; otherwise it
    // checks right away.
    if (expected) return wait_until([&] { return !ref; });
    // True when the window is gone or already being deleted, so each caller compares the result
    // with what it expected.
    return !(ref && !ref->IsBeingDeleted());
}

// Closing a window that shows an unmodified file asks for confirmation.
using ConfirmCloseTest = ShellParamTest<int>;

TEST_P(ConfirmCloseTest, ClosingAnUnmodifiedFileAsksToConfirm) {
    // wxYES closes the window and wxNO keeps it.
    const int answer = GetParam();
    const std::string path = write_file("c.zq", "fin\n");
    start({path});
    wxWeakRef<ChildFrame> ref(active());
    q->answers = {answer};
    command(main, ID_CERRAR);
    EXPECT_EQ(q->shown,
              (std::vector<Shown>{{"Confirmar", L"¿Seguro que desea cerrar " + path + "?"}}));
    EXPECT_EQ(closed(ref, answer == wxYES), answer == wxYES);
    // The count is 1 either way: as in the first test, closing the last window leaves a new empty
    // one.
    EXPECT_EQ(main->editor_count(), 1);
    // The file is still registered as open only when the close was refused.
    EXPECT_EQ(main->isOpen(path), answer == wxNO);
}

INSTANTIATE_TEST_SUITE_P(Answers, ConfirmCloseTest, ::testing::Values(wxNO, wxYES));

// The answer given to the save question, whether the window then goes, and the bytes the file
// holds afterwards.
struct ModifiedCase {
    int answer;
    bool closes;
    std::string on_disk;
};

using ModifiedCloseTest = ShellParamTest<ModifiedCase>;

TEST_P(ModifiedCloseTest, ClosingAModifiedFileAsksToSave) {
    const ModifiedCase& c = GetParam();
    const std::string path = write_file("m.zq", "fin\n");
    start({path});
    // The typing goes at the start of the text, which is why a save writes "xfin\n".
    type("x");
    wxWeakRef<ChildFrame> ref(active());
    q->answers = {c.answer};
    command(main, ID_CERRAR);
    EXPECT_EQ(q->shown, (std::vector<Shown>{{L"Atención", "El archivo " + path + MODIFIED_TAIL}}));
    EXPECT_EQ(closed(ref, c.closes), c.closes);
    EXPECT_EQ(read_file(path), c.on_disk);
    EXPECT_EQ(main->editor_count(), 1);
}

// wxNO closes without saving, wxYES saves and then closes, and wxCANCEL keeps both the window and
// the file unchanged.
INSTANTIATE_TEST_SUITE_P(Answers, ModifiedCloseTest,
                         ::testing::Values(ModifiedCase{wxNO, true, "fin\n"},
                                           ModifiedCase{wxYES, true, "xfin\n"},
                                           ModifiedCase{wxCANCEL, false, "fin\n"}));

TEST_F(ShellTest, TitleBarCloseOfAModifiedWindowDropsTheCountByOne) {
    const std::string a = write_file("a.zq", "a"), b = write_file("b.zq", "b");
    start({a});
    ASSERT_TRUE(main->DoOpen(b));
    type("x");
    wxWeakRef<ChildFrame> ref(active());
    q->answers = {wxNO};
    // Close(false) raises the close event that the title bar raises, which can be refused, instead
    // of going through ID_CERRAR.
    active()->Close(false);
    ASSERT_TRUE(wait_until([&] { return !ref; }));
    EXPECT_EQ(q->shown.size(), 1u);
    EXPECT_EQ(main->editor_count(), 1);
    EXPECT_EQ(editors().size(), 1u);
    // Only the editor of a is left, and b still holds its original bytes.
    EXPECT_EQ(editors()[0]->name, a);
    EXPECT_EQ(read_file(b), "b");
}

TEST_F(ShellTest, ACancelledCloseAsksAgainNextTime) {
    const std::string path = write_file("m.zq", "fin\n");
    start({path});
    type("x");
    ChildFrame* child = active();
    q->answers = {wxCANCEL};
    // A cancelled close returns false, and nothing of the answer is kept: the next close asks
    // again.
    EXPECT_FALSE(child->Close(false));
    q->answers = {wxCANCEL};
    EXPECT_FALSE(child->Close(false));
    EXPECT_EQ(q->shown.size(), 2u);
    EXPECT_TRUE(child->editor()->IsModified());
}

TEST_F(ShellTest, SavingANewTextAsksForANameAndCancellingKeepsTheWindow) {
    start();
    type("programa nuevo");
    wxWeakRef<ChildFrame> ref(active());
    q->answers = {wxYES};
    command(main, ID_CERRAR);
    // A text with no file asks for a name; no file is queued, so the file dialog is cancelled and
    // the window stays.
    EXPECT_EQ(q->file_dialogs, 1);
    EXPECT_TRUE(ref);
    EXPECT_EQ(main->editor_count(), 1);

    const std::string path = dir + "/nuevo.zq";
    q->answers = {wxYES};
    // This time the dialog returns a path, so the text is saved there and the window closes.
    q->files = {path};
    command(main, ID_CERRAR);
    ASSERT_TRUE(wait_until([&] { return !ref; }));
    EXPECT_EQ(read_file(path), "programa nuevo");
}

TEST_F(ShellTest, ClosingTheMainWindowWritesSettingsEvenWhenCancelled) {
    const std::string path = write_file("m.zq", "fin\n");
    start({path});
    type("x");
    q->answers = {wxCANCEL};
    // Cancelling the save question stops the main window from closing, but the settings are
    // written anyway, including the recent-files section with the open file.
    EXPECT_FALSE(close_main());
    EXPECT_FALSE(main->is_closing());
    EXPECT_NE(settings_text().find("[ARCHIVOS RECIENTES]\n" + path + "\n[FIN]\n"),
              std::string::npos);
    q->answers = {wxNO};
    // wxNO lets the main window close without saving the typed text.
    ASSERT_TRUE(close_main());
    EXPECT_EQ(read_file(path), "fin\n");
}

TEST_F(ShellTest, SettingsWrittenOnCloseAreAppliedAtTheNextStart) {
    const std::string path = write_file("r.zq", "fin\n");
    start({path});
    // Line numbers are shown by default, so this turns them off and the settings hold
    // NUMEROLINEA=0.
    command(active(), ID_LINE_NUMBER);
    command(active(), ID_ZOOM_IN);
    command(main, ID_ZOOM_IN);
    // Each zoom-in adds one, whichever window sends it: from 1 to 3 here.
    EXPECT_EQ(main->zoom(), 3);
    main->SetSize(wxSize(600, 500));
    ASSERT_TRUE(close_main());
    const std::string text = settings_text();
    // An rfind from position 0 that returns 0 checks that the settings start with the watchlist
    // section followed by the font section.
    EXPECT_EQ(text.rfind("[EXPRESIONES DEL WATCHLIST]\n[FIN]\n[FUENTE TEXTO]\n11\n76\n90\n90\n"
                         "DejaVu Sans Mono\n[FIN]\n",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("[VER]\nNUMEROLINEA=0\nINDENTACION=1\nIMPRIMIR_COLOR=1\nZOOM=3\n[FIN]\n"),
              std::string::npos);
    EXPECT_NE(text.find("MAINWIN_WIDTH=600\nMAINWIN_HEIGHT=500\n"), std::string::npos);

    // Starting again reads the settings the close has just written.
    start();
    EXPECT_EQ(main->zoom(), 3);
    EXPECT_EQ(main->GetSize(), wxSize(600, 500));
    EXPECT_FALSE(active()->editor()->line_numbers_shown());
    EXPECT_EQ(main->recent_files().newest(1), path);
    EXPECT_NE(active()->menus()->FindItem(ID_RECENT_FILE + 1), nullptr);
    // The newest recent file gets the first recent-file menu item, labelled with the "&1"
    // accelerator.
    EXPECT_EQ(active()->menus()->GetLabel(ID_RECENT_FILE + 1), "&1 " + path);
}

}  // namespace
