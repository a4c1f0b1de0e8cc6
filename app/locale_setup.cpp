#include "app/locale_setup.h"

#include <clocale>
#include <wx/log.h>
#include <wx/version.h>

int idioma_de_la_interfaz(int system_language) {
    const wxLanguageInfo* info = wxLocale::GetLanguageInfo(system_language);
    return info && info->CanonicalName.StartsWith("es") ? system_language : wxLANGUAGE_SPANISH;
}

bool preparar_idioma(wxLocale& locale, const wxString& prog_dir) {
    wxLocale::AddCatalogLookupPathPrefix(prog_dir);
    {
        // A language the system has not installed still gets its catalogues; the C library
        // then keeps its own locale, which is no reason for a message box at start-up.
        wxLogNull quiet;
        locale.Init(idioma_de_la_interfaz(wxLocale::GetSystemLanguage()), wxLOCALE_LOAD_DEFAULT);
    }
    std::setlocale(LC_NUMERIC, "C");
    // The system's catalogue carries the toolkit's version in its name; one beside the program
    // may not.
    const wxString versioned = wxString::Format("wxstd-%d.%d", wxMAJOR_VERSION, wxMINOR_VERSION);
    wxLogNull quiet;
    return locale.IsLoaded(versioned) || locale.AddCatalog("wxstd");
}
