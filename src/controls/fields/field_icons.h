#pragma once

// The icons the fields draw themselves, looked up by name in the icon tables.

#include <QString>

#include <cstdint>

namespace fields {

// The code of the icon `name` in the Material (or iOS-style) table; 0 when there is none.
int64_t namedIconCode(const QString &name, bool cupertino);

// The reveal eye: open while the text is obscured, crossed out while it shows.
inline int64_t revealIconCode(bool revealed, bool cupertino)
{
    if (cupertino)
        return namedIconCode(revealed ? QStringLiteral("eye_slash") : QStringLiteral("eye"), true);
    return namedIconCode(revealed ? QStringLiteral("visibility_off") : QStringLiteral("visibility"), false);
}

inline int64_t clearIconCode()
{
    return namedIconCode(QStringLiteral("xmark_circle_fill"), true);
}

} // namespace fields
