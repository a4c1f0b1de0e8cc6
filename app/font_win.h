// A font page of the preferences: face among the system's fixed-width faces, style, size and
// a live sample.
#pragma once

#include <wx/font.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

class FontPreviewer;

class FontWin : public wxPanel {
  public:
    explicit FontWin(wxWindow* parent);

    void InitFont(const wxFont& font);
    void SetFaceName(const wxString& face);
    void SetStyleWeight(wxFontStyle style, int weight);
    void SetPointSize(int size);
    bool EsNegrita() const;
    bool EsCursiva() const;
    wxString GetFacename() const { return face_text->GetValue(); }
    wxFont GetSelectedFont() const;

    wxListBox* face_list() const { return faces; }
    wxListBox* style_list() const { return styles; }
    wxSpinCtrl* size_control() const { return size; }
    const FontPreviewer* sample() const { return example; }

  private:
    void on_font_click(wxCommandEvent&);
    void on_style_click(wxCommandEvent&);
    void on_size_click(wxSpinEvent&) { update_example(); }
    void update_example();

    // The font InitFont was given, and the face, style and size the page showed for it.
    wxFont given;
    struct {
        wxString face, style;
        int size = 0;
    } shown;
    wxTextCtrl* face_text;
    wxTextCtrl* style_text;
    wxListBox* faces;
    wxListBox* styles;
    wxSpinCtrl* size;
    FontPreviewer* example;
};
