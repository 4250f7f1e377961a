/*
 * Looks up Material icon codes by name in the Material icon table, each name once, and keeps each
 * result in a function-local static.
 */
#include "controls/buttons/material_icons.h"

#include "utils/icons.h"

#include <algorithm>

namespace {

int64_t materialIcon(const char *name)
{
    const IconTable &table = iconTable(IconSet::Material);
    const auto it = std::find(table.names.begin(), table.names.end(), QLatin1String(name));
    // A name missing from the table falls back to the code at index 0.
    return iconCode(IconSet::Material, it == table.names.end() ? 0 : int64_t(it - table.names.begin()));
}

} // namespace

namespace buttons {

int64_t checkIconCode()
{
    static const int64_t code = materialIcon("check");
    return code;
}

int64_t closeIconCode()
{
    static const int64_t code = materialIcon("close");
    return code;
}

} // namespace buttons
