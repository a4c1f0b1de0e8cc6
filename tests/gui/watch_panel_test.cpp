// The watch panel's list without a program: adding, editing, deleting and selecting rows,
// showing and hiding, and the expressions kept in the settings file from one start to the next.
#include <fstream>

#include "debugger/visual_list.h"
#include "debugger/watch_list.h"
#include "debugger/wlist_text.h"
#include "shell_fixture.h"
#include "ui/ids.h"

namespace {

// Runs the shell with its watch panel; dialogs answer from the fake questioner's queue, so each
// answer must be queued before the command that asks.
class WatchPanelTest : public ShellTest {
  protected:
    WatchList* panel() const { return main->watch_panel(); }
    VisualList* shown() const { return panel()->visual(); }
    // The list box's lines, each "expression: result".
    std::vector<wxString> lines() const {
        std::vector<wxString> out;
        for (unsigned i = 0; i < shown()->GetCount(); ++i) out.push_back(shown()->GetString(i));
        return out;
    }
    void add(const wxString& typed) {
        q->texts.push_back(typed);
        // The typed text is queued first and read by the insert command's text dialog; with
        // nothing queued the dialog counts as cancelled.
        command(active(), ID_WLIST_INSERT);
    }
    void select_only(std::initializer_list<int> rows) {
        // Clears the selection first, so only the listed rows end up selected.
        shown()->DeselectAll();
        for (const int r : rows) shown()->Select(static_cast<size_t>(r));
    }
};

using Lines = std::vector<wxString>;

// The panel is visible and checked at start-up and takes at least a sixth of the client height
// below the editors. Hiding it gives the editors the full height less one pixel, and showing it
// again keeps the rows already added.
TEST_F(WatchPanelTest, ShownAtStartUpAndToggledByItsCommand) {
    start();
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(panel()->IsShown());
    EXPECT_TRUE(active()->menus()->IsChecked(ID_VER_WLIST));
    EXPECT_TRUE(main->tool_bar()->GetToolState(ID_VER_WLIST));
    // The editors give up the panel's height at the bottom.
    const int client_h = main->GetClientSize().GetHeight();
    EXPECT_LE(main->GetClientWindow()->GetSize().GetHeight() + panel()->GetSize().GetHeight(),
              client_h);
    EXPECT_GE(panel()->GetSize().GetHeight(), client_h / 6);
    add("x");
    command(active(), ID_VER_WLIST);
    EXPECT_FALSE(panel()->IsShown());
    EXPECT_FALSE(active()->menus()->IsChecked(ID_VER_WLIST));
    EXPECT_FALSE(main->tool_bar()->GetToolState(ID_VER_WLIST));
    EXPECT_EQ(main->GetClientWindow()->GetSize().GetHeight(), client_h - 1);
    command(active(), ID_VER_WLIST);
    EXPECT_TRUE(panel()->IsShown());
    EXPECT_EQ(lines(), Lines{"x: "});
}

// Leading and trailing blanks are cut, and a text of blanks only or a cancelled dialog adds
// nothing. A new row goes to the top when nothing is selected, otherwise just above the selected
// row. The model stays in step with the list box.
TEST_F(WatchPanelTest, AddingTrimsAndGoesAboveTheSelection) {
    start();
    add("  a  ");
    ASSERT_EQ(q->text_dialogs.size(), 1u);
    EXPECT_EQ(q->text_dialogs[0].caption, L"Agregar Expresión");
    EXPECT_TRUE(q->text_dialogs[0].text.StartsWith(L"Aquí puede insertar una expresión"));
    add("   ");  // blanks only: nothing added
    q->texts.clear();
    command(active(), ID_WLIST_INSERT);  // cancelled
    EXPECT_EQ(lines(), Lines{"a: "});
    add("b");  // nothing selected: at the top
    EXPECT_EQ(lines(), (Lines{"b: ", "a: "}));
    select_only({1});
    add("c");  // just above the selected row
    EXPECT_EQ(lines(), (Lines{"b: ", "c: ", "a: "}));
    EXPECT_EQ(panel()->count(), 3);
    EXPECT_EQ(panel()->model()->ItemCount(), 3);
    EXPECT_EQ(panel()->model()->GetExpression(1), "c");
}

// Each insert goes to the top, so the rows read a, b, c, d. Selecting rows 0 and 2 removes a and
// c, leaving b, d.
TEST_F(WatchPanelTest, DeletingTakesEverySelectedRow) {
    start();
    for (const char* e : {"d", "c", "b", "a"}) add(e);
    select_only({0, 2});
    command(active(), ID_WLIST_DELETE);
    EXPECT_EQ(lines(), (Lines{"b: ", "d: "}));
    EXPECT_EQ(panel()->model()->ItemCount(), 2);
    shown()->DeselectAll();
    command(active(), ID_WLIST_DELETE);  // nothing selected: nothing goes
    EXPECT_EQ(panel()->count(), 2);
    command(active(), ID_WLIST_DELETEALL);
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(panel()->count(), 0);
    EXPECT_EQ(panel()->model()->ItemCount(), 0);
}

// Editing with no selection shows an error instead of a dialog. The edited text is kept exactly as
// typed, blanks included. An empty answer still leaves the row in place, showing ": ".
TEST_F(WatchPanelTest, EditingNeedsASelectionAndKeepsTheTextAsTyped) {
    start();
    add("a");
    add("b");
    shown()->DeselectAll();
    command(active(), ID_WLIST_EDIT);
    EXPECT_EQ(q->shown.back(), (Shown{"Error", L"Debe seleccionar una expresión para editarla"}));
    select_only({1});
    q->texts.push_back(" x + 1 ");
    command(active(), ID_WLIST_EDIT);
    EXPECT_EQ(q->text_dialogs.back().caption, L"Editar Expresión");
    EXPECT_EQ(lines(), (Lines{"b: ", " x + 1 : "}));
    q->texts.push_back("");
    panel()->editar_expresion(0);  // as a double click on the row does
    EXPECT_EQ(lines(), (Lines{": ", " x + 1 : "}));
    EXPECT_EQ(panel()->count(), 2);
}

// The settings file holds one Latin-1 byte, which comes back as the wide text shown and is written
// back as the same byte. The new expression "cero" goes first, and the whole order survives a
// restart.
TEST_F(WatchPanelTest, ExpressionsComeBackInTheirOrderAtTheNextStart) {
    std::ofstream(home() + "/zqe2.ini", std::ios::binary)
        << "[EXPRESIONES DEL WATCHLIST]\nuno\ndos\nla \xf1"
           "a\n[FIN]\n";
    start();
    EXPECT_EQ(lines(), (Lines{"uno: ", "dos: ", L"la ña: "}));
    add("cero");
    ASSERT_TRUE(close_main());
    EXPECT_NE(settings_text().find("[EXPRESIONES DEL WATCHLIST]\ncero\nuno\ndos\nla \xf1"
                                   "a\n[FIN]"),
              std::string::npos)
        << settings_text();
    start();
    EXPECT_EQ(lines(), (Lines{"cero: ", "uno: ", "dos: ", L"la ña: "}));
}

}  // namespace
