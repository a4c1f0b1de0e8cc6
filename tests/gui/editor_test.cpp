// The editor window and its control: routing of commands, save state, encodings, saving,
// margins, indentation and the markers with the current-line handshake.
#include <fstream>
#include <functional>
#include <thread>
#include <wx/clipbrd.h>
#include <wx/filefn.h>

#include "app/editor_tabs.h"
#include "app/font_win.h"
#include "app/pref_win.h"
#include "ui/ids.h"
#include "shell_fixture.h"

namespace {

TEST_F(ShellTest, CommandsAreRoutedBetweenTheMainWindowAndTheActiveEditor) {
    const std::string path = write_file("r.zq", "uno\ndos\n");
    start({path});
    mytext* text = active()->editor();
    type("x");
    // A tool click on Guardar reaches the main window and is handed to the active editor.
    command(main, ID_GUARDAR);
    EXPECT_EQ(read_file(path), "xuno\ndos\n");
    EXPECT_FALSE(text->IsModified());
    // Zoom is the main window's, wherever the command comes from.
    command(main, ID_ZOOM_IN);
    command(active(), ID_ZOOM_IN);
    EXPECT_EQ(main->zoom(), 3);
    EXPECT_EQ(text->GetZoom(), 3);
    command(main, ID_ZOOM_OUT);
    EXPECT_EQ(main->zoom(), 2);
    // Edit commands from the main window act on the editor.
    command(main, ID_SELECT_ALL);
    EXPECT_EQ(text->GetSelectionEnd() - text->GetSelectionStart(), text->GetLength());
    // "Nuevo" from an editor's menu is the main window's.
    command(active(), ID_NUEVO);
    EXPECT_EQ(main->editor_count(), 2);
    EXPECT_EQ(active()->GetTitle(), "nuevo");
    // A command no editor handles comes back without looping.
    command(main, EDITOR_IDS_LAST - 1);
    EXPECT_TRUE(q->shown.empty());
}

TEST_F(ShellTest, GuardarFollowsTheSavePoint) {
    const std::string path = write_file("g.zq", "fin\n");
    start({path});
    wxToolBar* tools = main->tool_bar();
    EXPECT_FALSE(tools->GetToolEnabled(ID_GUARDAR));
    type("x");
    EXPECT_TRUE(tools->GetToolEnabled(ID_GUARDAR));
    EXPECT_TRUE(active()->menus()->IsEnabled(ID_GUARDAR));
    EXPECT_TRUE(tools->GetToolEnabled(ID_DESHACER));
    command(main, ID_DESHACER);
    EXPECT_FALSE(tools->GetToolEnabled(ID_GUARDAR));
    EXPECT_FALSE(active()->editor()->CanUndo());  // the load itself is not undoable
    EXPECT_EQ(active()->editor()->GetText(), "fin\n");
}

// The status bar and the tools shared by every editor show the active one's state after every
// switch and after commands that reach all editors (zoom, preferences).
TEST_F(ShellTest, StatusAndToolsFollowTheActiveEditor) {
    const std::string big = write_file("big.zq", std::string(20000, '\n'));
    const std::string small = write_file("small.zq", std::string(27, '\n'));
    start({big});
    ChildFrame* first = active();
    first->editor()->DocumentEnd();
    type("x");
    ASSERT_TRUE(main->DoOpen(small));
    ChildFrame* second = active();
    // The toolkit brings a new window to the front once more when it is next idle.
    wxTheApp->Yield(true);
    wxStatusBar* status = main->GetStatusBar();
    wxToolBar* tools = main->tool_bar();
    const auto expect_state = [&](ChildFrame* c, const char* after) {
        const bool modified = c == first;
        EXPECT_EQ(status->GetStatusText(0),
                  modified ? "Linea: 20001   Columna: 1" : "Linea: 1   Columna: 0")
            << after;
        EXPECT_EQ(status->GetStatusText(1), c->name) << after;
        for (const int id : {ID_GUARDAR, ID_DESHACER}) {
            EXPECT_EQ(tools->GetToolEnabled(id), modified) << after << " " << id;
            EXPECT_EQ(c->menus()->IsEnabled(id), modified) << after << " " << id;
        }
        EXPECT_FALSE(tools->GetToolEnabled(ID_REHACER)) << after;
    };
    for (ChildFrame* c : {first, second, first, second}) {
        c->Activate();
        wxTheApp->Yield(true);
        expect_state(c, "switch");
    }
    command(main, ID_ZOOM_IN);
    wxTheApp->Yield(true);
    expect_state(second, "zoom");
    q->dialogs = {[&](wxDialog& d) {
        dynamic_cast<PrefWin&>(d).text_page()->size_control()->SetValue(14);
        click(d, PrefWin::ID_ACEPTAR);
        return d.GetReturnCode();
    }};
    command(main, ID_PREFERENCIAS);
    wxTheApp->Yield(true);
    expect_state(second, "preferencias");
    first->Activate();
    wxTheApp->Yield(true);
    expect_state(first, "switch");
    command(main, ID_ZOOM_OUT);
    wxTheApp->Yield(true);
    expect_state(first, "zoom");
    // A window in the background that changes, as a replacement or a paused program's line
    // does, leaves the shared tools and status bar to the active one.
    second->editor()->DocumentEnd();
    second->editor()->AddText("y");
    second->editor()->Undo();
    EXPECT_TRUE(second->editor()->CanRedo());
    expect_state(first, "background change");
}

TEST_F(ShellTest, FilesKeepTheirBytesAndEncodingWhenSaved) {
    struct Case {
        std::string bytes, typed_result;
    };
    const Case cases[] = {
        {"programa a\xF1o\r\n// \xE9\n", "\xF1programa a\xF1o\r\n// \xE9\n"},
        {"programa a\xC3\xB1o\n", "\xC3\xB1programa a\xC3\xB1o\n"},
        {std::string("nul\0byte", 8), std::string("\xF1nul\0byte", 9)},
    };
    start();
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = write_file("e" + std::to_string(n++) + ".zq", c.bytes);
        ASSERT_TRUE(main->DoOpen(path));
        mytext* text = active()->editor();
        text->SaveFile(path);
        EXPECT_EQ(read_file(path), c.bytes);
        text->AddText(L"ñ");
        text->SaveFile(path);
        EXPECT_EQ(read_file(path), c.typed_result);
    }
}

// Sources are Latin-1 text: a new text or a Latin-1 file refuses, typed or pasted, any
// character that Latin-1 lacks, and says so in the status bar, rather than becoming UTF-8 when
// saved. A file that already is UTF-8 takes anything.
TEST_F(ShellTest, ALatin1TextRefusesCharactersLatin1Lacks) {
    const wxString typed_euro =
        L"«€» no existe en Latin-1, la codificación de este archivo: no se insertó";
    const wxString pasted_arrow =
        L"El texto no se insertó: «→» no existe en Latin-1, la codificación de este archivo";
    start();
    wxStatusBar* status = main->GetStatusBar();
    const std::string path = dir + "/n.zq";
    key_in(L"año €");
    EXPECT_EQ(status->GetStatusText(1), typed_euro);
    key_in(L"x");
    EXPECT_EQ(status->GetStatusText(1), "");
    active()->editor()->SaveFile(path);
    EXPECT_EQ(read_file(path), "a\xF1o x");

    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(L"a → b"));
    wxTheClipboard->Close();
    command(main, ID_PEGAR);
    EXPECT_EQ(status->GetStatusText(1), pasted_arrow);
    active()->editor()->SaveFile(path);
    EXPECT_EQ(read_file(path), "a\xF1o x");
    EXPECT_FALSE(active()->editor()->IsModified());
    // Typed or pasted over a selection, with the menu or the keys, nothing of it is lost.
    mytext* text = active()->editor();
    const auto press = [&](int code, bool ctrl, bool shift) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.m_controlDown = ctrl;
        key.m_shiftDown = shift;
        key.SetEventObject(text);
        text->GetEventHandler()->ProcessEvent(key);
    };
    const std::function<void()> refused_ways[] = {
        [&] { key_in(L"€"); },
        [&] { command(main, ID_PEGAR); },
        [&] { press('V', true, false); },
        [&] { press(WXK_INSERT, false, true); },
    };
    for (size_t i = 0; i < std::size(refused_ways); ++i) {
        text->SetSelection(1, 3);
        status->SetStatusText("", 1);
        refused_ways[i]();
        EXPECT_EQ(text->GetText(), L"año x") << i;
        EXPECT_NE(status->GetStatusText(1), "") << i;
    }
    EXPECT_FALSE(text->IsModified());

    const std::string utf8 = write_file("u.zq", "a\xC3\xB1o");
    ASSERT_TRUE(main->DoOpen(utf8));
    active()->editor()->DocumentEnd();
    key_in(L"€");
    command(main, ID_PEGAR);
    active()->editor()->SaveFile(utf8);
    EXPECT_EQ(read_file(utf8),
              "a\xC3\xB1o\xE2\x82\xAC"
              "a \xE2\x86\x92 b");
    EXPECT_EQ(status->GetStatusText(1), utf8);
}

TEST_F(ShellTest, AFailedSaveSaysSoAndKeepsTheTextModified) {
    start();
    type("x");
    const std::string path = dir + "/no/existe.zq";
    active()->editor()->SaveFile(path);
    EXPECT_EQ(q->shown,
              (std::vector<Shown>{{"Error", "No se pudo crear el archivo `" + path + "'"}}));
    EXPECT_TRUE(active()->editor()->IsModified());
    EXPECT_TRUE(active()->editor()->getFileName().empty());
}

TEST_F(ShellTest, SaveAsOntoAFileOpenElsewhereClosesThatWindow) {
    const std::string a = write_file("a.zq", "a"), b = write_file("b.zq", "b");
    start({a});
    wxWeakRef<ChildFrame> first(active());
    ASSERT_TRUE(main->DoOpen(b));
    ChildFrame* second = active();
    q->files = {a};
    q->answers = {wxYES};
    command(main, ID_GUARDAR_COMO);
    EXPECT_EQ(q->shown,
              (std::vector<Shown>{
                  {L"Atención!", L"Ya existe un archivo con este nombre , ¿desea reemplazarlo?"}}));
    ASSERT_TRUE(wait_until([&] { return !first; }));
    EXPECT_EQ(main->editor_count(), 1);
    EXPECT_EQ(second->GetTitle(), "a.zq");
    EXPECT_EQ(read_file(a), "b");
    EXPECT_EQ(main->open_editor(a), second);
    EXPECT_FALSE(main->isOpen(b));

    // Under its own name the window stays and remains registered.
    q->files = {a};
    q->answers = {wxYES};
    command(main, ID_GUARDAR_COMO);
    EXPECT_EQ(main->editor_count(), 1);
    EXPECT_EQ(main->open_editor(a), second);
}

// Each tab shows its file's name, with the path as its tool tip; the main window's title
// names the active window's file.
TEST_F(ShellTest, TabsShowFileNamesAndTheTitleTheActivePath) {
    const std::string sub = dir + "/una carpeta con un nombre largo de verdad";
    ASSERT_TRUE(wxMkdir(sub));
    start();
    std::vector<std::string> paths;
    for (int i = 1; i <= 12; ++i) {
        paths.push_back(sub + "/ejercicio" + std::to_string(i) + ".zq");
        std::ofstream(paths.back()) << "inicio\nfin\n";
        ASSERT_TRUE(main->DoOpen(paths.back()));
        EXPECT_EQ(main->GetTitle(), "ZQE - " + paths.back());
    }
    wxTheApp->Yield(true);
    const std::vector<ChildFrame*> windows = editors();
    ASSERT_EQ(windows.size(), 12u);
    for (size_t i = 0; i < windows.size(); ++i) {
        EXPECT_EQ(windows[i]->GetTitle(), "ejercicio" + std::to_string(i + 1) + ".zq");
        EXPECT_EQ(tab_tooltip(*windows[i]), paths[i]);
    }
    windows[2]->Activate();
    EXPECT_EQ(main->GetTitle(), "ZQE - " + paths[2]);

    command(main, ID_NUEVO);
    EXPECT_EQ(main->GetTitle(), "ZQE - nuevo");
    EXPECT_EQ(active()->GetTitle(), "nuevo");
    EXPECT_EQ(tab_tooltip(*active()), "");
    type("x");
    q->files = {dir + "/otro.zq"};
    command(main, ID_GUARDAR_COMO);
    EXPECT_EQ(active()->GetTitle(), "otro.zq");
    EXPECT_EQ(tab_tooltip(*active()), dir + "/otro.zq");
    EXPECT_EQ(main->GetTitle(), "ZQE - " + dir + "/otro.zq");
}

TEST_F(ShellTest, SaveAsGivesANameWithoutExtensionTheSourceOne) {
    struct Case {
        std::string chosen, saved;
        bool replace_question;
    };
    write_file("viejo.zq", "antes");
    const Case cases[] = {
        {"ejercicio1", "ejercicio1.zq", false},
        {"prog.zq", "prog.zq", false},
        {"notas.txt", "notas.txt", false},
        {"viejo", "viejo.zq", true},
    };
    start();
    type("inicio");
    for (const Case& c : cases) {
        q->shown.clear();
        q->files = {dir + "/" + c.chosen};
        q->answers = {wxYES};
        command(main, ID_GUARDAR_COMO);
        const std::string saved = dir + "/" + c.saved;
        EXPECT_EQ(active()->file_name(), saved) << c.chosen;
        EXPECT_EQ(read_file(saved), "inicio") << c.chosen;
        EXPECT_EQ(q->shown.size(), c.replace_question ? 1u : 0u) << c.chosen;
        EXPECT_TRUE(main->isOpen(saved));
    }
    EXPECT_FALSE(wxFileExists(dir + "/ejercicio1"));
}

// The widths are those of a 10-point "courier", whose digits are 10 pixels wide here.
TEST_F(ShellTest, LineNumberMarginGrowsWithTheLineCount) {
    std::ofstream(home() + "/zqe2.ini") << "[FUENTE TEXTO]\n10\n72\n90\n90\ncourier\n[FIN]\n";
    start();
    mytext* text = active()->editor();
    ASSERT_TRUE(text->line_numbers_shown());
    struct Case {
        int lines, width;
    };
    for (const Case& c : {Case{1, 30}, Case{999, 30}, Case{1000, 40}, Case{10000, 50}}) {
        text->ClearAll();
        text->AddText(wxString('\n', c.lines - 1));
        EXPECT_EQ(text->GetMarginWidth(0), c.width) << c.lines;
    }
    command(active(), ID_LINE_NUMBER);
    EXPECT_EQ(text->GetMarginWidth(0), 0);
}

// Every digit of the last line's number fits in the margin at any zoom and with any font.
TEST_F(ShellTest, LineNumberMarginFitsTheNumbersWhenZoomedOrWithALargerFont) {
    const std::string path = write_file("n.zq", std::string(19990, '\n'));
    start({path});
    mytext* text = active()->editor();
    const auto fits = [&] {
        return text->GetMarginWidth(0) >
               text->TextWidth(wxSTC_STYLE_LINENUMBER, int2string(text->GetLineCount()));
    };
    EXPECT_TRUE(fits());
    for (int step = 0; step < 8; ++step) command(main, ID_ZOOM_IN);
    EXPECT_EQ(text->GetZoom(), 9);
    EXPECT_TRUE(fits()) << text->GetMarginWidth(0);
    // The control's own zoom keys change it too.
    text->SetZoom(-5);
    EXPECT_TRUE(fits());
    text->SetZoom(12);
    EXPECT_TRUE(fits());
    command(main, ID_ZOOM_OUT);
    main->SetTextFont(wxFont(wxFontInfo(30).Family(wxFONTFAMILY_TELETYPE)));
    EXPECT_EQ(text->StyleGetSize(wxSTC_STYLE_LINENUMBER), 30);
    EXPECT_TRUE(fits()) << text->GetMarginWidth(0);
}

TEST_F(ShellTest, ViewTogglesReachEveryEditor) {
    start();
    command(main, ID_NUEVO);
    command(active(), ID_LINE_NUMBER);
    command(active(), ID_INDENT_GUIDES);
    for (ChildFrame* c : editors()) {
        EXPECT_FALSE(c->editor()->line_numbers_shown());
        EXPECT_EQ(c->editor()->GetIndentationGuides(), wxSTC_IV_NONE);
        EXPECT_FALSE(c->menus()->IsChecked(ID_LINE_NUMBER));
    }
}

TEST_F(ShellTest, IndentsAndUnindentsTheSelectedLines) {
    start();
    mytext* text = active()->editor();
    text->SetText("a\n  b\nc\nd\n");
    // The selection ends at the start of line 2: that line is indented too.
    text->SetSelection(text->PositionFromLine(0), text->PositionFromLine(2));
    command(main, ID_INDENTAR);
    EXPECT_EQ(text->GetLineIndentation(0), 3);
    EXPECT_EQ(text->GetLineIndentation(1), 5);
    EXPECT_EQ(text->GetLineIndentation(2), 3);
    EXPECT_EQ(text->GetLineIndentation(3), 0);
    text->SetSelection(text->PositionFromLine(1), text->PositionFromLine(1));
    command(main, ID_DESINDENTAR);
    command(main, ID_DESINDENTAR);
    EXPECT_EQ(text->GetLineIndentation(1), 0);
    EXPECT_EQ(text->GetLineIndentation(0), 3);
}

// Typed as a student types it, without a single indentation key: every block steps in and its
// end, or its next branch, steps back as it is typed.
TEST_F(ShellTest, TypedBlocksAreIndentedAndTheirEndsStepBack) {
    start();
    key_in(
        "inicio\nsi (x > 0) {\ny = 1\nsino\ny = 2\n}\nrepetir\nx = x - 1\nhasta (x <= 0)\n"
        "eval {\ncaso (x == 1)\na()\ncaso (x == 2)\nb()\nsino\nc()\n}\n"
        "desde i = 1 hasta 3 {\nfinal = i\n}\nfin\n");
    EXPECT_EQ(active()->editor()->GetText(),
              "inicio\n"
              "\tsi (x > 0) {\n\t\ty = 1\n\tsino\n\t\ty = 2\n\t}\n"
              "\trepetir\n\t\tx = x - 1\n\thasta (x <= 0)\n"
              "\teval {\n\t\tcaso (x == 1)\n\t\t\ta()\n\t\tcaso (x == 2)\n\t\t\tb()\n"
              "\t\tsino\n\t\t\tc()\n\t}\n"
              "\tdesde i = 1 hasta 3 {\n\t\tfinal = i\n\t}\n"
              "fin\n");
    // The caret stays where the typing goes on.
    key_in("x");
    EXPECT_EQ(active()->editor()->GetText().Last(), 'x');
}

TEST_F(ShellTest, BreakpointMarkersAreCounted) {
    start();
    mytext* text = active()->editor();
    text->SetText("a\nb\nc\n");
    text->AddBreakPoint(1);
    text->AddBreakPoint(1);
    text->DelBreakPoint(1);
    EXPECT_EQ(text->BreakPointCount(), 1);
    EXPECT_FALSE(text->isMarked(1));
    text->AddBreakPoint(2);
    EXPECT_TRUE(text->isMarked(2));
}

// Shows a line from another thread, as the interpreter thread does, and waits for it.
void show_line_from_thread(mytext* text, int line) {
    bool done = false;
    std::thread worker([&] {
        text->ShowLine(line);
        done = true;
    });
    const bool finished = wait_until([&] { return done; });
    worker.join();
    EXPECT_TRUE(finished);
}

TEST_F(ShellTest, CurrentLineHandshakeWithTheInterpreterThread) {
    const std::string path = write_file("l.zq", std::string(20, '\n'));
    start({path});
    mytext* text = active()->editor();
    const auto exec_lines = [&] {
        std::vector<int> lines;
        for (int l = text->MarkerNext(0, 1 << MARKER_EXEC_LINE); l != -1;
             l = text->MarkerNext(l + 1, 1 << MARKER_EXEC_LINE))
            lines.push_back(l);
        return lines;
    };
    show_line_from_thread(text, 5);
    EXPECT_EQ(exec_lines(), std::vector<int>{5});
    EXPECT_EQ(text->LineFromPosition(text->GetCurrentPos()), 5);
    EXPECT_FALSE(text->IsModified());
    show_line_from_thread(text, 9);
    EXPECT_EQ(exec_lines(), std::vector<int>{9});
    show_line_from_thread(text, -1);
    EXPECT_TRUE(exec_lines().empty());
    EXPECT_FALSE(active()->gui_waits().waiting());
    // On the GUI thread the same work is done without releasing anyone.
    text->ShowErrorLine(3);
    text->HideLastLine();
    EXPECT_TRUE(text->MarkerGet(3) & (1 << MARKER_ERROR_LINE));
}

}  // namespace

namespace {

TEST_F(ShellTest, TypingIntoARunningProgramsTextAsksAndChangesNothing) {
    start();
    mytext* text = active()->editor();
    text->SetText("fin");
    text->SetReadOnly(true);
    q->answers = {wxNO};
    text->AddText("x");
    EXPECT_EQ(q->shown, (std::vector<Shown>{{"Mensaje",
                                             L"El fuente no puede ser modificado mientras se "
                                             L"esta ejecutando, \nDetener la ejecución?"}}));
    EXPECT_EQ(text->GetText(), "fin");
}

}  // namespace
