/*
 * Builds the map that is merged into the window control; the minimizable, maximizable, resizable,
 * prevent-close and taskbar flags are left out.
 */
#include "models/window_state.h"

ValueMap WindowState::toMap() const
{
    return ValueMap{
        {"maximized", maximized}, {"minimized", minimized}, {"full_screen", fullScreen},
        {"always_on_top", alwaysOnTop}, {"focused", focused}, {"visible", visible},
        {"width", width}, {"height", height}, {"top", top}, {"left", left}, {"opacity", opacity},
    };
}
