#pragma once

// Color texts: "#rgb", "#argb", "#rrggbb", "#aarrggbb" (also with "0x"), theme role names,
// plain named colors, Material palettes with a shade ("red100"), iOS-style system colors and
// Material accent palettes, each with an optional ",opacity" suffix ("blue,0.5").

#include "protocol/value.h"
#include "utils/color_scheme.h"
#include "utils/named_colors.h"

#include <QColor>

#include <optional>
#include <string_view>

// A parsed color. An iOS-style system color keeps its variants: iOS-style elements resolve it
// against the current brightness, every other element uses `color` (its light value).
struct ColorValue {
    QColor color;
    const CupertinoDynamicColor *dynamic = nullptr;
    QColor resolve(Brightness brightness, bool highContrast = false) const
    {
        return dynamic ? dynamic->resolve(brightness, highContrast) : color;
    }
};

// Theme role names are recognised only when `scheme` is given. Malformed text → not set.
std::optional<ColorValue> parseDynamicColor(std::string_view text, const ColorScheme *scheme = nullptr);
std::optional<QColor> parseColor(std::string_view text, const ColorScheme *scheme = nullptr);
std::optional<QColor> parseColor(const Value &value, const ColorScheme *scheme = nullptr);
inline std::optional<QColor> parseColor(const char *text, const ColorScheme *scheme = nullptr)
{
    return parseColor(std::string_view(text), scheme);
}
QColor parseColor(const Value &value, const ColorScheme *scheme, QColor defaultValue);

// Like parseColor(value), but a set value that is not a text throws DecodeError (used where the
// value's kind is part of the format, such as inside text styles and state maps).
std::optional<QColor> parseColorStrict(const Value &value, const ColorScheme *scheme, std::string_view what);
