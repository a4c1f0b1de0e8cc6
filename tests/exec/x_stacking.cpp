/*
 * Reports where a titled top-level window sits in the X server's stacking order. stacking_index
 * opens a display connection of its own and lists the root window's children, which XQueryTree
 * gives bottom to top. It asks holds_title of each child. holds_title compares the window's UTF-8
 * _NET_WM_NAME and then searches the window's subtree, so a client inside a manager's frame still
 * counts for that frame.
 */
#include "x_stacking.h"

#include <X11/Xlib.h>

namespace {

std::string window_name(Display* d, Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    // Asks for at most 1024 32-bit units of type UTF8_STRING. When the property is absent, the
    // name stays empty.
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(d, "UTF8_STRING", False), &type, &format, &n, &after,
                           &data) == Success &&
        data) {
        name.assign(reinterpret_cast<char*>(data), n);
        XFree(data);
    }
    return name;
}

// Whether w or a window inside it carries the title: a window manager puts each top-level
// window inside a frame of its own, and stacks the frames.
bool holds_title(Display* d, Window w, const std::string& title) {
    if (window_name(d, w) == title) return true;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    bool found = false;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned i = 0; i < n && !found; ++i) found = holds_title(d, children[i], title);
        if (children) XFree(children);
    }
    return found;
}

}  // namespace

int stacking_index(const std::string& title) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return -1;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    int found = -1;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
        for (unsigned i = 0; i < n; ++i)
            if (holds_title(d, children[i], title)) found = static_cast<int>(i);
        XFree(children);
    }
    XCloseDisplay(d);
    return found;
}
