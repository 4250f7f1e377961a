#pragma once

// Elevation as shadow: a surface raised by some density-independent pixels casts Material's two
// shadows, a tight key shadow from the light above (offset downwards) and a wide, soft ambient
// one around it. The levels 0–5 (kit_tokens.h) are the table's rows; elevations between them are
// interpolated, higher ones extrapolated. The shadows are ordinary box shadows, drawn by the one
// shadow painter (shadow_paint.h) that the Container's "shadow" uses too.

#include "utils/shadows.h"

#include <QColor>

#include <vector>

namespace kit {

// The key and ambient shadows of `elevation` (dp) in `color` (its alpha scales theirs); none at
// zero or below.
std::vector<BoxShadow> elevationShadows(double elevation, const QColor &color);

} // namespace kit
