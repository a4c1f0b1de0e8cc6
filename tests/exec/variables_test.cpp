// The "Variables" and "Llamadas" pages against a debugged recursion: every variable without
// typing, each call of the chain with its own values, and the values kept after the end.
#include "debugger/array_table.h"
#include "debugger/calls_view.h"
#include "debugger/expr_win.h"
#include "debugger/variables_view.h"
#include "debugger/visual_list.h"
#include "debugger/watch_list.h"
#include "app/mytext.h"
#include "console/input_box.h"
#include "console/screen_panel.h"
#include "run_fixture.h"
#include "ui/ids.h"
#include "ui/settings_table.h"

namespace {

// Lines:
const std::string CUENTA =
    "programa cuenta\n"                                                      // 1
    "tipos Caja : registro { total : numerico; v : vector [3] numerico }\n"  // 2
    "var c : Caja\n"                                                         // 3
    "    g : numerico = 7\n"                                                 // 4
    "    m : matriz [2, 3] numerico = {{1, 2, 3}, {4, 5, 6}}\n"              // 5
    "inicio\n"                                                               // 6
    "  bajar(3, c)\n"                                                        // 7
    "fin\n"                                                                  // 8
    "subrutina bajar(n : numerico; ref b : Caja)\n"                          // 9
    "var doble : numerico\n"                                                 // 10
    "inicio\n"                                                               // 11
    "  doble = n * 2\n"                                                      // 12
    "  b.total = b.total + n\n"                                              // 13
    "  b.v[n] = doble\n"                                                     // 14
    "  m[1, n] = doble\n"                                                    // 15
    "  si (n > 1) {\n"                                                       // 16
    "    bajar(n - 1, b)\n"                                                  // 17
    "  }\n"                                                                  // 18
    "fin\n";                                                                 // 19

using Node = VariablesModel::Node;

// Fixture for the Variables tree and the Calls list; each helper reaches them afresh through the
// main window's watch panel, so it reads what the panel holds at the moment of the call.
class VariablesTest : public RunTest {
  protected:
    WatchList* panel() const { return main->watch_panel(); }
    VariablesView* view() const { return panel()->variables(); }
    VariablesModel* model() const { return view()->model(); }
    // A row by its path of names from the top ("b", "v", "[3]").
    Node* row(std::initializer_list<std::string> path) const {
        // Walks the model one level per name, starting from its roots; for example {"b", "v",
        // "[3]"} finds "b" among the roots, "v" among b's children and "[3]" among v's children.
        Node* found = nullptr;
        const auto* level = &model()->roots();
        for (const std::string& name : path) {
            // Reset at each level, so a name missing at this depth gives nullptr rather than the
            // node found one level up.
            found = nullptr;
            for (const auto& n : *level)
                if (n->name == name) found = n.get();
            if (!found) return nullptr;
            // Children are asked of the model for the node found, not read from the node itself.
            level = &model()->children(found);
        }
        return found;
    }
    // "name: type = value" of a row, "!" after a changed value; "-" for a missing row.
    std::string shown(std::initializer_list<std::string> path) const {
        const Node* n = row(path);
        if (!n) return "-";
        bool changed = false;
        // valor sets changed when the value differs from the one read at the previous pause; a row
        // with no earlier reading is not flagged.
        const wxString value = model()->valor(n, &changed);
        // For example the element c.v[3] at the second pause gives "[3]: numerico = 6!", with its
        // type text and the changed mark.
        return n->name + ": " + n->type_text + " = " + value.utf8_string() + (changed ? "!" : "");
    }
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        CallsView* list = panel()->calls();
        // Each row's first two columns are joined with a space, the routine's name and then a
        // line, for example "bajar 14"; the innermost call comes first.
        for (int i = 0; i < list->GetItemCount(); ++i)
            out.push_back((list->GetItemText(i, 0) + " " + list->GetItemText(i, 1)).utf8_string());
        return out;
    }
    bool run_to_pause() {
        // The pause count is taken before the command, so a pause counted earlier is not mistaken
        // for the new one.
        const unsigned before = panel()->pauses();
        editor_command(ID_EJECUTAR);
        // The wait ends when the program stops or when one more pause is counted; the final
        // running() makes a run that ended instead of pausing count as a failure.
        return wait_until([&] { return !running() || panel()->pauses() > before; }) && running();
    }
    void breakpoint_at(int line) {
        active()->editor()->GotoLine(line - 1);
        // The same command on the same line is used again later to take the breakpoint off.
        editor_command(ID_BREAK_POINT);
    }
};

using Texts = std::vector<std::string>;

TEST_F(VariablesTest, EveryVariableOfEachCallOfARecursion) {
    open_program("cuenta.zq", CUENTA);
    // Added before the run, so the expression is evaluated at every pause.
    panel()->append("n + doble");
    // The breakpoint stops before b.v[n] = doble runs. At the first pause, bajar(3) has doble 6
    // and b.total 3. At the second, bajar(2) has doble 4 and b.total 3 + 2 = 5, b.v[3] and m[1, 3]
    // are already 6, and b.v[2] is still 0.
    breakpoint_at(14);
    ASSERT_TRUE(run_to_pause());
    const struct {
        std::initializer_list<std::string> path;
        const char* text;
    } paused[] = {
        // Parameters, then locals, then the globals.
        {{"n"}, "n: numerico = 2"},
        {{"b"}, "b: Caja = {5, {0, 0, 6}}"},
        {{"b", "total"}, "total: numerico = 5"},
        {{"b", "v", "[3]"}, "[3]: numerico = 6"},
        {{"b", "v", "[2]"}, "[2]: numerico = 0"},
        {{"doble"}, "doble: numerico = 4"},
        {{"g"}, "g: numerico = 7"},
        {{"c", "v", "[3]"}, "[3]: numerico = 6!"},
        {{"m", "[1]", "[3]"}, "[3]: numerico = 6!"},
        {{"m"}, "m: matriz [2, 3] numerico = {{1, 2, 6}, {4, 5, 6}}!"},
        {{"t"}, "-"},
    };
    // Read at the first depth's pause, so that the second one has them to compare with; the
    // variables of the first depth are another call's, the globals changed.
    for (const auto& c : paused) shown(c.path);
    ASSERT_TRUE(run_to_pause());
    EXPECT_EQ(calls(), (Texts{"bajar 14", "bajar 17", "cuenta 7"}));
    for (const auto& c : paused) EXPECT_EQ(shown(c.path), c.text);
    // Evaluated in the paused call: n 2 + doble 4.
    EXPECT_EQ(panel()->visual()->GetString(0), "n + doble: 6");

    // The caller's frame: its own n and doble, its line marked, the expressions read there.
    panel()->calls()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Selecting the row is acted on asynchronously, so the test waits until the panel reports the
    // selected call.
    ASSERT_TRUE(wait_until([&] { return panel()->llamada() == 1; }));
    EXPECT_EQ(shown({"n"}), "n: numerico = 3");
    EXPECT_EQ(shown({"doble"}), "doble: numerico = 6");
    EXPECT_EQ(shown({"g"}), "g: numerico = 7");
    EXPECT_EQ(active()->editor()->call_line(), 16);
    // In the caller's frame n is 3 and doble is 6, so the expression now gives 9.
    EXPECT_EQ(panel()->visual()->GetString(0), "n + doble: 9");
    editor_command(ID_EXPR_WIN);
    ExprWin* win = active()->expression_window();
    win->input()->SetValue("b.total - n");
    win->evaluar();
    // The window evaluates in the selected frame: b.total 5 minus the caller's n 3.
    EXPECT_EQ(win->result()->GetValue(), "2");

    // The main program: only the globals.
    panel()->calls()->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    ASSERT_TRUE(wait_until([&] { return panel()->llamada() == 2; }));
    // The main program has no n; c shows the total reached through the reference parameter b.
    EXPECT_EQ(shown({"n"}), "-");
    EXPECT_EQ(shown({"c", "total"}), "total: numerico = 5");

    // The next pause starts again in the paused call, with no caller marked.
    ASSERT_TRUE(run_to_pause());
    // Third pause, in bajar(1); the selection goes back to the innermost call.
    EXPECT_EQ(panel()->llamada(), 0);
    EXPECT_EQ(active()->editor()->call_line(), -1);
    // One more "bajar 17" row, because the chain is now one call deeper.
    EXPECT_EQ(calls(), (Texts{"bajar 14", "bajar 17", "bajar 17", "cuenta 7"}));
    EXPECT_EQ(shown({"n"}), "n: numerico = 1");
    EXPECT_EQ(shown({"g"}), "g: numerico = 7");

    // After the end the values stay until the next run.
    breakpoint_at(14);  // off
    // With no breakpoint left, the run goes to its end.
    editor_command(ID_EJECUTAR);
    ASSERT_TRUE(wait_run_end());
    // The view marks the end on its own after the run ends, so the test waits for it.
    ASSERT_TRUE(wait_until([&] { return view()->ended(); }));
    EXPECT_EQ(shown({"n"}), "n: numerico = 1");
    EXPECT_EQ(shown({"g"}), "g: numerico = 7");
    // The values are kept after the end, but the call list is emptied.
    EXPECT_TRUE(calls().empty());
    breakpoint_at(12);
    ASSERT_TRUE(run_to_pause());
    EXPECT_FALSE(view()->ended());
    EXPECT_EQ(shown({"b", "total"}), "total: numerico = 0");
    // Terminates the paused run so that the next test starts without one.
    command(main, ID_TERMINAR);
    ASSERT_TRUE(wait_run_end());
}

TEST_F(VariablesTest, AVectorAndAMatrizAsTablesWithTheirChangedCells) {
    open_program("cuenta.zq", CUENTA);
    breakpoint_at(16);
    ASSERT_TRUE(run_to_pause());
    ArrayTable* table = view()->array();
    ASSERT_TRUE(view()->abrir_tabla(row({"m"})));
    EXPECT_EQ(table->GetNumberRows(), 2);
    EXPECT_EQ(table->GetNumberCols(), 3);
    // Labels count from 1: column index 2 is labelled "3", row index 1 is labelled "2".
    EXPECT_EQ(table->GetColLabelValue(2), "3");
    EXPECT_EQ(table->GetRowLabelValue(1), "2");
    EXPECT_EQ(table->GetValue(0, 2), "6");
    EXPECT_EQ(table->GetValue(1, 0), "4");
    // As the grid reads the cells it draws.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) table->GetValue(r, c);
    // Second pause, in bajar(2): m[1, 2] has just become 4, while m[1, 3] keeps its 6.
    ASSERT_TRUE(run_to_pause());
    ASSERT_TRUE(view()->abrir_tabla(row({"m"})));
    EXPECT_EQ(table->GetValue(0, 1), "4");
    auto changed = [&](int r, int c) {
        // Only a changed cell gets an attribute here; a cell without one gives nullptr.
        wxGridCellAttr* attr = table->GetAttr(r, c, wxGridCellAttr::Any);
        const bool marked = attr != nullptr;
        // The attribute returned by GetAttr carries a reference that the caller releases.
        if (attr) attr->DecRef();
        return marked;
    };
    EXPECT_TRUE(changed(0, 1));
    EXPECT_FALSE(changed(0, 2));
    EXPECT_FALSE(changed(1, 1));
    // A vector: one column of values.
    ASSERT_TRUE(view()->abrir_tabla(row({"c", "v"})));
    EXPECT_EQ(table->GetNumberRows(), 3);
    EXPECT_EQ(table->GetNumberCols(), 1);
    EXPECT_EQ(table->GetValue(1, 0), "4");
    // Neither: a record or a number.
    EXPECT_FALSE(view()->abrir_tabla(row({"c"})));
    EXPECT_FALSE(view()->abrir_tabla(row({"g"})));
    command(main, ID_TERMINAR);
    ASSERT_TRUE(wait_run_end());
}

}  // namespace

namespace {

// Lines:                1                  2                         3             4
const std::string SALUDO =
    "var s : cadena\ninicio\n  imprimir(\"hola\\n\")\n  leer(s)\n"
    // 5                    6
    "  imprimir(s, \"!\")\nfin\n";

TEST_F(VariablesTest, TheDockedConsoleShowsTheOutputAtAPauseAndTakesInput) {
    open_program("saludo.zq", SALUDO);
    // The command toggles docking; here it moves the screen panel into the watch panel's place for
    // the console.
    command(main, ID_CONSOLA_ACOPLADA);
    ASSERT_TRUE(output()->acoplada());
    EXPECT_EQ(output()->screen_panel()->GetParent(), panel()->lugar_consola());
    EXPECT_TRUE(main->main_menu_bar()->IsChecked(ID_CONSOLA_ACOPLADA));
    breakpoint_at(4);
    // The breakpoint stops before leer, after imprimir has written its line.
    ASSERT_TRUE(run_to_pause());
    EXPECT_EQ(screen_text(), "hola\n");
    EXPECT_TRUE(wait_until([&] { return output()->screen_panel()->IsShownOnScreen(); }));
    // While docked, the execution window itself stays hidden.
    EXPECT_FALSE(output()->IsShown());
    EXPECT_EQ(current_line(), 3);
    // A line typed in the docked box, Enter pressed in it.
    editor_command(ID_EJECUTAR);
    // The test waits until leer is waiting for a line before typing into the box.
    ASSERT_TRUE(wait_until([&] { return output()->reading_line(); }));
    EXPECT_TRUE(output()->input_box()->IsShownOnScreen());
    wxTextCtrl* box = output()->input_box()->text();
    box->SetValue("adios");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, box->GetId());
    enter.SetEventObject(box);
    // The event is sent with the box as its object, as if Enter had been pressed in the box.
    box->GetEventHandler()->ProcessEvent(enter);
    ASSERT_TRUE(wait_run_end());
    // The typed line appears after "hola", and imprimir(s, "!") then adds "adios!".
    EXPECT_EQ(screen_text(), "hola\nadios\nadios!\n");
    // Kept in the settings; undocked, the screen is back in its window.
    ASSERT_TRUE(wait_until([&] { return output()->executing_window() == nullptr; }));
    command(main, ID_CONSOLA_ACOPLADA);
    EXPECT_FALSE(output()->acoplada());
    EXPECT_EQ(output()->screen_panel()->GetParent(), output());
    // Docked again, so that the setting written at close is 1.
    command(main, ID_CONSOLA_ACOPLADA);
    ASSERT_TRUE(close_main());
    EXPECT_NE(settings_text().find("CONSOLA_ACOPLADA=1\n"), std::string::npos) << settings_text();
}

}  // namespace

namespace {

// The border dragged up 100 pixels, as the mouse does it; the height is kept in the settings.
TEST_F(VariablesTest, ThePanelIsMadeTallerByDraggingItsBorder) {
    open_program("saludo.zq", SALUDO);
    ASSERT_TRUE(wait_until([&] { return panel()->IsShownOnScreen(); }));
    const int before = panel()->GetSize().GetHeight();
    wxWindow* border = panel()->borde();
    // Positions are relative to the border, so a negative y lies above it; the left button is
    // reported down for the press and the moves, not for the release.
    auto mouse = [&](wxEventType type, int y) {
        wxMouseEvent e(type);
        e.SetPosition(wxPoint(200, y));
        e.SetLeftDown(type != wxEVT_LEFT_UP);
        e.SetEventObject(border);
        border->GetEventHandler()->ProcessEvent(e);
    };
    mouse(wxEVT_LEFT_DOWN, 2);
    // Ten moves from -8 to -98; with the press at 2 that comes to 100 pixels upward.
    for (int y = -8; y >= -98; y -= 10) mouse(wxEVT_MOTION, y);
    mouse(wxEVT_LEFT_UP, -98);
    ASSERT_TRUE(wait_until([&] { return panel()->GetSize().GetHeight() == before + 100; }))
        << before << " " << panel()->GetSize().GetHeight();
    const int dragged = panel()->GetSize().GetHeight();
    // The panel grows at the expense of the client window: the two heights plus one pixel still
    // fill the frame's client area.
    EXPECT_EQ(main->GetClientWindow()->GetSize().GetHeight() + dragged + 1,
              main->GetClientSize().GetHeight());
    ASSERT_TRUE(close_main());
    EXPECT_NE(settings_text().find("VISOR_ALTO=" + std::to_string(dragged) + "\n"),
              std::string::npos)
        << settings_text();
    // Read back from the file at the next start.
    poner_opcion("VISOR_ALTO", "");
    start();
    EXPECT_EQ(opcion("VISOR_ALTO"), wxString::Format("%d", dragged));
}

}  // namespace
