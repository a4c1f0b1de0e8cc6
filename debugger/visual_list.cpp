/*
 * A virtual list box that draws its own lines from the lines vector. Every change to the vector
 * resets the item count and redraws, because wxVListBox only knows how many rows there are.
 * Changed lines are drawn bold, and the commands of the right-click menu are passed on to the
 * top-level window.
 */
#include "debugger/visual_list.h"

#include <wx/dc.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include "debugger/changed_colour.h"
#include "ui/ids.h"

VisualList::VisualList(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxVListBox(parent, id, pos, size, wxLB_MULTIPLE | wxBORDER_SUNKEN) {
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
    Bind(wxEVT_RIGHT_DOWN, &VisualList::OnRClick, this);
    // The popup menu sends its commands to this window, which forwards each one.
    for (const int id_ :
         {ID_WLIST_INSERT, ID_WLIST_EDIT, ID_WLIST_DELETE, ID_WLIST_DELETEALL, ID_VER_WLIST})
        Bind(wxEVT_MENU, &VisualList::SendEvent, this, id_);
}

void VisualList::refresh_count() {
    SetItemCount(lines.size());
    Refresh();
}

void VisualList::Clear() {
    lines.clear();
    DeselectAll();
    refresh_count();
}

void VisualList::Append(const wxString& line, bool changed) {
    lines.push_back({line, changed});
    refresh_count();
}

void VisualList::Insert(const wxString& line, unsigned row) {
    // The selection follows its rows down.
    std::vector<bool> selected(lines.size());
    // The list box keeps its selection by position, so each row's state is saved and set back one
    // row further down. With row 1 of three selected, inserting at 1 leaves row 2 selected and the
    // new row not.
    for (size_t i = 0; i < lines.size(); ++i) selected[i] = IsSelected(i);
    lines.insert(lines.begin() + row, Line{line, false});
    selected.insert(selected.begin() + row, false);
    refresh_count();
    for (size_t i = 0; i < selected.size(); ++i) Select(i, selected[i]);
}

void VisualList::Delete(unsigned row) {
    std::vector<bool> selected(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) selected[i] = IsSelected(i);
    lines.erase(lines.begin() + row);
    selected.erase(selected.begin() + row);
    // Deselecting first clears the last old position, which the restore loop no longer reaches.
    DeselectAll();
    refresh_count();
    for (size_t i = 0; i < selected.size(); ++i) Select(i, selected[i]);
}

void VisualList::SetString(unsigned row, const wxString& line) {
    lines[row].text = line;
    RefreshRow(row);
}

int VisualList::first_selected() const {
    unsigned long cookie = 0;
    const int first = GetFirstSelected(cookie);
    return first == wxNOT_FOUND ? -1 : first;
}

void VisualList::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
    const Line& l = lines[n];
    wxFont font = GetFont();
    if (l.changed) font.MakeBold();
    dc.SetFont(font);
    // A selected line takes the highlight text colour, so only its boldness shows that it changed.
    if (IsSelected(n))
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    else
        dc.SetTextForeground(l.changed ? CHANGED_COLOUR : GetForegroundColour());
    dc.DrawText(l.text, rect.x + 2, rect.y + 1);
}

wxCoord VisualList::OnMeasureItem(size_t) const {
    // Every line is one character high plus two pixels, with the text drawn one pixel down.
    return GetCharHeight() + 2;
}

void VisualList::OnRClick(wxMouseEvent& event) {
    wxMenu menu;
    menu.Append(ID_WLIST_INSERT, L"Insertar");
    menu.Append(ID_WLIST_EDIT, L"Editar");
    menu.Append(ID_WLIST_DELETE, L"Borrar");
    menu.Append(ID_WLIST_DELETEALL, L"Borrar todo");
    menu.AppendSeparator();
    menu.Append(ID_VER_WLIST, L"Ocultar visor");
    PopupMenu(&menu, event.GetPosition());
}

// The main window runs the command as if it came from its menu.
void VisualList::SendEvent(wxCommandEvent& event) {
    if (wxWindow* top = wxGetTopLevelParent(this)) top->GetEventHandler()->ProcessEvent(event);
}
