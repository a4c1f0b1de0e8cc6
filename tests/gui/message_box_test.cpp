// The toolkit's message boxes carry the desktop's icon of their kind.
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/statbmp.h>

#include "shell_fixture.h"
#include "ui/questions.h"

namespace {

// One expected result: the icon kind that icono_del_mensaje should pick for this caption and
// button set.
struct Box {
    const char* caption;
    long buttons;
    long icon;
};
// Error takes the error icon, Confirmar and Mensaje with Yes/No take the question icon, Mensaje
// with OK alone takes the information icon, and each caption in the last three rows expects the
// warning icon.
const Box BOXES[] = {
    {"Error", wxOK, wxICON_ERROR},
    {"Confirmar", wxYES_NO, wxICON_QUESTION},
    {"Mensaje", wxYES_NO | wxCANCEL, wxICON_QUESTION},
    {"Mensaje", wxOK, wxICON_INFORMATION},
    {"Atención", wxOK, wxICON_WARNING},
    {"Atención!", wxOK, wxICON_WARNING},
    {"Atenci¢n", wxOK, wxICON_WARNING},
};

TEST(MessageBox, TheIconFollowsTheCaptionAndTheButtons) {
    for (const Box& b : BOXES)
        EXPECT_EQ(icono_del_mensaje(wxString::FromUTF8(b.caption), b.buttons), b.icon)
            << b.caption << " " << b.buttons;
}

// The real box, shown modally: it holds a picture, and its buttons answer as asked.
TEST_F(ShellTest, AMessageBoxShowsAnIconAndAnswers) {
    start();
    // The toolkit questioner makes ask show a real modal box; the scripted one handed back is put
    // back at the end, so later questions, including those in TearDown, reach the object q points
    // to.
    auto scripted = set_questioner(toolkit_questioner());
    struct Case {
        const char* caption;
        long buttons;
        int button, answer;
    };
    for (const Case& c :
         {Case{"Error", wxOK, wxID_OK, wxOK}, Case{"Confirmar", wxYES_NO, wxID_NO, wxNO},
          Case{"Mensaje", wxYES_NO | wxCANCEL, wxID_CANCEL, wxCANCEL}}) {
        bool had_icon = false;
        // The queued call runs inside the modal box's own event loop, so it finds the box already
        // shown by scanning the top-level windows rather than needing a handle to it.
        wxTheApp->CallAfter([&] {
            for (wxWindow* top : wxTopLevelWindows)
                if (auto* d = dynamic_cast<wxDialog*>(top); d && d->IsModal()) {
                    for (wxWindow* w : d->GetChildren())
                        if (auto* icon = dynamic_cast<wxStaticBitmap*>(w))
                            had_icon = icon->GetBitmap().IsOk();
                    // Ending with a button id; ask turns wxID_OK, wxID_NO and wxID_CANCEL into
                    // wxOK, wxNO and wxCANCEL.
                    d->EndModal(c.button);
                }
        });
        EXPECT_EQ(ask(main, wxString::FromUTF8(c.caption), "texto", c.buttons), c.answer)
            << c.caption;
        EXPECT_TRUE(had_icon) << c.caption;
    }
    set_questioner(std::move(scripted));
}

}  // namespace
