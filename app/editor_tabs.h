// The tabs of the editor windows: each shows its file's name, with the full path as the tab's
// tool tip. The toolkit sets a tab's text only; GTK, which it runs on, shows the tool tip.
#pragma once

#include <wx/mdi.h>

void set_tab(wxMDIChildFrame& editor, const wxString& label, const wxString& tooltip);
// The tool tip of the editor's tab, as GTK holds it.
wxString tab_tooltip(wxMDIChildFrame& editor);
