#pragma once

// WindowState: the host window's state as the window manager reports it. Page-size reports
// merge its map form into the page's "window" control; the window service supplies the reader.

#include "protocol/value.h"

#include <functional>

struct WindowState {
    bool maximized = false;
    bool minimized = false;
    bool fullScreen = false;
    bool alwaysOnTop = false;
    bool focused = false;
    bool visible = false;
    bool minimizable = false;
    bool maximizable = false;
    bool resizable = false;
    bool preventClose = false;
    bool skipTaskBar = false;
    double width = 0;
    double height = 0;
    double top = 0;
    double left = 0;
    double opacity = 0;

    // "maximized", "minimized", "full_screen", "always_on_top", "focused", "visible", "width",
    // "height", "top", "left", "opacity", in this order.
    ValueMap toMap() const;

    friend bool operator==(const WindowState &, const WindowState &) = default;
};

// Reads the current window state. Set on the backend by whoever can ask the window manager.
using WindowStateReader = std::function<WindowState()>;
