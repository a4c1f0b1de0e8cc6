// The main window's side of checking programs against exercises: the "Comprobación" page,
// beside the watch and desk-check pages of the watch panel.
#include <wx/notebook.h>

#include "app/child_frame.h"
#include "app/parent_frame.h"
#include "debugger/check_view.h"
#include "debugger/watch_list.h"
#include "ui/ids.h"

CheckView& ParentFrame::check_page() {
    WatchList& w = panel();
    if (!check_view) {
        check_view = new CheckView(w.pages(), wxID_ANY);
        w.pages()->AddPage(check_view, L"Comprobación");
    }
    if (!w.IsShown()) {
        wxCommandEvent show(wxEVT_MENU, ID_VER_WLIST);
        ver_wlist(show);
    }
    w.pages()->SetSelection(static_cast<size_t>(w.pages()->FindPage(check_view)));
    ajustar_editores();
    return *check_view;
}
