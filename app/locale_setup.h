// The language of the toolkit's own texts: always Spanish, in the user's variant when the
// desktop is Spanish.
#pragma once

#include <wx/intl.h>

// The user's language when it is a Spanish one, else Spanish.
int idioma_de_la_interfaz(int system_language);
// Sets the locale (numbers stay in the "C" conventions), Spanish also where the system has no
// Spanish locale (the one the build or the package compiled), and loads the toolkit's Spanish
// catalogue, as the system installs it or beside the program; false when there is none.
bool preparar_idioma(wxLocale& locale, const wxString& prog_dir);
