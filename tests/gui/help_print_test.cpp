// The help book, the about box and printing in the running IDE.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <utility>
#include <vector>
#include <wx/html/helpctrl.h>
#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "app/about_win.h"
#include "app/credits_win.h"
#include "app/printer_setup_win.h"
#include "app/zqprintout.h"
#include "ui/ids.h"
#include "ui/settings_table.h"
#include "shell_fixture.h"

namespace {

// A help book packed as the build packs the real one, whose index has entries that contain
// others' names, as the real one has ("Evaluar expresión" and "expr", "decl.tipos" and
// "tipos").
void write_book(const std::string& zip_path) {
    const char* pages[] = {"inicio.htm",     "evaluar.htm", "expr.htm",
                           "decl_tipos.htm", "tipos.htm",   "pred.htm"};
    const std::pair<const char*, const char*> index[] = {
        {"decl.tipos", "decl_tipos.htm"},
        {"Evaluar expresión", "evaluar.htm"},
        {"expr", "expr.htm"},
        {"tipos", "tipos.htm"},
        {"abs", "pred.htm#abs"},
    };
    std::string project =
        "[OPTIONS]\nContents file=libro.hhc\nIndex file=libro.hhk\n"
        "Title=Libro\nDefault topic=inicio.htm\n\n[FILES]\n";
    for (const char* page : pages) project += std::string(page) + "\n";
    const auto entry = [](const std::string& name, const std::string& local) {
        return "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"" + name +
               "\"><param name=\"Local\" value=\"" + local + "\"></object>";
    };
    std::string hhk = "<ul>";
    for (const auto& [name, local] : index) hhk += entry(name, local);
    hhk += "</ul>";
    std::vector<std::pair<std::string, std::string>> entries = {
        {"libro.hhp", project},
        {"libro.hhc", "<ul>" + entry("Inicio", "inicio.htm") + "</ul>"},
        {"libro.hhk", hhk}};
    for (const char* page : pages)
        entries.push_back(
            {page, std::string("<html><body><a name=\"abs\"></a>") + page + "</body></html>"});
    wxFFileOutputStream file(zip_path);
    wxZipOutputStream zip(file);
    for (const auto& [name, text] : entries) {
        zip.PutNextEntry(name);
        zip.Write(text.data(), text.size());
    }
}

class HelpTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        saved_prog_dir = wxGetApp().prog_dir;
        // The program's folder is a fresh one, in a folder whose name has an accent, as a
        // Spanish user's may; the book, when a test writes it, lies beside.
        const std::string folder = dir + "/año";
        for (const char* sub : {"", "/bin", "/docs"})
            ASSERT_EQ(mkdir((folder + sub).c_str(), 0755), 0);
        wxGetApp().prog_dir = wxString::FromUTF8(folder + "/bin");
        book = folder + "/docs/ayuda.zip";
    }
    void TearDown() override {
        wxGetApp().prog_dir = saved_prog_dir;
        ShellTest::TearDown();
    }
    size_t books() const {
        return main->help_controller()->GetHelpWindow()->GetData()->GetBookRecArray().GetCount();
    }
    bool help_shown() const {
        wxHtmlHelpFrame* frame = main->help_controller()->GetFrame();
        return frame && frame->IsShown();
    }
    wxString saved_prog_dir;
    std::string book;  // where the program looks for its help book
};

TEST_F(HelpTest, F1TwiceLoadsTheBookOnce) {
    write_book(book);
    start();
    command(main, ID_AYUDA);
    ASSERT_TRUE(wait_until([&] { return help_shown(); }));
    command(main, ID_AYUDA);
    EXPECT_EQ(books(), 1u);
}

TEST_F(HelpTest, AMissingArchiveStillOpensTheWindowAndIsNotRetried) {
    start();
    command(main, ID_AYUDA);
    ASSERT_TRUE(wait_until([&] { return help_shown(); }));
    EXPECT_EQ(books(), 0u);
    // Written too late: the first call was the only attempt.
    write_book(book);
    command(main, ID_AYUDA);
    EXPECT_EQ(books(), 0u);
}

// The error dialog's help opens the page of the index entry named exactly as the error's
// topic; a topic without an entry opens the contents.
struct TopicCase {
    const char* topic;
    const char* page;
    const char* anchor = "";
};

void PrintTo(const TopicCase& c, std::ostream* os) {
    *os << c.topic;
}

class HelpTopicTest : public HelpTest, public ::testing::WithParamInterface<TopicCase> {};

TEST_P(HelpTopicTest, TheErrorDialogsHelpOpensThePageOfItsTopic) {
    const TopicCase& c = GetParam();
    write_book(book);
    start();
    main->ShowHelp(wxString::FromUTF8(c.topic));
    ASSERT_TRUE(wait_until([&] { return help_shown(); }));
    wxHtmlWindow* html = main->help_controller()->GetHelpWindow()->GetHtmlWindow();
    EXPECT_TRUE(html->GetOpenedPage().EndsWith(wxString("zip:") + c.page)) << html->GetOpenedPage();
    EXPECT_EQ(html->GetOpenedAnchor(), c.anchor);
}

INSTANTIATE_TEST_SUITE_P(Topics, HelpTopicTest,
                         ::testing::Values(TopicCase{"expr", "expr.htm"},
                                           TopicCase{"tipos", "tipos.htm"},
                                           TopicCase{"decl.tipos", "decl_tipos.htm"},
                                           TopicCase{"abs", "pred.htm", "abs"},
                                           TopicCase{"ejecucion.99", "inicio.htm"}));

TEST_F(ShellTest, TheAboutBoxShowsTheBuildDate) {
    start();
    AboutWin about(main);
    bool found = false;
    for (wxWindow* w : about.GetChildren())
        if (auto* t = dynamic_cast<wxStaticText*>(w))
            found |= t->GetLabel() == L"Fecha de compilación: " + build_date();
    EXPECT_TRUE(found);
    EXPECT_TRUE(std::regex_match(build_date().ToStdString(),
                                 std::regex("[A-Z][a-z]{2} [1-9][0-9]? [0-9]{4}")));
}

// The first window below `top`, depth first, for which `is` holds.
wxWindow* find_under(wxWindow* top, const std::function<bool(wxWindow*)>& is) {
    for (wxWindow* w : top->GetChildren()) {
        if (is(w)) return w;
        if (wxWindow* inner = find_under(w, is)) return inner;
    }
    return nullptr;
}

// The banner runs across the top of the about box and the credits, whatever width their texts
// give them: the picture, or the band that holds it, reaches the right edge but for the 2
// pixels it keeps on the left.
TEST_F(ShellTest, TheBannerRunsAcrossItsDialog) {
    start();
    AboutWin about(main);
    CreditsWin credits(main);
    for (wxDialog* d : std::initializer_list<wxDialog*>{&about, &credits}) {
        SCOPED_TRACE(d->GetTitle());
        wxWindow* picture = find_under(d, [](wxWindow* w) {
            return dynamic_cast<wxStaticBitmap*>(w) && w->GetSize() == wxSize(394, 40);
        });
        ASSERT_TRUE(picture);
        wxWindow* banner = picture->GetParent() == d ? picture : picture->GetParent();
        EXPECT_EQ(banner->GetPosition(), wxPoint(2, 0));
        EXPECT_EQ(banner->GetRect().GetRight() + 1, d->GetClientSize().x - 2);
    }
}

// The credits' text keeps a margin inside the border drawn around it.
TEST_F(ShellTest, TheCreditsTextStandsClearOfItsBorder) {
    start();
    CreditsWin credits(main);
    auto* text = static_cast<wxTextCtrl*>(
        find_under(&credits, [](wxWindow* w) { return dynamic_cast<wxTextCtrl*>(w) != nullptr; }));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetBorder(), wxBORDER_NONE);
    wxWindow* box = text->GetParent();
    ASSERT_NE(box, &credits);
    EXPECT_NE(box->GetBorder(), wxBORDER_NONE);
    const wxRect inside = text->GetRect();
    const wxSize room = box->GetClientSize();
    EXPECT_GE(inside.x, 6);
    EXPECT_GE(inside.y, 6);
    EXPECT_GE(room.x - inside.GetRight() - 1, 6);
    EXPECT_GE(room.y - inside.GetBottom() - 1, 6);
    EXPECT_EQ(text->GetValue(), credits_text());
}

// Each command opens its dialog modally and returns once it is closed.
TEST_F(ShellTest, AboutAndCreditsOpenAndClose) {
    start();
    for (const int id : {ID_ACERCA_DE, ID_CREDITOS}) {
        wxString shown;
        wxTimer closer;
        closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal()) {
                    shown = d->GetTitle();
                    d->EndModal(wxID_CANCEL);
                }
        });
        closer.Start(20);
        command(main, id);
        EXPECT_EQ(shown, id == ID_ACERCA_DE ? L"Acerca de ZQE" : L"Créditos");
    }
}

int ps_pages(const std::string& bytes) {
    static const std::regex page("\n%%Page: ");
    return static_cast<int>(
        std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), {}));
}

class PrintTest : public ShellTest {
  protected:
    // Prints the active editor to a PostScript file through the print command; its bytes, and the
    // grid and page count of the printout.
    std::string print_to_ps() {
        const std::string ps = dir + "/listado.ps";
        std::remove(ps.c_str());
        main->print_data().SetFilename(ps);
        main->print_data().SetPrintMode(wxPRINT_MODE_FILE);
        main->print_data().SetPaperId(wxPAPER_A4);
        q->after_print = [this](wxPrintout& p) {
            auto& printout = dynamic_cast<ZQPrintout&>(p);
            grid = printout.grid();
            pages = printout.page_count();
        };
        command(active(), ID_IMPRIMIR);
        return read_file(ps);
    }
    PrintGrid grid{0, 0};
    int pages = 0;
};

TEST_F(PrintTest, RowsThatFillTwoPagesPrintTwoPagesExactlyOnce) {
    start();
    type("x");
    EXPECT_EQ(ps_pages(print_to_ps()), 1);
    ASSERT_GT(grid.rows, 0);
    active()->editor()->ClearAll();
    for (int i = 0; i < 2 * grid.rows; ++i) type(i + 1 < 2 * grid.rows ? "linea\n" : "linea");
    const std::string two = print_to_ps();
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(ps_pages(two), 2);
    type("\nuna mas");
    EXPECT_EQ(ps_pages(print_to_ps()), 3);
    EXPECT_EQ(q->print_dialogs, 3);
}

// A 10-point character is about 12 points high: an A4 page with 10 mm margins holds the
// 277 mm in between, some 65 rows.
TEST_F(PrintTest, AnA4PageWithTenPointTextAndTenMillimetreMarginsHoldsSomeSixtyRows) {
    start();
    main->SetTextFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
    wxPageSetupDialogData margins = main->page_setup_data();
    margins.SetMarginTopLeft(wxPoint(10, 10));
    margins.SetMarginBottomRight(wxPoint(10, 10));
    q->page_setup_result = margins;
    q->answers = {wxOK};
    command(main, ID_PAGE_SETUP);
    type("x");
    print_to_ps();
    EXPECT_GE(grid.rows, 55);
    EXPECT_LE(grid.rows, 75);
}

TEST_F(PrintTest, ACancelledPrintDialogKeepsThePrintSettings) {
    start();
    type("x");
    main->print_data().SetFilename("antes.pdf");
    q->answers = {wxCANCEL};
    command(active(), ID_IMPRIMIR);
    EXPECT_EQ(main->print_data().GetFilename(), "antes.pdf");
    q->answers = {wxCANCEL};
    command(main, ID_PAGE_SETUP);
    EXPECT_EQ(main->page_setup_data().GetMarginTopLeft(), wxPoint(20, 15));
}

// "Configurar Impresora..." chooses the printer, the copies and the sides the print dialog
// starts from, and prints nothing: Aceptar keeps the choice, Cancelar leaves the settings.
TEST_F(PrintTest, ThePrinterSetUpChoosesWhatThePrintDialogStartsFrom) {
    start();
    for (const int button : {PrinterSetupWin::ID_CANCELAR, PrinterSetupWin::ID_ACEPTAR}) {
        const bool confirmed = button == PrinterSetupWin::ID_ACEPTAR;
        SCOPED_TRACE(confirmed ? "Aceptar" : "Cancelar");
        wxString title;
        std::vector<wxString> buttons;
        q->dialogs = {[&](wxDialog& d) {
            auto& setup = dynamic_cast<PrinterSetupWin&>(d);
            title = d.GetTitle();
            for (wxWindow* w : d.GetChildren())
                if (auto* b = dynamic_cast<wxButton*>(w)) buttons.push_back(b->GetLabel());
            setup.printer_control()->SetValue(" laser-2 ");
            setup.copies_control()->SetValue(3);
            setup.collate_control()->SetValue(true);
            setup.sides_control()->SetSelection(1);
            wxCommandEvent click(wxEVT_BUTTON, button);
            d.FindWindow(button)->GetEventHandler()->ProcessEvent(click);
            return d.GetReturnCode();
        }};
        command(main, ID_PRINTER_SETUP);
        EXPECT_TRUE(q->dialogs.empty());
        EXPECT_EQ(title, "Configurar impresora");
        EXPECT_EQ(buttons, (std::vector<wxString>{"Aceptar", "Cancelar"}));
        const wxPrintData& data = main->print_data();
        EXPECT_EQ(data.GetPrinterName(), confirmed ? "laser-2" : "");
        EXPECT_EQ(data.GetNoCopies(), confirmed ? 3 : 1);
        EXPECT_EQ(data.GetCollate(), confirmed);
        EXPECT_EQ(data.GetDuplex(), confirmed ? wxDUPLEX_VERTICAL : wxDUPLEX_SIMPLEX);
    }
}

// The pages of a PostScript listing: what each draws and the colours it draws in.
struct PrintedPage {
    std::vector<std::string> texts;  // each drawn string, with PostScript's escapes
    std::set<std::string> colours;   // "r g b", black left out
};

std::vector<PrintedPage> ps_pages_drawn(const std::string& ps) {
    static const std::regex text("\n\\((.*)\\) \\(\\\\n\\) strsplit");
    static const std::regex colour("\n([0-9.]+ [0-9.]+ [0-9.]+) setrgbcolor");
    std::vector<PrintedPage> pages;
    size_t at = ps.find("\n%%Page: ");
    while (at != std::string::npos) {
        const size_t next = ps.find("\n%%Page: ", at + 1);
        const std::string page = ps.substr(at, next == std::string::npos ? next : next - at);
        PrintedPage p;
        for (auto m = std::sregex_iterator(page.begin(), page.end(), text);
             m != std::sregex_iterator(); ++m)
            p.texts.push_back((*m)[1]);
        for (auto m = std::sregex_iterator(page.begin(), page.end(), colour);
             m != std::sregex_iterator(); ++m)
            if ((*m)[1] != "0.000000 0.000000 0.000000") p.colours.insert((*m)[1]);
        pages.push_back(p);
        at = next;
    }
    return pages;
}

bool draws(const PrintedPage& page, const std::regex& what) {
    return std::any_of(page.texts.begin(), page.texts.end(),
                       [&](const std::string& t) { return std::regex_match(t, what); });
}

// A program of three pages whose lines are all alike, without digits, so that a number drawn
// is a line's number.
class ListingTest : public PrintTest {
  protected:
    void type_three_pages() {
        type("x");
        print_to_ps();
        ASSERT_GT(grid.rows, 0);
        rows = grid.rows;
        active()->editor()->ClearAll();
        for (int i = 0; i < 3 * rows - 1; ++i) type("mientras (x < y) { imprimir(\"hola\") }\n");
    }
    int rows = 0;
};

// Keywords and strings keep the editor's colours on every page, also where the editor never
// showed the text; without colour every page is black.
TEST_F(ListingTest, EveryPageIsInTheEditorsColoursOrInBlack) {
    start();
    type_three_pages();
    for (const bool colour : {true, false}) {
        SCOPED_TRACE(colour ? "colour" : "black");
        poner_opcion("IMPRIMIR_COLOR", colour ? "1" : "0");
        const std::vector<PrintedPage> pages = ps_pages_drawn(print_to_ps());
        ASSERT_EQ(pages.size(), 3u);
        for (const PrintedPage& page : pages) {
            if (colour) {
                EXPECT_GE(page.colours.size(), 2u);
                EXPECT_EQ(page.colours, pages[0].colours);
            } else {
                EXPECT_TRUE(page.colours.empty());
            }
        }
    }
}

TEST_F(ListingTest, EveryPageHasAHeaderWithTheFileThePageAndTheDate) {
    start({write_file("listado.zq", "")});
    type_three_pages();
    const std::vector<PrintedPage> pages = ps_pages_drawn(print_to_ps());
    ASSERT_EQ(pages.size(), 3u);
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(draws(pages[p], std::regex(".*/listado\\.zq")));
        EXPECT_TRUE(
            draws(pages[p], std::regex("[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2} +P.+gina " +
                                       std::to_string(p + 1) + " de 3")));
    }
}

// Each line's number, when the editor shows numbers: the second page starts with the line
// after the first page's last.
TEST_F(ListingTest, LinesAreNumberedWhenTheEditorShowsNumbers) {
    start();
    type_three_pages();
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "numbers" : "no numbers");
        if (active()->editor()->line_numbers_shown() != shown) command(active(), ID_LINE_NUMBER);
        ASSERT_EQ(active()->editor()->line_numbers_shown(), shown);
        const std::vector<PrintedPage> pages = ps_pages_drawn(print_to_ps());
        ASSERT_EQ(pages.size(), 3u);
        EXPECT_EQ(draws(pages[0], std::regex("1")), shown);
        EXPECT_EQ(draws(pages[1], std::regex(std::to_string(grid.rows + 1))), shown);
    }
}

}  // namespace
