/*
 * Maps plain file names into the case's folder and keeps the first refusal a run meets.
 */
#include "lang/sandbox.h"

#include <cstring>

std::string Sandbox::file_path(const char* name) const {
    if (!*name || std::strchr(name, '/') || !std::strcmp(name, ".") || !std::strcmp(name, ".."))
        return "";
    return folder + "/" + name;
}

void Sandbox::refuse(const std::string& what, int at) {
    if (refused()) return;
    refusal_text = what;
    line = at;
}
