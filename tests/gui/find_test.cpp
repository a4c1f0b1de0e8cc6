// Find, replace and go to line on the real editor control, through the toolkit's find
// dialogs filled as the user fills them, and the marks on the other occurrences.
#include <wx/checkbox.h>
#include <wx/fdrepdlg.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include "app/text_search.h"
#include "shell_fixture.h"
#include "ui/ids.h"

namespace {

struct Search {
    wxString what, with = {};
    bool up = false, whole_word = false, match_case = false;
};

const Shown NOT_FOUND{"Mensaje", "Cadena no encontrada"};
const Shown NO_PREVIOUS{"Mensaje", "No hay busqueda previa"};
const Shown WRAP_DOWN{"Mensaje", L"Se llego al final del archivo. \n¿Buscar desde el inicio?"};
const Shown WRAP_UP{"Mensaje", L"Se llego al inicio del archivo. \n¿Buscar desde el final?"};

class FindTest : public ShellTest {
  protected:
    mytext* text() const { return active()->editor(); }

    wxFindReplaceDialog* open_dialog() const { return active()->find_replace_dialog(); }

    // Opens the dialog with its command, fills it as the user would and presses one of its
    // buttons (wxID_FIND, wxID_REPLACE or wxID_REPLACE_ALL).
    void use_dialog(int command_id, const Search& s, int button) {
        command(main, command_id);
        wxFindReplaceDialog* d = open_dialog();
        ASSERT_TRUE(d);
        std::vector<wxTextCtrl*> texts;
        std::vector<wxCheckBox*> boxes;
        wxRadioBox* direction = nullptr;
        for (wxWindow* w : d->GetChildren()) {
            if (auto* t = dynamic_cast<wxTextCtrl*>(w)) texts.push_back(t);
            if (auto* b = dynamic_cast<wxCheckBox*>(w)) boxes.push_back(b);
            if (auto* r = dynamic_cast<wxRadioBox*>(w)) direction = r;
        }
        ASSERT_GE(texts.size(), 1u);
        ASSERT_EQ(boxes.size(), 2u);
        ASSERT_TRUE(direction);
        texts[0]->SetValue(s.what);
        if (texts.size() > 1) texts[1]->SetValue(s.with);
        boxes[0]->SetValue(s.whole_word);
        boxes[1]->SetValue(s.match_case);
        direction->SetSelection(s.up ? 0 : 1);
        wxWindow* b = d->FindWindow(button);
        ASSERT_TRUE(b);
        wxCommandEvent click(wxEVT_BUTTON, button);
        click.SetEventObject(b);
        b->GetEventHandler()->ProcessEvent(click);
        // Every action of the dialog closes it.
        EXPECT_FALSE(open_dialog());
    }
    void find(const Search& s) { use_dialog(ID_BUSCAR, s, wxID_FIND); }
    int selection() const { return text()->GetSelectionStart(); }
};

// "ab ab ab" searched downwards and upwards: each "Buscar otra vez" takes the next
// occurrence, the last one asks to wrap around, OK starts over and Cancel stays.
struct WrapCase {
    bool up;
    std::vector<int> occurrences;
    Shown question;
};

class WrapTest : public FindTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTest, BuscarOtraVezWrapsAroundOnRequest) {
    const WrapCase& c = GetParam();
    start();
    text()->SetText("ab ab ab");
    EXPECT_FALSE(active()->menus()->IsEnabled(ID_BUSCAR_OTRA_VEZ));
    find({"ab", "", c.up});
    EXPECT_EQ(selection(), c.occurrences[0]);
    EXPECT_EQ(text()->GetSelectedText(), "ab");
    EXPECT_TRUE(active()->menus()->IsEnabled(ID_BUSCAR_OTRA_VEZ));
    for (size_t i = 1; i < c.occurrences.size(); ++i) {
        command(main, ID_BUSCAR_OTRA_VEZ);
        EXPECT_EQ(selection(), c.occurrences[i]);
    }
    EXPECT_TRUE(q->shown.empty());
    q->answers = {wxCANCEL};
    command(main, ID_BUSCAR_OTRA_VEZ);
    EXPECT_EQ(q->shown, std::vector<Shown>{c.question});
    EXPECT_EQ(selection(), c.occurrences.back());
    q->answers = {wxOK};
    command(main, ID_BUSCAR_OTRA_VEZ);
    EXPECT_EQ(selection(), c.occurrences[0]);
    EXPECT_EQ(q->shown.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Directions, WrapTest,
                         ::testing::Values(WrapCase{false, {0, 3, 6}, WRAP_DOWN},
                                           WrapCase{true, {6, 3, 0}, WRAP_UP}));

// One search through the dialog: where it lands, or the message when it finds nothing.
struct FindCase {
    const char* name;
    wxString text;
    Search search;
    int found;  // -1: not found
};

class FindCaseTest : public FindTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindCaseTest, FindsOrSaysSo) {
    const FindCase& c = GetParam();
    start();
    text()->SetText(c.text);
    text()->SetSelection(1, 1);
    const int before = selection();
    find(c.search);
    if (c.found < 0) {
        EXPECT_EQ(q->shown, std::vector<Shown>{NOT_FOUND});
        EXPECT_EQ(selection(), before);
    } else {
        EXPECT_TRUE(q->shown.empty());
        EXPECT_EQ(selection(), c.found);
        EXPECT_EQ(text()->GetSelectedText().Lower(), c.search.what.Lower());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindCaseTest,
    ::testing::Values(FindCase{"MatchCaseMisses", "ab", {"AB", "", false, false, true}, -1},
                      FindCase{"IgnoringCaseFinds", "xx ab", {"AB"}, 3},
                      FindCase{"WholeWordSkipsParts", "abc ab", {"ab", "", false, true}, 4},
                      FindCase{"AccentedText", L"añoño año", {L"año", "", false, true}, 8},
                      FindCase{"NewSearchStartsAtTheTop", "ab ab", {"ab"}, 0},
                      FindCase{"EmptyText", "", {"ab"}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FindTest, BuscarOtraVezNeedsAFoundSearch) {
    start();
    text()->SetText("ab");
    command(main, ID_BUSCAR_OTRA_VEZ);
    EXPECT_EQ(q->shown, std::vector<Shown>{NO_PREVIOUS});
    find({"zz"});
    command(main, ID_BUSCAR_OTRA_VEZ);
    EXPECT_EQ(q->shown, (std::vector<Shown>{NO_PREVIOUS, NOT_FOUND, NO_PREVIOUS}));
    // The menu item follows the search, found or not.
    EXPECT_TRUE(active()->menus()->IsEnabled(ID_BUSCAR_OTRA_VEZ));
}

TEST_F(FindTest, TheNextDialogShowsTheLastSearch) {
    start();
    text()->SetText("ab");
    find({"ab", "", true, false, true});
    command(main, ID_REEMPLAZAR);
    wxFindReplaceDialog* d = open_dialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->GetTitle(), "Reemplazar");
    EXPECT_EQ(d->GetData()->GetFindString(), "ab");
    EXPECT_EQ(d->GetData()->GetFlags() & (wxFR_DOWN | wxFR_MATCHCASE), wxFR_MATCHCASE);
    // Closing it forgets it; a new one comes with the next command.
    wxFindDialogEvent close(wxEVT_FIND_CLOSE, d->GetId());
    close.SetEventObject(d);
    d->GetEventHandler()->ProcessEvent(close);
    EXPECT_FALSE(open_dialog());
    command(main, ID_BUSCAR);
    ASSERT_TRUE(open_dialog());
    EXPECT_EQ(open_dialog()->GetTitle(), "Buscar");
}

// Replace all: every occurrence present before it started, exactly once, with no message.
struct ReplaceAllCase {
    const char* name;
    wxString before;
    Search search;
    wxString after;
};

class ReplaceAllTest : public FindTest, public ::testing::WithParamInterface<ReplaceAllCase> {};

TEST_P(ReplaceAllTest, ReplacesEachOccurrenceOnce) {
    const ReplaceAllCase& c = GetParam();
    start();
    text()->SetText(c.before);
    use_dialog(ID_REEMPLAZAR, c.search, wxID_REPLACE_ALL);
    EXPECT_EQ(text()->GetText(), c.after);
    EXPECT_TRUE(q->shown.empty());
    // One undo takes the whole replacement back.
    if (c.after != c.before) text()->Undo();
    EXPECT_EQ(text()->GetText(), c.before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceAllTest,
    ::testing::Values(ReplaceAllCase{"XByY", "x x x", {"x", "y"}, "y y y"},
                      ReplaceAllCase{"XByXX", "x x x", {"x", "xx"}, "xx xx xx"},
                      ReplaceAllCase{"Upwards", "x x x", {"x", "xx", true}, "xx xx xx"},
                      ReplaceAllCase{"ByNothing", "axbxc", {"x", ""}, "abc"},
                      ReplaceAllCase{"Accents", L"ñ x ñ", {L"ñ", L"ññ"}, L"ññ x ññ"},
                      ReplaceAllCase{"NoneThere", "abc", {"x", "y"}, "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

// A long program: every occurrence is replaced, the window hears of it as of one replacement
// (its title, menus and tool bar are not updated per occurrence), breakpoints stay on their
// lines, and one Undo restores it all.
TEST_F(FindTest, ReplaceAllOnALongTextIsOneChange) {
    start();
    int changes = 0;
    text()->Bind(wxEVT_STC_CHANGE, [&](wxStyledTextEvent& e) {
        ++changes;
        e.Skip();
    });
    text()->SetText("total");
    changes = 0;
    use_dialog(ID_REEMPLAZAR, {"total", "suma"}, wxID_REPLACE);
    const int one_replacement = changes;
    std::string before, after;
    for (int i = 0; i < 20000; ++i) {
        const std::string n = std::to_string(i);
        before += "  total = total + x * " + n + "\n";
        after += "  suma = suma + x * " + n + "\n";
    }
    text()->SetText(before);
    text()->EmptyUndoBuffer();
    text()->MarkerAdd(12345, MARKER_BREAKPOINT);
    changes = 0;
    use_dialog(ID_REEMPLAZAR, {"total", "suma"}, wxID_REPLACE_ALL);
    EXPECT_EQ(text()->GetText(), after);
    EXPECT_EQ(changes, one_replacement);
    EXPECT_EQ(text()->MarkerNext(0, 1 << MARKER_BREAKPOINT), 12345);
    // The caret follows the last occurrence replaced.
    EXPECT_EQ(text()->GetCurrentLine(), 19999);
    text()->Undo();
    EXPECT_EQ(text()->GetText(), before);
    EXPECT_FALSE(text()->CanUndo());
    EXPECT_EQ(text()->MarkerNext(0, 1 << MARKER_BREAKPOINT), 12345);
}

// While a program runs its text is read-only: each replacement asks once whether to stop it,
// replace all too, not once per occurrence.
TEST_F(FindTest, ReplacingInARunningProgramsTextAsksOnce) {
    start();
    text()->SetText("x x x");
    text()->SetReadOnly(true);
    for (const int button : {wxID_REPLACE, wxID_REPLACE_ALL}) {
        q->shown.clear();
        use_dialog(ID_REEMPLAZAR, {"x", "y"}, button);
        ASSERT_EQ(q->shown.size(), 1u);
        EXPECT_TRUE(q->shown[0].text.StartsWith("El fuente no puede ser modificado"));
        EXPECT_EQ(text()->GetText(), "x x x");
    }
}

// A Latin-1 text refuses a replacement Latin-1 cannot hold before anything found is taken out.
TEST_F(FindTest, AReplacementLatin1CannotHoldLeavesTheTextAsItWas) {
    start();
    text()->SetText("a a a");
    for (const int button : {wxID_REPLACE, wxID_REPLACE_ALL}) {
        use_dialog(ID_REEMPLAZAR, {"a", L"\u20AC"}, button);
        EXPECT_EQ(text()->GetText(), "a a a") << button;
        EXPECT_TRUE(main->GetStatusBar()->GetStatusText(1).Contains(L"Latin-1")) << button;
    }
}

TEST_F(FindTest, ReplaceTakesOneOccurrence) {
    start();
    text()->SetText("ab ab");
    use_dialog(ID_REEMPLAZAR, {"ab", "X"}, wxID_REPLACE);
    EXPECT_EQ(text()->GetText(), "X ab");
    EXPECT_TRUE(q->shown.empty());
    use_dialog(ID_REEMPLAZAR, {"zz", "X"}, wxID_REPLACE);
    EXPECT_EQ(q->shown, std::vector<Shown>{NOT_FOUND});
    EXPECT_EQ(text()->GetText(), "X ab");
}

TEST_F(FindTest, OtherOccurrencesAreMarkedUntilTheNextEdit) {
    start();
    text()->SetText("ab ab ab");
    const auto marked = [&] {
        std::vector<int> out;
        for (int p = 0; p < text()->GetLength(); ++p)
            if (text()->IndicatorAllOnFor(p) & (1 << wxSTC_INDIC_CONTAINER)) out.push_back(p);
        return out;
    };
    find({"ab"});
    EXPECT_EQ(marked(), (std::vector<int>{3, 4, 6, 7}));
    command(main, ID_BUSCAR_OTRA_VEZ);
    EXPECT_EQ(marked(), (std::vector<int>{0, 1, 6, 7}));
    find({"zz"});
    EXPECT_TRUE(marked().empty());
    find({"ab"});
    text()->GotoPos(0);
    text()->AddText("x");
    EXPECT_TRUE(marked().empty());
}

// "Ir a...": the typed text's leading digits are the line, counted from 1.
struct GotoCase {
    wxString typed;
    int line;  // -1: the last line
};

class GotoLineTest : public FindTest, public ::testing::WithParamInterface<GotoCase> {};

TEST_P(GotoLineTest, MovesTheCaretToTheLine) {
    const GotoCase& c = GetParam();
    start();
    text()->SetText("uno\ndos\ntres\ncuatro");
    text()->GotoLine(2);
    q->texts = {c.typed};
    command(main, ID_GOTO_LINE);
    EXPECT_EQ(q->text_dialogs, (std::vector<Shown>{{"Ir a...", L"Número de línea"}}));
    const int expected = c.line < 0 ? text()->GetLineCount() - 1 : c.line;
    EXPECT_EQ(text()->GetCurrentLine(), expected);
    EXPECT_EQ(text()->GetCurrentPos(), text()->PositionFromLine(expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, GotoLineTest,
                         ::testing::Values(GotoCase{"1", 0}, GotoCase{"0", 0}, GotoCase{"", 0},
                                           GotoCase{"abc", 0}, GotoCase{"-2", 0}, GotoCase{"3", 2},
                                           GotoCase{"2x", 1}, GotoCase{"99", -1},
                                           GotoCase{"99999999999999999999", -1}));

TEST_F(FindTest, CancelledGotoLineLeavesTheCaret) {
    start();
    text()->SetText("uno\ndos\ntres");
    text()->GotoLine(2);
    command(main, ID_GOTO_LINE);  // no text: the dialog is cancelled
    EXPECT_EQ(text()->GetCurrentLine(), 2);
}

TEST_F(FindTest, NewLinesKeepTheIndentationAbove) {
    start();
    struct Case {
        wxString typed;
        int indentation;
    };
    for (const Case& c :
         {Case{"\t\tsi x", 6}, Case{"\tvar {", 6}, Case{"fin", 0}, Case{"   {  ", 6}}) {
        text()->ClearAll();
        text()->AddText(c.typed);
        text()->CmdKeyExecute(wxSTC_CMD_NEWLINE);
        EXPECT_EQ(text()->GetLineIndentation(1), c.indentation) << c.typed;
        EXPECT_EQ(text()->GetCurrentPos(), text()->GetLineIndentPosition(1)) << c.typed;
    }
}

}  // namespace

namespace {

TEST_F(FindTest, AnOpenDialogGoesWithItsWindow) {
    start();
    command(main, ID_NUEVO);
    command(main, ID_BUSCAR);
    wxWeakRef<wxFindReplaceDialog> dialog(open_dialog());
    ASSERT_TRUE(dialog);
    wxWeakRef<ChildFrame> window(active());
    active()->salir_sin_verificar();
    EXPECT_TRUE(wait_until([&] { return !window && !dialog; }));
}

}  // namespace
