#pragma once

// The Material icons the buttons draw themselves (a chip's check mark and delete icon, a
// segment's check mark), as icon codes looked up by name in the Material table once.

#include <cstdint>

namespace buttons {

int64_t checkIconCode();
int64_t closeIconCode();

} // namespace buttons
