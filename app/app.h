// The application object: locale and start-up.
#pragma once

#include <vector>
#include <wx/app.h>
#include <wx/intl.h>

class ParentFrame;

class App : public wxApp {
  public:
    bool OnInit() override;

    // The locale: everything of start-up that comes before the main window.
    void preparar();
    // Creates and shows the main window and opens args[0] when exactly one argument is given.
    ParentFrame* arrancar(const std::vector<wxString>& args);

    wxLocale locale;
    wxString prog_dir;
    ParentFrame* main_frame = nullptr;
};

wxDECLARE_APP(App);

wxString GetPath(const wxString& path, wxChar separator);
wxString chg_path(const wxString& path);
