/*
 * Builds a panel holding the banner picture, with its background set to the colour of the
 * picture's edge.
 */
#include "app/banner.h"

#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "ui/pictures.h"

wxWindow* banner_band(wxWindow* parent) {
    const wxBitmapBundle picture = dibujo("banner", wxSize(394, 40));
    const wxImage image = picture.GetBitmap(picture.GetDefaultSize()).ConvertToImage();
    // The rightmost pixel at mid-height sets the panel colour, so the band looks unbroken when the
    // sizer stretches it.
    const int x = image.GetWidth() - 1, y = image.GetHeight() / 2;
    auto* band = new wxPanel(parent);
    band->SetBackgroundColour(
        wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(band, wxID_ANY, picture));
    band->SetSizer(row);
    return band;
}
