#pragma once

// What a "ReorderableListView" asks of its list besides what a "ListView" asks (list_view_settings.h).

#include "utils/mouse_cursor.h"

#include <QString>

#include <optional>

class Control;

struct ReorderableSettings {
    bool showDefaultHandles = true;
    // Where the list's start rests in the viewport: 0 at its start edge, 1 at its end edge.
    double anchor = 0;
    // How fast a drag near the viewport's edges scrolls the list.
    double autoScrollVelocity = 50;
    std::optional<MouseCursor> cursor;

    // Throws DecodeError for a value of the wrong kind.
    static ReorderableSettings read(const Control &control);
    // Whether a change of `key` changes what `read` gives, or the header or footer.
    static bool readsKey(const QString &key);
};
