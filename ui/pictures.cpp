/*
 * Turns named pictures into bitmap bundles from SVG texts kept in a table: a name is looked up,
 * and the toolkit renders the text at the size asked for. The disabled look is made by rewriting
 * every hex colour in the SVG text to a grey before rendering. An unknown name gives an empty
 * bundle from each drawing function. The program icon is built from one bundle rendered at six
 * sizes.
 */
#include "ui/pictures.h"

#include <cctype>
#include <cstdio>
#include <string_view>

#include "ui/svg_pictures.h"

namespace {

const char* svg_of(const std::string& name) {
    for (const SvgPicture& p : SVG_PICTURES)
        if (name == p.name) return p.svg;
    return nullptr;
}

int hex(char c) {
    // Digit or letter of a hex digit, in either case. Callers pass only characters already checked
    // by isxdigit.
    return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
}

// The length of the colour starting after a '#': 6, 3, or 0 when it is none.
size_t colour_length(std::string_view s, size_t at) {
    size_t n = 0;
    while (at + n < s.size() && n < 7 && std::isxdigit(static_cast<unsigned char>(s[at + n]))) ++n;
    return n == 6 || n == 3 ? n : 0;
}

}  // namespace

std::string en_gris(const std::string& svg) {
    std::string out;
    out.reserve(svg.size());
    for (size_t i = 0; i < svg.size(); ++i) {
        const size_t n = svg[i] == '#' ? colour_length(svg, i + 1) : 0;
        if (!n) {
            out += svg[i];
            continue;
        }
        int rgb[3];
        for (int c = 0; c < 3; ++c)
            rgb[c] = n == 6 ? hex(svg[i + 1 + 2 * c]) * 16 + hex(svg[i + 2 + 2 * c])
                            : hex(svg[i + 1 + c]) * 17;
        // Perceived lightness from 0 to 255, weighted most to green.
        const int lightness = (299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2]) / 1000;
        // Black becomes a mid grey, white stays near white: light enough to read as "off"
        // beside the coloured tools, dark enough to keep the outline.
        const int grey = 150 + lightness * 75 / 255;
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", grey, grey, grey);
        out += text;
        // Skips the colour's digits; the loop's ++i then moves past the last one.
        i += n;
    }
    return out;
}

wxBitmapBundle dibujo(const std::string& name, const wxSize& size) {
    const char* svg = svg_of(name);
    return svg ? wxBitmapBundle::FromSVG(svg, size) : wxBitmapBundle();
}

wxBitmapBundle dibujo(const std::string& name, int size) {
    return dibujo(name, wxSize(size, size));
}

wxIconBundle iconos_del_programa() {
    // Rendered from the SVG at each size, not scaled from the 16-pixel base.
    const wxBitmapBundle picture = dibujo("zqe", 16);
    wxIconBundle icons;
    for (const int size : {16, 24, 32, 48, 64, 128}) {
        wxIcon icon;
        icon.CopyFromBitmap(picture.GetBitmap(wxSize(size, size)));
        icons.AddIcon(icon);
    }
    return icons;
}

wxBitmapBundle dibujo_apagado(const std::string& name, int size) {
    const char* svg = svg_of(name);
    return svg ? wxBitmapBundle::FromSVG(en_gris(svg).c_str(), wxSize(size, size))
               : wxBitmapBundle();
}
