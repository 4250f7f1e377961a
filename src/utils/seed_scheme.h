#pragma once

// The Material 3 color scheme generated from a seed color: the tonal-spot scheme at standard
// contrast. Primary, secondary and tertiary palettes take the seed's hue at chroma 36, 16 and 24
// (tertiary turned by 60°), the neutrals chroma 6 and 8, error hue 25 at chroma 84; each role picks
// a tone of its palette and is then adjusted to keep its contrast against its background.

#include "utils/color_scheme.h"

#include <QColor>

ColorScheme seedColorScheme(QColor seed, Brightness brightness, double contrastLevel = 0.0);
