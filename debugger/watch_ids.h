// Window ids and messages of the watch panel and the expression window.
#pragma once

enum {
    // The panel's refresh request, posted to the panel itself.
    ID_WLIST_UPDATE = 1029,
    // The panel's border dragged: the height asked for, to the main window.
    ID_WLIST_HEIGHT = 1045,
    // The desk-check page's popup menu.
    ID_DESK_EXPORT = 5100,
    ID_DESK_CLEAR = 5101,
};

// The hidden model list and the visible list box share the id.
constexpr int ID_WLIST_LISTS = 10;
constexpr int ID_WATCH_PANEL = 6;
constexpr int ID_EXPRWIN_EVALUAR = 5, ID_EXPRWIN_CERRAR = 6;
