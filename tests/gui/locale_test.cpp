// The toolkit's own texts are Spanish: the language chosen for it and its loaded catalogue.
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
