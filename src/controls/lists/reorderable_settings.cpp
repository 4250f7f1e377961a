/*
 * Reads the reorderable list's own settings from its control, with defaults for missing keys, and
 * names the keys whose change calls for another read.
 */
#include "reorderable_settings.h"

#include "render/control_access.h"

#include <QStringList>

#include <algorithm>

ReorderableSettings ReorderableSettings::read(const Control &c)
{
    ReorderableSettings s;
    s.showDefaultHandles = getBool(c, "show_default_drag_handles", true);
    // The anchor is clamped to 0–1, so 1.5 reads as 1 and -0.2 as 0.
    s.anchor = std::clamp(getDouble(c, "anchor", 0), 0.0, 1.0);
    // A negative velocity reads as 0.
    s.autoScrollVelocity = std::max(0.0, getDouble(c, "auto_scroller_velocity_scalar", 50));
    s.cursor = parseMouseCursor(plainValue(c, "mouse_cursor"));
    return s;
}

bool ReorderableSettings::readsKey(const QString &key)
{
    static const QStringList keys{QStringLiteral("show_default_drag_handles"),
                                  QStringLiteral("anchor"),
                                  QStringLiteral("auto_scroller_velocity_scalar"),
                                  QStringLiteral("mouse_cursor"),
                                  QStringLiteral("header"),
                                  QStringLiteral("footer")};
    return keys.contains(key);
}
