#pragma once

// The Material icons the tables family draws itself (the sort arrow, the edit icon of a cell,
// the expand chevron), as icon codes from the kit's Material lookup.

#include <cstdint>

namespace tables {

int64_t arrowUpwardIconCode();
int64_t editIconCode();
int64_t expandMoreIconCode();

} // namespace tables
