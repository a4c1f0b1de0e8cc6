// The preferences and zoom dialogs on the real main window: what they show, what confirming
// applies to every editor and to the execution window, and what the next start gets back.
#include <fstream>
#include <functional>
#include <sstream>
#include <wx/utils.h>
#include <wx/checkbox.h>

#include "app/font_previewer.h"
#include "app/font_win.h"
#include "app/pref_win.h"
#include "app/print_pref_win.h"
#include "app/zoom_win.h"
#include "console/output_display.h"
#include "console/screen.h"
#include "shell_fixture.h"
#include "ui/ids.h"
#include "ui/settings_table.h"

namespace {

// SetSelection alone sends no event, so a list-box event is built and processed to run the
// dialog's handler as a click would.
void select(wxListBox* list, int i) {
    list->SetSelection(i);
    wxCommandEvent e(wxEVT_LISTBOX, list->GetId());
    e.SetInt(i);
    e.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(e);
}

// Same as select for a spin control: the new value travels in the event's position.
void set_size(wxSpinCtrl* spin, int v) {
    spin->SetValue(v);
    wxSpinEvent e(wxEVT_SPINCTRL, spin->GetId());
    e.SetPosition(v);
    e.SetEventObject(spin);
    spin->GetEventHandler()->ProcessEvent(e);
}

// A char-hook event reaches the dialog before any control, which is where Enter and Escape are
// handled.
void key(wxDialog& d, int code) {
    wxKeyEvent e(wxEVT_CHAR_HOOK);
    e.m_keyCode = code;
    e.SetEventObject(&d);
    d.GetEventHandler()->ProcessEvent(e);
}

// The five lines after a font section's header in the settings file.
std::vector<std::string> font_record(const std::string& settings, const std::string& header) {
    std::vector<std::string> out;
    // The header must be followed by a newline. For "[FUENTE
    // TEXTO]\n10\n72\n90\n90\ncourier\n[FIN]\n" the result is {"10","72","90","90","courier"}; a
    // missing header gives an empty vector.
    const size_t at = settings.find(header + "\n");
    if (at == std::string::npos) return out;
    std::istringstream lines(settings.substr(at + header.size() + 1));
    std::string line;
    while (out.size() < 5 && std::getline(lines, line)) out.push_back(line);
    return out;
}

// The second editor from ID_NUEVO checks that confirmed text fonts reach every open editor, not
// just the active one.
TEST_F(ShellTest, ConfirmedPreferencesReachEveryEditorAndTheNextStart) {
    start();
    command(main, ID_NUEVO);
    q->dialogs = {[&](wxDialog& d) {
        auto& p = dynamic_cast<PrefWin&>(d);
        EXPECT_EQ(p.GetTitle(), "Preferencias");
        EXPECT_EQ(p.pages()->GetPageCount(), 3u);
        EXPECT_EQ(p.pages()->GetPageText(2), L"Impresión");
        // Before any change the dialog opens on its first page, with colour printing checked.
        EXPECT_EQ(p.pages()->GetSelection(), 0);
        EXPECT_TRUE(p.print_page()->colour_box()->IsChecked());
        // Style entry 3 ends up bold and italic in both editors and is saved as the third and
        // fourth lines of the record, checked below as "93" and "92".
        select(p.text_page()->style_list(), 3);
        set_size(p.text_page()->size_control(), 12);
        set_size(p.output_page()->size_control(), 14);
        p.print_page()->colour_box()->SetValue(false);
        click(d, PrefWin::ID_ACEPTAR);
        return d.GetReturnCode();
    }};
    // command runs the dialog through the questioner's show_modal, which pops the step; an empty
    // step list proves the dialog was shown, and an empty shown list proves no error was reported.
    command(main, ID_PREFERENCIAS);
    EXPECT_TRUE(q->dialogs.empty());
    EXPECT_TRUE(q->shown.empty());
    // Two editors: the one start opens and the one from ID_NUEVO.
    ASSERT_EQ(editors().size(), 2u);
    for (ChildFrame* c : editors()) {
        mytext* t = c->editor();
        EXPECT_EQ(t->StyleGetSize(wxSTC_STYLE_DEFAULT), 12);
        EXPECT_TRUE(t->StyleGetItalic(0));
        EXPECT_TRUE(t->StyleGetBold(0));
    }
    EXPECT_EQ(main->output_font().GetPointSize(), 14);
    // The output size reaches both the main window's output font and the execution window's
    // screen.
    EXPECT_EQ(main->execution_window()->screen()->GetFont().GetPointSize(), 14);
    EXPECT_EQ(opcion("IMPRIMIR_COLOR"), "0");

    // The settings file is written by closing, so it is read only after the main window is gone.
    ASSERT_TRUE(close_main());
    const std::string settings = settings_text();
    const auto text = font_record(settings, "[FUENTE TEXTO]");
    ASSERT_EQ(text.size(), 5u);
    EXPECT_EQ(text[0], "12");
    EXPECT_EQ(text[2], "93");
    EXPECT_EQ(text[3], "92");
    EXPECT_EQ(font_record(settings, "[FUENTE SALIDA]").at(0), "14");
    EXPECT_NE(settings.find("IMPRIMIR_COLOR=0\n"), std::string::npos);

    // A second start in the same test reads the file the first one wrote; SetUp removed it only
    // once.
    start();
    EXPECT_EQ(active()->editor()->StyleGetSize(wxSTC_STYLE_DEFAULT), 12);
    EXPECT_TRUE(active()->editor()->StyleGetItalic(0));
    EXPECT_EQ(main->output_font().GetPointSize(), 14);
    q->dialogs = {[&](wxDialog& d) {
        auto& p = dynamic_cast<PrefWin&>(d);
        EXPECT_EQ(p.text_page()->size_control()->GetValue(), 12);
        EXPECT_TRUE(p.text_page()->EsNegrita());
        EXPECT_TRUE(p.text_page()->EsCursiva());
        EXPECT_FALSE(p.print_page()->colour_box()->IsChecked());
        // The step only inspects the pages and leaves by returning cancel without clicking any
        // button.
        return wxID_CANCEL;
    }};
    command(main, ID_PREFERENCIAS);
    EXPECT_TRUE(q->dialogs.empty());
}

// The face the font configuration draws a name with, asked of its own command.
wxString fc_match(const wxString& face) {
    wxArrayString out;
    // Runs fc-match synchronously and keeps the first output line; no output gives an empty name.
    // The face is quoted for the shell.
    wxExecute("fc-match -f %{family[0]} '" + face + "'", out, wxEXEC_SYNC);
    return out.empty() ? wxString() : out[0];
}

// Fonts that name "courier", which the system lists under another name: the pages show the
// face it is drawn with, and confirming keeps every font the user did not change.
TEST_F(ShellTest, PreferencesShowTheFacesInUseAndChangeOnlyWhatTheUserChanged) {
    // Both records use the five-line layout font_record reads: size first, face last.
    std::ofstream(home() + "/zqe2.ini") << "[FUENTE TEXTO]\n10\n72\n90\n90\ncourier\n[FIN]\n"
                                        << "[FUENTE SALIDA]\n11\n72\n90\n90\ncourier\n[FIN]\n";
    start();
    const wxFont text_before = main->text_font(), output_before = main->output_font();
    // The face comes back exactly as written, not as the name the system resolves it to.
    ASSERT_EQ(text_before.GetFaceName(), "courier");
    struct Case {
        const char* name;
        std::function<void(PrefWin&)> change;
        std::function<void(const wxFont& text, const wxFont& output)> check;
    };
    wxString other_face;
    // The cases run in order on the same main window, so each starts from what the previous one
    // applied; fuente therefore still expects text size 12 from tamaño.
    const Case cases[] = {
        {"nada", [](PrefWin&) {},
         [&](const wxFont& text, const wxFont& output) {
             EXPECT_EQ(text, text_before);
             EXPECT_EQ(output, output_before);
         }},
        {"tamaño", [](PrefWin& p) { set_size(p.text_page()->size_control(), 12); },
         [&](const wxFont& text, const wxFont& output) {
             EXPECT_EQ(text.GetFaceName(), "courier");
             EXPECT_EQ(text.GetPointSize(), 12);
             EXPECT_EQ(text.GetFamily(), text_before.GetFamily());
             EXPECT_EQ(output, output_before);
         }},
        {"fuente",
         [&](PrefWin& p) {
             wxListBox* faces = p.output_page()->face_list();
             // Any face other than the selected one: index 1 when 0 is selected, else 0, so the
             // output face really changes.
             const int other = faces->GetSelection() == 0 ? 1 : 0;
             ASSERT_GT(faces->GetCount(), 1u);
             other_face = faces->GetString(other);
             select(faces, other);
         },
         [&](const wxFont& text, const wxFont& output) {
             EXPECT_EQ(text.GetPointSize(), 12);
             EXPECT_EQ(output.GetFaceName(), other_face);
             EXPECT_EQ(output.GetPointSize(), output_before.GetPointSize());
         }},
    };
    for (const Case& c : cases) {
        q->dialogs = {[&](wxDialog& d) {
            auto& p = dynamic_cast<PrefWin&>(d);
            const wxString drawn = fc_match("courier");
            // Checked only when the resolved face is listed; fc-match may name an unlisted face,
            // or give nothing.
            if (p.text_page()->face_list()->FindString(drawn, true) != wxNOT_FOUND) {
                EXPECT_EQ(p.text_page()->GetFacename(), drawn) << c.name;
                EXPECT_EQ(p.text_page()->face_list()->GetStringSelection(), drawn) << c.name;
            }
            c.change(p);
            click(d, PrefWin::ID_ACEPTAR);
            return d.GetReturnCode();
        }};
        command(main, ID_PREFERENCIAS);
        ASSERT_TRUE(q->dialogs.empty());
        c.check(main->text_font(), main->output_font());
    }
    ASSERT_TRUE(close_main());
    // After a size change and an output face change, the text record still says "courier":
    // confirming does not replace the face with the resolved name.
    EXPECT_EQ(font_record(settings_text(), "[FUENTE TEXTO]").at(4), "courier");
}

TEST_F(ShellTest, FontPagesShowTheFontTheyAreGiven) {
    // A size of 0 and a face that no font provides.
    std::ofstream(home() + "/zqe2.ini") << "[FUENTE TEXTO]\n0\n72\n90\n90\nno-existe\n[FIN]\n";
    start();
    q->dialogs = {[&](wxDialog& d) {
        FontWin* page = dynamic_cast<PrefWin&>(d).text_page();
        // A face the system does not list: the first listed face; size 0 is shown as 9.
        EXPECT_GT(page->face_list()->GetCount(), 0u);
        EXPECT_EQ(page->face_list()->GetSelection(), 0);
        EXPECT_EQ(page->GetFacename(), page->face_list()->GetString(0));
        EXPECT_EQ(page->size_control()->GetValue(), 9);
        EXPECT_EQ(page->face_list()->FindString("console"), wxNOT_FOUND);
        struct Case {
            wxFontStyle style;
            wxFontWeight weight;
            bool bold, italic;
        };
        for (const Case& c : {Case{wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, false},
                              Case{wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, true, false},
                              Case{wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL, false, true},
                              Case{wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, true, true}}) {
            // The last listed face moves the selection away from the first entry, which is
            // selected on opening.
            const wxString face = page->face_list()->GetString(page->face_list()->GetCount() - 1);
            // For each style and weight the page reports bold and italic, and GetSelectedFont
            // rebuilds the same size, style and weight; the sample shows exactly that font.
            page->InitFont(wxFont(11, wxFONTFAMILY_DEFAULT, c.style, c.weight, false, face));
            EXPECT_EQ(page->EsNegrita(), c.bold);
            EXPECT_EQ(page->EsCursiva(), c.italic);
            EXPECT_EQ(page->GetFacename(), face);
            const wxFont chosen = page->GetSelectedFont();
            EXPECT_EQ(chosen.GetPointSize(), 11);
            EXPECT_EQ(chosen.GetStyle() == wxFONTSTYLE_ITALIC, c.italic);
            EXPECT_EQ(chosen.GetWeight() == wxFONTWEIGHT_BOLD, c.bold);
            EXPECT_EQ(page->sample()->GetFont(), chosen);
        }
        return wxID_CANCEL;
    }};
    command(main, ID_PREFERENCIAS);
    EXPECT_TRUE(q->dialogs.empty());
    // Cancelled: the editors keep their font.
    EXPECT_EQ(main->text_font().GetFaceName(), "no-existe");
}

TEST_F(ShellTest, ARefusedOutputFontAppliesNothing) {
    start();
    const int size_before = active()->editor()->StyleGetSize(wxSTC_STYLE_DEFAULT);
    const int output_before = main->output_font().GetPointSize();
    q->dialogs = {[&](wxDialog& d) {
        auto& p = dynamic_cast<PrefWin&>(d);
        // Return code 0 marks a dialog still open, apart from one ended by a button.
        d.SetReturnCode(0);
        set_size(p.text_page()->size_control(), size_before + 5);
        // Output size 1 is refused; the text size and colour option set alongside it are not
        // applied either.
        set_size(p.output_page()->size_control(), 1);
        p.print_page()->colour_box()->SetValue(false);
        click(d, PrefWin::ID_ACEPTAR);
        EXPECT_EQ(q->shown,
                  (std::vector<Shown>{{"Error", L"El tamaño de fuente de salida es muy chico"}}));
        // The dialog stays for another choice.
        EXPECT_EQ(d.GetReturnCode(), 0);
        click(d, PrefWin::ID_CANCELAR);
        return d.GetReturnCode();
    }};
    command(main, ID_PREFERENCIAS);
    EXPECT_TRUE(q->dialogs.empty());
    EXPECT_EQ(active()->editor()->StyleGetSize(wxSTC_STYLE_DEFAULT), size_before);
    EXPECT_EQ(main->output_font().GetPointSize(), output_before);
    // "1" is the default colour-printing option, untouched by the refused confirmation.
    EXPECT_EQ(opcion("IMPRIMIR_COLOR"), "1");
}

// The ways out of a dialog: its buttons, Escape and Enter.
struct Leaving {
    // applied tells whether leaving this way should make the change take effect.
    const char* name;
    std::function<void(wxDialog&, int ok, int cancel)> leave;
    bool applied;
};

// Enter acts like Aceptar and Escape like Cancelar.
const Leaving LEAVINGS[] = {
    {"Aceptar", [](wxDialog& d, int ok, int) { click(d, ok); }, true},
    {"Cancelar", [](wxDialog& d, int, int cancel) { click(d, cancel); }, false},
    {"Enter", [](wxDialog& d, int, int) { key(d, WXK_RETURN); }, true},
    {"Escape", [](wxDialog& d, int, int) { key(d, WXK_ESCAPE); }, false},
};

using PrefLeavingTest = ShellParamTest<Leaving>;

TEST_P(PrefLeavingTest, OnlyConfirmingApplies) {
    const Leaving& how = GetParam();
    start();
    const int before = active()->editor()->StyleGetSize(wxSTC_STYLE_DEFAULT);
    q->dialogs = {[&](wxDialog& d) {
        auto& p = dynamic_cast<PrefWin&>(d);
        // Return code 0 as above: a dialog that stayed open returns 0.
        d.SetReturnCode(0);
        set_size(p.text_page()->size_control(), before + 4);
        how.leave(d, PrefWin::ID_ACEPTAR, PrefWin::ID_CANCELAR);
        return d.GetReturnCode();
    }};
    command(main, ID_PREFERENCIAS);
    EXPECT_TRUE(q->dialogs.empty());
    EXPECT_EQ(active()->editor()->StyleGetSize(wxSTC_STYLE_DEFAULT),
              how.applied ? before + 4 : before);
}

using ZoomLeavingTest = ShellParamTest<Leaving>;

TEST_P(ZoomLeavingTest, ZoomMinusThreeReachesEveryEditorOnlyWhenConfirmed) {
    const Leaving& how = GetParam();
    start();
    command(main, ID_NUEVO);
    // After one ID_ZOOM_IN the dialog shows 2, checked below; a cancelled dialog leaves that 2 in
    // place.
    command(main, ID_ZOOM_IN);
    int shown_zoom = 0;
    wxString title;
    q->dialogs = {[&](wxDialog& d) {
        auto& z = dynamic_cast<ZoomWin&>(d);
        title = d.GetTitle();
        shown_zoom = z.zoom();
        d.SetReturnCode(0);
        z.zoom_control()->SetValue(-3);
        how.leave(d, ZoomWin::ID_ACEPTAR, ZoomWin::ID_CANCELAR);
        return d.GetReturnCode();
    }};
    command(main, ID_ZOOM);
    EXPECT_TRUE(q->dialogs.empty());
    EXPECT_EQ(title, "Zoom");
    EXPECT_EQ(shown_zoom, 2);
    const int expected = how.applied ? -3 : 2;
    // The confirmed zoom reaches the main window, the ZOOM option and both editors.
    EXPECT_EQ(main->zoom(), expected);
    EXPECT_EQ(opcion("ZOOM"), wxString::Format("%d", expected));
    ASSERT_EQ(editors().size(), 2u);
    for (ChildFrame* c : editors()) EXPECT_EQ(c->editor()->GetZoom(), expected);
}

// Instances are named after the way out, e.g. Ways/PrefLeavingTest.OnlyConfirmingApplies/Enter.
const auto leaving_name = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Ways, PrefLeavingTest, ::testing::ValuesIn(LEAVINGS), leaving_name);
INSTANTIATE_TEST_SUITE_P(Ways, ZoomLeavingTest, ::testing::ValuesIn(LEAVINGS), leaving_name);

}  // namespace
