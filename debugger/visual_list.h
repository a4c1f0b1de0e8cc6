// The watch panel's visible list: one line "expression: result" per expression, several
// selectable at once; a result that changed since the previous pause is drawn bold in its
// own colour. Its popup menu's commands go to the main window.
#pragma once

#include <vector>
#include <wx/vlbox.h>

class VisualList : public wxVListBox {
  public:
    VisualList(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

    void Clear();
    void Append(const wxString& line, bool changed);
    void Insert(const wxString& line, unsigned row);
    void Delete(unsigned row);
    void SetString(unsigned row, const wxString& line);
    wxString GetString(unsigned row) const { return lines[row].text; }
    bool is_changed(unsigned row) const { return lines[row].changed; }
    unsigned GetCount() const { return static_cast<unsigned>(lines.size()); }
    // The first selected row, or -1.
    int first_selected() const;

  private:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;
    void OnRClick(wxMouseEvent& event);
    void SendEvent(wxCommandEvent& event);
    void refresh_count();

    struct Line {
        wxString text;
        bool changed = false;
    };
    std::vector<Line> lines;
};
