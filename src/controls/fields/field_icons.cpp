/*
 * Finds an icon's code by a linear search of a set's name table and caches the result per name and
 * per set.
 */
#include "controls/fields/field_icons.h"

#include "utils/icons.h"

#include <QHash>

namespace fields {

int64_t namedIconCode(const QString &name, bool cupertino)
{
    static QHash<QString, int64_t> known[2];
    QHash<QString, int64_t> &cache = known[cupertino ? 1 : 0];
    if (auto it = cache.constFind(name); it != cache.cend())
        return *it;
    const IconSet set = cupertino ? IconSet::Cupertino : IconSet::Material;
    const IconTable &table = iconTable(set);
    int64_t code = 0;
    // A name that is not found is cached as 0 too, so each name is searched at most once per set.
    for (size_t i = 0; i < table.names.size(); ++i)
        if (table.names[i] == name) {
            code = iconCode(set, int64_t(i));
            break;
        }
    cache.insert(name, code);
    return code;
}

} // namespace fields
