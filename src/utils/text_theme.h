#pragma once

// The text theme: the fifteen styles of the Material 3 type scale.

#include "utils/color_scheme.h"
#include "utils/text_style.h"

#include <array>
#include <optional>
#include <string_view>

enum class TextThemeStyle {
    DisplayLarge, DisplayMedium, DisplaySmall, HeadlineLarge, HeadlineMedium, HeadlineSmall,
    TitleLarge, TitleMedium, TitleSmall, LabelLarge, LabelMedium, LabelSmall, BodyLarge, BodyMedium, BodySmall
};
constexpr size_t kTextThemeStyleCount = 15;

// "display_large": the key of a "text_theme" map.
std::string_view textThemeKey(TextThemeStyle style);
// A style by its name as controls give it ("displaylarge", compared in lower case).
std::optional<TextThemeStyle> textThemeStyleFromName(std::string_view name);

struct TextTheme {
    std::array<TextStyle, kTextThemeStyleCount> styles;
    const TextStyle &operator[](TextThemeStyle s) const { return styles[static_cast<size_t>(s)]; }
    TextStyle &operator[](TextThemeStyle s) { return styles[static_cast<size_t>(s)]; }
};

// The Material 3 type scale in `fontFamily` (unset: the default font), colored with the
// scheme's on-surface color.
TextTheme defaultTextTheme(const ColorScheme &scheme, const std::optional<QString> &fontFamily);

// `base` with the styles that the "text_theme" map gives merged over it; not a map → `base`;
// a value of another kind than a map throws DecodeError.
TextTheme parseTextTheme(const Value &value, const ColorScheme *scheme, const TextTheme &base);

// The named style of a text theme ("titlelarge"); unknown or not set → not set.
std::optional<TextStyle> parseTextThemeStyle(const Value &name, const TextTheme &theme);
