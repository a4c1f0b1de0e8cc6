#include "app/editor_tabs.h"

// The calls of GTK 3 and GLib this needs; the toolkit links both, their headers are not needed.
extern "C" {
struct _GtkNotebook;
GtkWidget* gtk_notebook_get_tab_label(_GtkNotebook* notebook, GtkWidget* child);
void gtk_widget_set_tooltip_text(GtkWidget* widget, const char* text);
char* gtk_widget_get_tooltip_text(GtkWidget* widget);
void g_free(void* memory);
}

namespace {

// The label widget of the tab; the toolkit makes a new one whenever the title changes.
GtkWidget* tab_label(wxMDIChildFrame& editor) {
    wxWindow* tabs = editor.GetParent();
    return gtk_notebook_get_tab_label(reinterpret_cast<_GtkNotebook*>(tabs->GetHandle()),
                                      editor.GetHandle());
}

}  // namespace

void set_tab(wxMDIChildFrame& editor, const wxString& label, const wxString& tooltip) {
    editor.SetTitle(label);
    if (GtkWidget* widget = tab_label(editor))
        gtk_widget_set_tooltip_text(widget, tooltip.empty() ? nullptr : tooltip.utf8_str().data());
}

wxString tab_tooltip(wxMDIChildFrame& editor) {
    GtkWidget* widget = tab_label(editor);
    char* text = widget ? gtk_widget_get_tooltip_text(widget) : nullptr;
    const wxString out = text ? wxString::FromUTF8(text) : wxString();
    g_free(text);
    return out;
}
