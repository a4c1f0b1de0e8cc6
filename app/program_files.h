// Files the program brings with it, found from the program's folder whether it is installed
// ("<prefix>/bin/zqe") or run from its build folder.
#pragma once

#include <wx/string.h>

// prog_dir + installed (a path relative to the program's folder) when that exists or `built`,
// relative to the build folder, does not; else the build folder's one.
wxString archivo_del_programa(wxString prog_dir, const wxString& installed, const wxString& built);
