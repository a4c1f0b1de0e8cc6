/*
 * Builds a font chooser page from two read-only fields above two single-choice lists (faces and
 * four style names), a size spinner and a preview. Clicking a list copies its selection into the
 * field above it, and GetSelectedFont reads the fields, not the lists. Every change redraws the
 * preview through update_example. InitFont records the given font and what was shown for it, so
 * GetSelectedFont later alters only the parts the user changed.
 */
#include "app/font_win.h"

#include <wx/gdicmn.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "app/font_faces.h"
#include "app/font_previewer.h"

namespace {

// These strings are both the style list's entries and the values EsNegrita and EsCursiva compare
// the style field against, so the two uses must stay identical.
const wxString NORMAL = "Normal", NEGRITA = "Negrita", CURSIVA = "Cursiva",
               NEGRITA_CURSIVA = "Negrita Cursiva";
// A font without a size is shown at the size the toolkit would give it.
constexpr int SIZE_WHEN_NONE = 9;

}  // namespace

FontWin::FontWin(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
    const wxSize field(150, -1), list(150, 140);
    // Created in reading order, which is also the order Tab follows.
    auto* face_label = new wxStaticText(this, wxID_ANY, "Fuente");
    auto* style_label = new wxStaticText(this, wxID_ANY, "Estilo");
    face_text =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, field, wxTE_READONLY);
    style_text =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, field, wxTE_READONLY);
    faces = new wxListBox(this, 10, wxDefaultPosition, list, fixed_width_faces(), wxLB_SINGLE);
    const wxString style_names[] = {NORMAL, NEGRITA, CURSIVA, NEGRITA_CURSIVA};
    styles = new wxListBox(this, 20, wxDefaultPosition, list, 4, style_names, wxLB_SINGLE);
    auto* size_label = new wxStaticText(this, wxID_ANY, L"Tamaño");
    // The spinner's range is 0 to 100 and it starts at 10; a 0 is replaced by SIZE_WHEN_NONE
    // whenever a font is built.
    size = new wxSpinCtrl(this, 30, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxSP_ARROW_KEYS, 0, 100, 10);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Ejemplo");
    example = new FontPreviewer(box->GetStaticBox(), wxSize(150, 50));
    box->Add(example, 1, wxEXPAND | wxALL, 5);

    auto* grid = new wxFlexGridSizer(2, 5, 20);
    grid->AddGrowableCol(0);
    grid->AddGrowableCol(1);
    grid->AddGrowableRow(2);
    grid->Add(face_label);
    grid->Add(style_label);
    grid->Add(face_text, 0, wxEXPAND);
    grid->Add(style_text, 0, wxEXPAND);
    grid->Add(faces, 1, wxEXPAND);
    grid->Add(styles, 1, wxEXPAND);
    auto* size_column = new wxBoxSizer(wxVERTICAL);
    size_column->Add(size_label, 0, wxBOTTOM, 5);
    size_column->Add(size);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(size_column, 0, wxRIGHT, 20);
    bottom->Add(box, 1, wxEXPAND);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(grid, 1, wxEXPAND | wxALL, 10);
    page->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(page);
    wxSize page_size = GetBestSize();
    page_size.IncTo(wxSize(340, 340));
    SetMinSize(page_size);

    faces->Bind(wxEVT_LISTBOX, &FontWin::on_font_click, this);
    styles->Bind(wxEVT_LISTBOX, &FontWin::on_style_click, this);
    size->Bind(wxEVT_SPINCTRL, &FontWin::on_size_click, this);
}

void FontWin::InitFont(const wxFont& font) {
    SetFaceName(font.GetFaceName());
    SetStyleWeight(font.GetStyle(), font.GetNumericWeight());
    SetPointSize(font.GetPointSize() > 0 ? font.GetPointSize() : SIZE_WHEN_NONE);
    // SetSelection does not emit list events, so the handlers are called directly with a dummy
    // event to copy the new selections into the fields.
    wxCommandEvent none;
    on_font_click(none);
    on_style_click(none);
    // Set only now, once the fields hold their final values, so shown matches exactly what the
    // page displays for this font.
    given = font;
    shown = {GetFacename(), style_text->GetValue(), size->GetValue()};
    update_example();
}

void FontWin::SetFaceName(const wxString& face) {
    if (faces->IsEmpty()) return;
    const wxString drawn = face_drawn_for(face, faces->GetStrings());
    // When no listed face matches, the first entry is chosen; for example, an unknown face name
    // selects entry 0.
    faces->SetSelection(drawn.empty() ? 0 : faces->FindString(drawn, true));
    faces->EnsureVisible(faces->GetSelection());
}

void FontWin::SetStyleWeight(wxFontStyle style, int weight) {
    const bool italic = style == wxFONTSTYLE_ITALIC || style == wxFONTSTYLE_SLANT;
    // Any weight from bold upward counts, so a weight of 800 also selects a bold entry; slanted
    // counts as italic.
    const bool bold = weight >= wxFONTWEIGHT_BOLD;
    styles->SetStringSelection(bold && italic ? NEGRITA_CURSIVA
                               : italic       ? CURSIVA
                               : bold         ? NEGRITA
                                              : NORMAL);
}

void FontWin::SetPointSize(int s) {
    size->SetValue(s);
}

bool FontWin::EsNegrita() const {
    const wxString s = style_text->GetValue();
    return s == NEGRITA || s == NEGRITA_CURSIVA;
}

bool FontWin::EsCursiva() const {
    const wxString s = style_text->GetValue();
    return s == CURSIVA || s == NEGRITA_CURSIVA;
}

wxFont FontWin::GetSelectedFont() const {
    // A size of 0 would be no font at all; the toolkit's own default stands in for it.
    const int points = size->GetValue() > 0 ? size->GetValue() : SIZE_WHEN_NONE;
    const wxFontStyle style = EsCursiva() ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL;
    const wxFontWeight weight = EsNegrita() ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL;
    // Before InitFont has given a font, the font is built from the fields alone, through the
    // toolkit's shared font list.
    if (!given.IsOk())
        return *wxTheFontList->FindOrCreateFont(points, wxFONTFAMILY_DEFAULT, style, weight, false,
                                                GetFacename());
    // The page shows the face the system draws the given one with; a face, style or size the
    // user left alone stays exactly as it was given.
    wxFont font = given;
    // For example, a given "courier" shown as another listed face keeps its own face name unless
    // the user picks a different face.
    if (GetFacename() != shown.face) font.SetFaceName(GetFacename());
    if (style_text->GetValue() != shown.style) {
        font.SetStyle(style);
        font.SetWeight(weight);
    }
    // The spinner is compared with shown.size, not with the given size: a given size of 0 was
    // shown as 9, so leaving the spinner at 9 keeps the font's own size.
    if (size->GetValue() != shown.size) font.SetPointSize(points);
    return font;
}

void FontWin::on_font_click(wxCommandEvent&) {
    face_text->ChangeValue(faces->GetStringSelection());
    update_example();
}

void FontWin::on_style_click(wxCommandEvent&) {
    style_text->ChangeValue(styles->GetStringSelection());
    update_example();
}

void FontWin::update_example() {
    example->SetFont(GetSelectedFont());
    example->Refresh();
}
