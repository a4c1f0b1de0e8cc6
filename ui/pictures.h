// The program's pictures drawn as SVG (ui/res/svg), for tool bars and buttons: the toolkit
// renders them at the screen's scale, so they stay crisp on any screen.
#pragma once

#include <string>
#include <wx/bmpbndl.h>
#include <wx/iconbndl.h>

// The picture `name` (the file name without ".svg") at `size` pixels before scaling; an
// invalid bundle when there is no such picture.
wxBitmapBundle dibujo(const std::string& name, int size);
wxBitmapBundle dibujo(const std::string& name, const wxSize& size);
// The same picture for a disabled tool: every colour turned into a light grey, so the shape
// still reads but is plainly off.
wxBitmapBundle dibujo_apagado(const std::string& name, int size);
// The program's icon at the sizes desktops ask for.
wxIconBundle iconos_del_programa();
// An SVG text with each "#rgb" or "#rrggbb" colour replaced by a light grey of its lightness.
std::string en_gris(const std::string& svg);
