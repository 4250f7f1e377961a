#pragma once

// The keys that scroll a list: the arrows along its axis by one line, Page Up and Page Down by a
// viewport less a line, Home and End to the first and the last row. The arrows and the page keys
// follow the screen: in a reversed list (which grows upwards, or leftwards) Up still shows what
// lies above. Keys with Ctrl, Alt, Meta or Shift are not the list's.

#include <Qt>

#include <optional>

struct ListKeyGeometry {
    bool horizontal = false;
    bool reversed = false;
    double offset = 0;    // the scroll offset, counted from the list's start
    double maxOffset = 0; // the largest offset
    double viewport = 0;  // the viewport's extent along the axis
    double line = 40;     // one step of an arrow key
};

// The offset `key` scrolls the list to, within [0, maxOffset]; nothing for keys the list leaves
// to others.
std::optional<double> listKeyTarget(int key, Qt::KeyboardModifiers modifiers, const ListKeyGeometry &g);

// Whether `key` is the one that scrolls to the last row (whose extent may be known only once the
// rows near it are measured).
bool isListEndKey(int key);
