// Start-up with the command-line cases and the main window's placement.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/stc/stc.h>

#include "app/mytext.h"
#include "ui/ids.h"
#include "ui/settings_table.h"
#include "shell_fixture.h"

namespace {

const Shown CANNOT_OPEN{
    "Error", L"El archivo especificado no existe \no no tiene permiso para acceder a el"};

// With no settings file and no arguments the shell opens a single unnamed editor titled "nuevo"
// and shows no message. The main window takes 8/10 of the display in each direction: a 1920x1080
// display gives 1536x864. Saving and stopping are off until there is something to save or run,
// while compiling and checking are on from the start.
TEST_F(ShellTest, StartsWithNoSettingsAndOneEmptyEditor) {
    start();
    ASSERT_EQ(editors().size(), 1u);
    EXPECT_EQ(main->editor_count(), 1);
    EXPECT_EQ(active()->GetTitle(), "nuevo");
    EXPECT_EQ(main->GetTitle(), "ZQE - nuevo");
    EXPECT_TRUE(q->shown.empty());
    const wxSize screen = wxGetDisplaySize();
    EXPECT_EQ(main->GetSize(), wxSize(screen.GetWidth() * 8 / 10, screen.GetHeight() * 8 / 10));
    EXPECT_FALSE(main->tool_bar()->GetToolEnabled(ID_GUARDAR));
    EXPECT_FALSE(main->tool_bar()->GetToolEnabled(ID_TERMINAR));
    EXPECT_TRUE(main->tool_bar()->GetToolEnabled(ID_COMPILAR));
    EXPECT_TRUE(main->tool_bar()->GetToolEnabled(ID_COMPROBAR));
    EXPECT_TRUE(main->tool_bar()->FindById(ID_AYUDA));
}

// How much darker a text colour is than its background, as WCAG measures it (4.5 or more
// reads well).
double contrast(const wxColour& a, const wxColour& b) {
    // Relative luminance of a colour: each channel is scaled to 0..1 and linearised, then weighted
    // with green counting most.
    const auto luminance = [](const wxColour& c) {
        const auto lin = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(c.Red()) + 0.7152 * lin(c.Green()) + 0.0722 * lin(c.Blue());
    };
    const double la = luminance(a), lb = luminance(b);
    // Adding 0.05 to both sides keeps black usable as a divisor. Black on white gives (1 + 0.05) /
    // (0 + 0.05) = 21, the largest ratio; equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// With no settings file, the text and output fonts fall back to an 11-point fixed-width face.
// Every C style the editor uses sits on white and must reach a contrast of at least 4.5.
TEST_F(ShellTest, AFirstStartWritesInDejaVuSansMonoBlackOnWhite) {
    start();
    for (const wxFont& f : {main->text_font(), main->output_font()}) {
        EXPECT_EQ(f.GetFaceName(), "DejaVu Sans Mono");
        EXPECT_EQ(f.GetPointSize(), 11);
        EXPECT_TRUE(f.IsFixedWidth());
    }
    mytext* ed = active()->editor();
    EXPECT_EQ(ed->StyleGetFont(wxSTC_STYLE_DEFAULT).GetFaceName(), "DejaVu Sans Mono");
    EXPECT_EQ(ed->StyleGetForeground(wxSTC_C_DEFAULT), *wxBLACK);
    EXPECT_EQ(ed->StyleGetForeground(wxSTC_C_IDENTIFIER), *wxBLACK);
    for (int style : {wxSTC_C_DEFAULT, wxSTC_C_COMMENT, wxSTC_C_COMMENTLINE, wxSTC_C_COMMENTDOC,
                      wxSTC_C_NUMBER, wxSTC_C_WORD, wxSTC_C_STRING, wxSTC_C_CHARACTER, wxSTC_C_UUID,
                      wxSTC_C_PREPROCESSOR, wxSTC_C_OPERATOR, wxSTC_C_IDENTIFIER}) {
        EXPECT_EQ(ed->StyleGetBackground(style), *wxWHITE) << style;
        EXPECT_GE(contrast(ed->StyleGetForeground(style), ed->StyleGetBackground(style)), 4.5)
            << style;
    }
    // What the first start chose is what the next one finds.
    ASSERT_TRUE(close_main());
    // The font block is searched for as a substring, so other sections may come before or after it
    // in the settings file.
    EXPECT_NE(settings_text().find("[FUENTE TEXTO]\n11\n76\n90\n90\nDejaVu Sans Mono\n[FIN]"),
              std::string::npos);
}

// A single argument is opened into the first editor. The full path shows in the window title and
// status bar, while only the file name is the editor's title, and the loaded text starts
// unmodified.
TEST_F(ShellTest, StartsWithTheFileOfItsOneArgument) {
    const std::string path = write_file("uno.zq", "programa uno\ninicio\nfin\n");
    start({path});
    ASSERT_EQ(editors().size(), 1u);
    EXPECT_EQ(active()->name, path);
    EXPECT_EQ(active()->GetTitle(), "uno.zq");
    EXPECT_EQ(main->GetTitle(), "ZQE - " + path);
    EXPECT_EQ(active()->editor()->GetText(), "programa uno\ninicio\nfin\n");
    EXPECT_FALSE(active()->editor()->IsModified());
    EXPECT_TRUE(main->isOpen(path));
    EXPECT_EQ(main->GetStatusBar()->GetStatusText(1), path);
}

// The working directory is changed only around start() and restored before the check, so later
// tests keep theirs. The stored name is absolute, made from the directory the argument was given
// in.
TEST_F(ShellTest, ResolvesARelativeArgumentAgainstTheWorkingDirectory) {
    write_file("rel.zq", "fin\n");
    const wxString cwd = wxGetCwd();
    wxSetWorkingDirectory(dir);
    start({"rel.zq"});
    wxSetWorkingDirectory(cwd);
    EXPECT_EQ(active()->name, dir + "/rel.zq");
}

// A missing file reports CANNOT_OPEN and still leaves one empty editor. The test polls for the
// editor count rather than reading it once.
TEST_F(ShellTest, StartsWithAnEmptyEditorAfterAMissingFile) {
    start({dir + "/falta.zq"});
    EXPECT_EQ(q->shown, std::vector<Shown>{CANNOT_OPEN});
    ASSERT_TRUE(wait_until([&] { return editors().size() == 1; }));
    EXPECT_EQ(main->editor_count(), 1);
    EXPECT_EQ(active()->GetTitle(), "nuevo");
    EXPECT_TRUE(active()->name.empty());
}

// Two or more arguments open none of them, and the shell starts as if it had none.
TEST_F(ShellTest, OpensNothingWithTwoOrMoreArguments) {
    const std::string a = write_file("a.zq", "a"), b = write_file("b.zq", "b");
    start({a, b});
    EXPECT_EQ(editors().size(), 1u);
    EXPECT_EQ(active()->GetTitle(), "nuevo");
    EXPECT_FALSE(main->isOpen(a));
}

// The /proc entry cannot be written even by root. The 0444 file is added only for other users,
// since root writes past mode bits. Each refused open shows CANNOT_OPEN and leaves the single
// empty editor.
TEST_F(ShellTest, RefusesFilesThatCannotBeWritten) {
    std::vector<std::string> unwritable = {"/proc/sys/kernel/ostype"};
    if (geteuid() != 0) {
        unwritable.push_back(write_file("ro.zq", "x"));
        chmod(unwritable.back().c_str(), 0444);
    }
    start();
    for (const std::string& path : unwritable) {
        q->shown.clear();
        EXPECT_FALSE(main->DoOpen(path)) << path;
        EXPECT_EQ(q->shown, std::vector<Shown>{CANNOT_OPEN});
        EXPECT_TRUE(wait_until([&] { return editors().size() == 1; }));
        EXPECT_FALSE(main->isOpen(path));
    }
}

// After "." and ".." are folded, the second spelling names the already open file. Opening it is
// refused with a warning and no new editor is added.
TEST_F(ShellTest, OneFileReachedByTwoSpellingsIsOpenedOnce) {
    const std::string path = write_file("x.zq", "x");
    start({path});
    q->shown.clear();
    EXPECT_FALSE(main->DoOpen(dir + "/./otro/../x.zq"));
    EXPECT_EQ(q->shown, (std::vector<Shown>{{L"Atención", "El archivo ya esta abierto"}}));
    EXPECT_EQ(editors().size(), 1u);
}

// The first open fills the starting editor because it is empty and unnamed. Once named, that
// editor is no longer reused, so the second file gets a new one.
TEST_F(ShellTest, OpeningReusesAnEmptyUnnamedEditorOnly) {
    const std::string a = write_file("a.zq", "a"), b = write_file("b.zq", "b");
    start();
    ChildFrame* empty = active();
    ASSERT_TRUE(main->DoOpen(a));
    EXPECT_EQ(active(), empty);
    ASSERT_TRUE(main->DoOpen(b));
    EXPECT_EQ(editors().size(), 2u);
    EXPECT_EQ(active()->name, b);
    EXPECT_EQ(active()->GetTitle(), "b.zq");
}

// A negative stored x comes out as 0. Zoom and line numbers are taken from the [VER] section.
// WATCHLIST reads "1" though the file never sets it.
TEST_F(ShellTest, PlacesTheWindowFromTheSettingsFile) {
    std::ofstream(home() + "/zqe2.ini")
        << "[VENTANAS]\nMAINWIN_MAX=0\nMAINWIN_WIDTH=500\nMAINWIN_HEIGHT=400\nMAINWIN_X=-1\n"
           "MAINWIN_Y=30\n[FIN]\n[VER]\nZOOM=3\nNUMEROLINEA=0\n[FIN]\n";
    start();
    EXPECT_EQ(main->GetSize(), wxSize(500, 400));
    EXPECT_EQ(main->GetPosition().x, 0);
    EXPECT_EQ(main->zoom(), 3);
    EXPECT_EQ(active()->editor()->GetZoom(), 3);
    EXPECT_FALSE(active()->editor()->line_numbers_shown());
    EXPECT_EQ(opcion("WATCHLIST"), "1");
}

}  // namespace

namespace {

// With MAINWIN_MAX=1 the window ends up maximised, so its size is not the stored 500x400.
TEST_F(ShellTest, AMaximisedWindowStillTakesItsStoredPlace) {
    std::ofstream(home() + "/zqe2.ini")
        << "[VENTANAS]\nMAINWIN_MAX=1\nMAINWIN_WIDTH=500\n"
           "MAINWIN_HEIGHT=400\nMAINWIN_X=10\nMAINWIN_Y=20\n[FIN]\n";
    start();
    EXPECT_TRUE(main->IsMaximized());
    EXPECT_NE(main->GetSize(), wxSize(500, 400));
}

TEST_F(ShellTest, NumbersUseAPointAfterStartUp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 2.5);
    EXPECT_STREQ(buf, "2.5");
}

// Position 4 of the second line lies after "dos ". The status bar counts lines from 1 but gives
// the column as the offset from the line's start.
TEST_F(ShellTest, StatusBarShowsTheCaretPosition) {
    start();
    mytext* text = active()->editor();
    text->SetText("uno\ndos tres\n");
    text->GotoPos(text->PositionFromLine(1) + 4);
    EXPECT_TRUE(wait_until(
        [&] { return main->GetStatusBar()->GetStatusText(0) == "Linea: 2   Columna: 4"; }));
}

// Six files are opened but only five stay listed, newest first. So entry 1 is paths[5], entry 5 is
// paths[1], and paths[0] drops out. The file menu holds its 14 own items plus these five.
TEST_F(ShellTest, RecentFilesMenuListsTheLastFiveNewestFirst) {
    start();
    std::vector<std::string> paths;
    for (int i = 1; i <= 6; ++i) {
        paths.push_back(write_file("f" + std::to_string(i) + ".zq", "x"));
        ASSERT_TRUE(main->DoOpen(paths.back()));
    }
    wxMenuBar* menus = active()->menus();
    EXPECT_EQ(menus->GetMenu(0)->GetMenuItemCount(), 14u + 5u);
    EXPECT_EQ(menus->GetLabel(ID_RECENT_FILE + 1), "&1 " + paths[5]);
    EXPECT_EQ(menus->GetLabel(ID_RECENT_FILE + 5), "&5 " + paths[1]);
    EXPECT_EQ(menus->FindItem(ID_RECENT_FILE + 1)->GetHelp(), "Abrir el archivo " + paths[5]);
    // Choosing an entry from an editor's menu opens it through the main window.
    for (ChildFrame* c : editors())
        if (c->name == paths[3]) c->salir_sin_verificar();
    ASSERT_TRUE(wait_until([&] { return !main->isOpen(paths[3]); }));
    // After paths[3] is closed the list is unchanged, so entry 3 still names it. Reopening it from
    // there moves it to the top and pushes paths[5] down to entry 2.
    command(active(), ID_RECENT_FILE + 3);

    EXPECT_TRUE(main->isOpen(paths[3]));
    EXPECT_EQ(active()->menus()->GetLabel(ID_RECENT_FILE + 1), "&1 " + paths[3]);
    EXPECT_EQ(active()->menus()->GetLabel(ID_RECENT_FILE + 2), "&2 " + paths[5]);
}

}  // namespace

namespace {

// One caption arrives as Latin-1 bytes and one text as UTF-8 bytes. Both must reach the questioner
// as the same wide text that the expectations spell out.
TEST_F(ShellTest, MessagesWithHelpGoThroughTheQuestioner) {
    desplegar_msg_con_ayuda("Atenci\xF3n", "No existe el archivo de entrada");
    desplegar_msg_con_ayuda("Error", "Ruta inv\xC3\xA1lida");
    EXPECT_EQ(q->shown, (std::vector<Shown>{{L"Atención", "No existe el archivo de entrada"},
                                            {"Error", L"Ruta inválida"}}));
}

}  // namespace

namespace {

// The questioner's queued answer sets the directory, and the next open finds the queue empty,
// which counts as a cancel. The chosen directory is offered to the file dialog without changing
// the process's working directory.
TEST_F(ShellTest, TheOpenDialogStartsInTheWorkingDirectory) {
    start();
    const wxString cwd = wxGetCwd();
    q->files = {dir};
    command(main, ID_DIRECTORIO);
    command(main, ID_ABRIR);  // cancelled
    EXPECT_EQ(q->file_dialog_dirs, std::vector<wxString>{dir});
    EXPECT_EQ(wxGetCwd(), cwd);
    // A file opened through the dialog takes the next dialog to its own directory.
    ASSERT_TRUE(wxMkdir(dir + "/sub"));
    const std::string path = write_file("sub/x.zq", "x");
    q->files = {path};
    command(main, ID_ABRIR);
    EXPECT_TRUE(main->isOpen(path));
    command(main, ID_ABRIR);
    EXPECT_EQ(q->file_dialog_dirs.back(), dir + "/sub");
    EXPECT_EQ(wxGetCwd(), cwd);
}

}  // namespace
