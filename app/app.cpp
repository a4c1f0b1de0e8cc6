/*
 * Starts the application in two steps that OnInit runs in order. preparar finds the program's
 * directory from argv[0] and loads the language catalogue. arrancar then builds the main frame and
 * opens the single file given on the command line, or a new empty editor. OnInit always returns
 * true, so start-up goes on even when the catalogue fails to load.
 */
#include "app/app.h"

#include <cstdio>
#include <wx/stdpaths.h>

#include "app/child_frame.h"
#include "app/locale_setup.h"
#include "app/mytext.h"
#include "app/parent_frame.h"

// Keeps everything before the last separator: "/usr/bin/zqe" gives "/usr/bin", and a path with no
// separator comes back whole.
wxString GetPath(const wxString& path, wxChar separator) {
    const int pos = path.Find(separator, true);
    return pos == wxNOT_FOUND ? path : path.Left(pos);
}

wxString chg_path(const wxString& path) {
    return path;
}

void App::preparar() {
    wxString argv0 = argv[0];
    // Started through the search path: take the executable's real place instead.
    if (argv0.Find('/') == wxNOT_FOUND) argv0 = wxStandardPaths::Get().GetExecutablePath();
    prog_dir = chg_path(GetPath(argv0, '/'));
    if (!preparar_idioma(locale, prog_dir)) {
        std::puts("Error al cargar el catalogo");
        std::fflush(stdout);
    }
}

ParentFrame* App::arrancar(const std::vector<wxString>& args) {
    main_frame = new ParentFrame(nullptr, -1, "ZQE", wxDefaultPosition, wxDefaultSize);
    // A failed open has already replaced its window with an empty one.
    if (args.size() != 1 || !main_frame->abrir(args[0])) {
        if (main_frame->editor_count() == 0) main_frame->nuevo();
    }
    main_frame->Show(true);
    main_frame->Raise();
    SetTopWindow(main_frame);
    if (ChildFrame* child = main_frame->GetCurrentChild()) child->editor()->SetFocus();
    return main_frame;
}

bool App::OnInit() {
    preparar();
    std::vector<wxString> args;
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    arrancar(args);
    return true;
}
