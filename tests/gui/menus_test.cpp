// The menus of the main window and of an editor window, submenus and the bar itself: each
// item has a mnemonic letter of its own in its menu, so that Alt and a letter always reach
// one item.
#include <map>
#include <vector>
#include <wx/menu.h>

#include "shell_fixture.h"

namespace {

// The letter after the label's single "&", lower case; empty when there is none.
wxString mnemonic(const wxString& label) {
    for (size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != '&') continue;
        if (label[i + 1] != '&') return wxString(label[i + 1]).Lower();
        ++i;
    }
    return {};
}

void expect_letters_of_their_own(const wxString& menu, const std::vector<wxString>& labels) {
    std::map<wxString, wxString> taken;
    for (const wxString& item : labels) {
        const wxString letter = mnemonic(item);
        const wxString label = item.BeforeFirst('\t');
        EXPECT_FALSE(letter.empty()) << menu << ": " << label << " has no mnemonic";
        if (letter.empty()) continue;
        const auto [first, fresh] = taken.emplace(letter, label);
        EXPECT_TRUE(fresh) << menu << ": " << label << " and " << first->second << " share &"
                           << letter;
    }
}

void expect_menu_letters(const wxString& name, wxMenu* menu) {
    std::vector<wxString> labels;
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator()) continue;
        labels.push_back(item->GetItemLabel());
        if (item->GetSubMenu())
            expect_menu_letters(name + " > " + item->GetItemLabelText(), item->GetSubMenu());
    }
    expect_letters_of_their_own(name, labels);
}

TEST_F(ShellTest, EveryMenuGivesEachItemALetterOfItsOwn) {
    // A file opened puts a recent-file entry into the file menus.
    start({write_file("uno.zq", "")});
    for (wxMenuBar* bar : {main->main_menu_bar(), active()->menus()}) {
        std::vector<wxString> titles;
        for (size_t m = 0; m < bar->GetMenuCount(); ++m) {
            titles.push_back(bar->GetMenuLabel(m));
            expect_menu_letters(bar->GetMenuLabelText(m), bar->GetMenu(m));
        }
        expect_letters_of_their_own(L"la barra de menús", titles);
    }
}

}  // namespace
