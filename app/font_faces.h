// The fixed-width faces offered for the editors and the execution window, and which of them
// stands for a face name that the system has under another name (the default "courier").
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// The fixed-width faces the toolkit enumerates, in its order, without "console".
wxArrayString fixed_width_faces();

// Of faces, the one the system draws a font named face with: the name itself, in any case, or
// the face the system's font configuration substitutes for it; empty when it is none of them.
wxString face_drawn_for(const wxString& face, const wxArrayString& faces);
