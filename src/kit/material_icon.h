#pragma once

// Material icons that controls draw themselves (check marks, submenu arrows, overflow dots), as
// icon codes looked up by name in the Material table once per name.

#include <cstdint>

namespace kit {

// The code of the Material icon `name`; the table's first icon when the name is unknown.
int64_t materialIconCode(const char *name);

} // namespace kit
