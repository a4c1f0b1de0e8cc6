/*
 * Draws a sample string in the window's current font, framed and vertically centred, so a font
 * page can refresh it after each change of font.
 */
#include "app/font_previewer.h"

#include <wx/dcclient.h>
#include <wx/intl.h>

FontPreviewer::FontPreviewer(wxWindow* parent, const wxSize& size)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, size) {
    SetMinSize(size);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &FontPreviewer::OnPaint, this);
}

void FontPreviewer::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, size.GetWidth(), size.GetHeight());
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    const int h = dc.GetTextExtent("X").GetHeight();
    // The clip keeps the text two pixels inside the one-pixel frame, so a wide face never paints
    // over the border.
    dc.SetClippingRegion(2, 2, size.GetWidth() - 4, size.GetHeight() - 4);
    dc.DrawText(wxGetTranslation("ABCDEFGabcdefg12345"), 10, (size.GetHeight() - h) / 2);
}
