// The toolkit's own texts are Spanish: the language chosen for it and its loaded catalogue.
#include <clocale>
#include <cstdlib>
#include <string>
#include <libintl.h>
#include <wx/checkbox.h>
#include <wx/fdrepdlg.h>

#include "app/locale_setup.h"
#include "shell_fixture.h"
#include "ui/ids.h"

namespace {

TEST(Idioma, ASpanishDesktopKeepsItsVariantAnyOtherGetsSpanish) {
    struct Case {
        int system, chosen;
    };
    for (const Case& c : {Case{wxLANGUAGE_SPANISH_ARGENTINA, wxLANGUAGE_SPANISH_ARGENTINA},
                          Case{wxLANGUAGE_SPANISH_PARAGUAY, wxLANGUAGE_SPANISH_PARAGUAY},
                          Case{wxLANGUAGE_SPANISH_MEXICAN, wxLANGUAGE_SPANISH_MEXICAN},
                          Case{wxLANGUAGE_SPANISH, wxLANGUAGE_SPANISH},
                          Case{wxLANGUAGE_ENGLISH_US, wxLANGUAGE_SPANISH},
                          Case{wxLANGUAGE_UNKNOWN, wxLANGUAGE_SPANISH},
                          Case{wxLANGUAGE_DEFAULT, wxLANGUAGE_SPANISH}})
        EXPECT_EQ(idioma_de_la_interfaz(c.system), c.chosen) << c.system;
}

// ctest also runs this under LANG=C.UTF-8 and LANGUAGE=en_US:en with no Spanish locale
// generated: the file chooser's and the print dialog's words come from GTK's own catalogue,
// which follows the C library's locale and LANGUAGE.
TEST(Idioma, GtkSpeaksSpanishWhateverTheDesktopsLanguage) {
    wxLocale locale;
    ASSERT_TRUE(preparar_idioma(locale, ZQE_BUILD_DIR));
    EXPECT_STREQ(std::setlocale(LC_MESSAGES, nullptr), "es_ES.UTF-8");
    struct Case {
        const char *english, *spanish;
    };
    for (const Case& c :
         {Case{"_Cancel", "_Cancelar"}, Case{"_Open", "_Abrir"}, Case{"_Print", "_Imprimir"}})
        EXPECT_STREQ(dgettext("gtk30", c.english), c.spanish);
    EXPECT_EQ(wxGetTranslation("Whole word"), "Palabra completa");
    // Numbers keep the C conventions, and programs the IDE starts the system's locales.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_EQ(std::getenv("LOCPATH"), nullptr);
}

// Without a Spanish locale anywhere the user's own stays, so texts with accents still convert.
TEST(Idioma, WithoutASpanishLocaleTheUsersOwnStays) {
    const char* before = std::getenv("LC_ALL");
    const std::string saved = before ? before : "";
    setenv("LC_ALL", "C.UTF-8", 1);
    {
        wxLocale locale;
        preparar_idioma(locale, "/no-existe");
        EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
        EXPECT_EQ(wxString(std::string("a\xC3\xB1o")), wxString::FromUTF8("a\xC3\xB1o"));
    }
    before ? setenv("LC_ALL", saved.c_str(), 1) : unsetenv("LC_ALL");
}

TEST_F(ShellTest, TheFindDialogSpeaksSpanish) {
    start();
    command(main, ID_BUSCAR);
    wxFindReplaceDialog* dialog = active()->find_replace_dialog();
    ASSERT_TRUE(dialog);
    std::vector<wxString> labels;
    for (wxWindow* w : dialog->GetChildren())
        if (auto* b = dynamic_cast<wxCheckBox*>(w)) labels.push_back(b->GetLabel());
    ASSERT_EQ(labels.size(), 2u);
    // The words come from the toolkit's Spanish catalogue, whatever it calls them.
    EXPECT_EQ(labels[0], wxGetTranslation("Whole word"));
    EXPECT_NE(labels[0], "Whole word");
    EXPECT_NE(labels[1], "Match case");
}

}  // namespace
