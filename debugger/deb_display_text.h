#pragma once

#include <string>
#include <string_view>

// A result or an expression on one line: tab, carriage return and line break become a
// backslash followed by t, r and n. At most max_source characters of text are taken and the
// result holds at most max_bytes bytes; an escape that would not fit whole is left out.
std::string escape_controls(std::string_view text, size_t max_source = std::string::npos,
                            size_t max_bytes = std::string::npos);
