// Messages the editor window and its control post to themselves from the interpreter thread.
#pragma once

enum {
    ID_HIDE_LAST_LINE = 1027,
    ID_SHOW_LINE = 1028,
    ID_DEB_END = 1037,
};
