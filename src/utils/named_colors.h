#pragma once

// The named color tables: plain colors, the Material palettes and accent palettes, and the
// iOS-style system colors (dynamic: light, dark and high-contrast variants).

#include "utils/color_scheme.h"

#include <QColor>

#include <optional>
#include <string_view>

// An iOS-style system color with its variants.
struct CupertinoDynamicColor {
    std::string_view name;
    QRgb light, dark, highContrastLight, highContrastDark;
    QColor resolve(Brightness brightness, bool highContrast = false) const;
};

// Each lookup takes the name in lower case.
std::optional<QColor> plainColor(std::string_view lowerName);
// The palette's `shade`, or its primary shade (500) when it has no such shade.
std::optional<QColor> materialPaletteColor(std::string_view lowerName, int64_t shade);
// The accent palette's `shade`, or its primary shade (200) when it has no such shade.
std::optional<QColor> materialAccentColor(std::string_view lowerName, int64_t shade);
const CupertinoDynamicColor *cupertinoColor(std::string_view lowerName);
