/*
 * Looks up, by name through the kit's Material icon lookup, the codes of the three icons the
 * tables controls draw.
 */
#include "controls/tables/table_icons.h"

#include "kit/material_icon.h"

namespace tables {

int64_t arrowUpwardIconCode()
{
    return kit::materialIconCode("arrow_upward");
}

int64_t editIconCode()
{
    return kit::materialIconCode("edit");
}

int64_t expandMoreIconCode()
{
    return kit::materialIconCode("expand_more");
}

} // namespace tables
