#include "app/locale_setup.h"

#include <clocale>
#include <cstdlib>
#include <string>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/version.h>

#include "app/program_files.h"

namespace {

// A system with no Spanish locale generated (an English desktop, a lab PC with C.UTF-8 only)
// would leave the C library in English, and GTK's own dialogs with it. The build and the
// package compile a Spanish locale into this folder, which the C library reads while LOCPATH
// names it.
wxString carpeta_de_locales(const wxString& prog_dir) {
    return archivo_del_programa(prog_dir, "../lib/zqe/locale", "locale");
}

// Points the C library at `folder` for as long as it lives, then gives the programs the IDE
// starts the system's locales back.
class LocPath {
  public:
    explicit LocPath(const wxString& folder) {
        if (const char* value = std::getenv("LOCPATH")) previous = value, had = true;
        setenv("LOCPATH", folder.utf8_str(), 1);
    }
    ~LocPath() { had ? setenv("LOCPATH", previous.c_str(), 1) : unsetenv("LOCPATH"); }
    LocPath(const LocPath&) = delete;
    LocPath& operator=(const LocPath&) = delete;

  private:
    std::string previous;
    bool had = false;
};

void iniciar(wxLocale& locale, int idioma) {
    // A language the system has not installed still gets its catalogues; the C library
    // then keeps its own locale, which is no reason for a message box at start-up.
    wxLogNull quiet;
    locale.Init(idioma, wxLOCALE_LOAD_DEFAULT);
}

}  // namespace

int idioma_de_la_interfaz(int system_language) {
    const wxLanguageInfo* info = wxLocale::GetLanguageInfo(system_language);
    return info && info->CanonicalName.StartsWith("es") ? system_language : wxLANGUAGE_SPANISH;
}

bool preparar_idioma(wxLocale& locale, const wxString& prog_dir) {
    wxLocale::AddCatalogLookupPathPrefix(prog_dir);
    // The toolkit keeps GTK from taking the user's locale, and a Spanish one that cannot be
    // set leaves the C library where it was: "C", where texts with accents (file names
    // among them) do not convert. The user's locale is the floor.
    std::setlocale(LC_ALL, "");
    int idioma = idioma_de_la_interfaz(wxLocale::GetSystemLanguage());
    const wxString own = carpeta_de_locales(prog_dir);
    // LOCPATH hides the system's locales, C.UTF-8 among them: it is set only when the folder
    // holds the locale the toolkit will ask for.
    if (wxLocale::IsAvailable(idioma) || !wxFileName::DirExists(own + "/es_ES.UTF-8")) {
        iniciar(locale, idioma);
    } else {
        const LocPath path(own);
        idioma = wxLANGUAGE_SPANISH;
        iniciar(locale, idioma);
    }
    // The user's LANGUAGE list (an English desktop's "en_US:en") would put its languages before
    // the locale's in every GTK dialog.
    setenv("LANGUAGE", wxLocale::GetLanguageCanonicalName(idioma).utf8_str(), 1);
    std::setlocale(LC_NUMERIC, "C");
    // The system's catalogue carries the toolkit's version in its name; one beside the program
    // may not.
    const wxString versioned = wxString::Format("wxstd-%d.%d", wxMAJOR_VERSION, wxMINOR_VERSION);
    wxLogNull quiet;
    return locale.IsLoaded(versioned) || locale.AddCatalog("wxstd");
}
