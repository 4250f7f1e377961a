/*
 * Looks up Material icon codes by name, caching each name's code after its first linear search
 * through the icon table.
 */
#include "kit/material_icon.h"

#include "utils/icons.h"

#include <QHash>

#include <algorithm>

namespace kit {

int64_t materialIconCode(const char *name)
{
    static QHash<QByteArray, int64_t> codes;
    const QByteArray key(name);
    if (const auto it = codes.constFind(key); it != codes.constEnd())
        return *it;
    const IconTable &table = iconTable(IconSet::Material);
    const auto it = std::find(table.names.begin(), table.names.end(), QLatin1String(name));
    // An unknown name maps to index 0, and that code is cached too.
    const int64_t code = iconCode(IconSet::Material, it == table.names.end() ? 0 : int64_t(it - table.names.begin()));
    codes.insert(key, code);
    return code;
}

} // namespace kit
