/*
 * Chooses between the installed and the build-folder path of a file the program carries, keeping
 * the installed one unless only the build one exists.
 */
#include "app/program_files.h"

#include <wx/filename.h>

wxString archivo_del_programa(wxString prog_dir, const wxString& installed, const wxString& built) {
    // A relative folder such as "bin" becomes "./bin".
    if (!prog_dir.StartsWith("/")) prog_dir = "./" + prog_dir;
    const wxString in_prefix = prog_dir + "/" + installed;
    const wxString in_build = prog_dir + "/" + built;
    return !wxFileName::Exists(in_prefix) && wxFileName::Exists(in_build) ? in_build : in_prefix;
}
