#include "controls/tables/table_icons.h"

#include "utils/icons.h"

#include <algorithm>

namespace {

int64_t materialIcon(const char *name)
{
    const IconTable &table = iconTable(IconSet::Material);
    const auto it = std::find(table.names.begin(), table.names.end(), QLatin1String(name));
    return it == table.names.end() ? 0 : iconCode(IconSet::Material, int64_t(it - table.names.begin()));
}

} // namespace

namespace tables {

int64_t arrowUpwardIconCode()
{
    static const int64_t code = materialIcon("arrow_upward");
    return code;
}

int64_t editIconCode()
{
    static const int64_t code = materialIcon("edit");
    return code;
}

int64_t expandMoreIconCode()
{
    static const int64_t code = materialIcon("expand_more");
    return code;
}

} // namespace tables
