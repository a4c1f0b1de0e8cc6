#pragma once

#include <string>
#include <string_view>

// A result or an expression on one line: tab, carriage return and line break become a
// backslash followed by t, r and n. The result holds at most max_bytes bytes; an escape that
// would not fit whole is left out.
std::string escape_controls(std::string_view text, size_t max_bytes = std::string::npos);

// A result as every front end shows it: escaped as above, in at most max_bytes bytes. A text
// that does not fit, or that was cut already (cut), ends in "..." in its last bytes, so that
// what remains of its last element is not read as a whole value.
std::string display_text(std::string_view text, bool cut, size_t max_bytes);
