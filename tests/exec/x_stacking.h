// The X server's stacking order of top-level windows, kept apart from the toolkit's headers
// (Xlib's names clash with ours).
#pragma once

#include <string>

// Position of the top-level window titled `title` (UTF-8) in the stacking order, bottom
// first; -1 when it is not there. The server is asked on a connection of its own.
int stacking_index(const std::string& title);
