#pragma once

#include <string>

// The file at path read whole; false, with the reason as zq words it (Latin-1), when it
// cannot be.
bool read_file_bytes(const std::string& path, std::string* bytes, std::string* error);
