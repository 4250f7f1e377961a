/*
 * Builds and decodes the fifteen-style text theme. One table gives each style's map key, its
 * control name and its type-scale metrics. defaultTextTheme fills a theme from that table,
 * parseTextTheme merges a "text_theme" map over a base theme, and the name lookups turn control
 * names into styles.
 */
#include "utils/text_theme.h"

#include "utils/decode_error.h"
#include "utils/numbers.h"

namespace {

struct Scale {
    std::string_view key;
    std::string_view name;
    double size, lineHeight, letterSpacing;
    int weight;
};

// Rows must stay in TextThemeStyle order, because the enum value indexes this table; the line
// height is in pixels and is turned into a ratio when the theme is built.
constexpr Scale kScale[kTextThemeStyleCount] = {
    {"display_large", "displaylarge", 57, 64, -0.25, 400},
    {"display_medium", "displaymedium", 45, 52, 0, 400},
    {"display_small", "displaysmall", 36, 44, 0, 400},
    {"headline_large", "headlinelarge", 32, 40, 0, 400},
    {"headline_medium", "headlinemedium", 28, 36, 0, 400},
    {"headline_small", "headlinesmall", 24, 32, 0, 400},
    {"title_large", "titlelarge", 22, 28, 0, 400},
    {"title_medium", "titlemedium", 16, 24, 0.15, 500},
    {"title_small", "titlesmall", 14, 20, 0.1, 500},
    {"label_large", "labellarge", 14, 20, 0.1, 500},
    {"label_medium", "labelmedium", 12, 16, 0.5, 500},
    {"label_small", "labelsmall", 11, 16, 0.5, 500},
    {"body_large", "bodylarge", 16, 24, 0.5, 400},
    {"body_medium", "bodymedium", 14, 20, 0.25, 400},
    {"body_small", "bodysmall", 12, 16, 0.4, 400},
};

} // namespace

std::string_view textThemeKey(TextThemeStyle style)
{
    return kScale[static_cast<size_t>(style)].key;
}

std::optional<TextThemeStyle> textThemeStyleFromName(std::string_view name)
{
    // Matches against the lower-case `name` column, so "DisplayLarge" matches but "display_large"
    // does not.
    std::string lower = toLowerAscii(name);
    for (size_t i = 0; i < kTextThemeStyleCount; ++i)
        if (kScale[i].name == lower)
            return static_cast<TextThemeStyle>(i);
    return std::nullopt;
}

TextTheme defaultTextTheme(const ColorScheme &scheme, const std::optional<QString> &fontFamily)
{
    TextTheme theme;
    for (size_t i = 0; i < kTextThemeStyleCount; ++i) {
        TextStyle &s = theme.styles[i];
        s.size = kScale[i].size;
        // TextStyle's height is a multiple of the size, e.g. 64 / 57 ≈ 1.123 for display large.
        s.height = kScale[i].lineHeight / kScale[i].size;
        s.letterSpacing = kScale[i].letterSpacing;
        s.weight = kScale[i].weight;
        s.color = scheme.color(ColorRole::OnSurface);
        s.fontFamily = fontFamily;
    }
    return theme;
}

TextTheme parseTextTheme(const Value &value, const ColorScheme *scheme, const TextTheme &base)
{
    if (value.isNull())
        return base;
    if (!value.isMap())
        throw DecodeError(std::string("text_theme must be a map, not ") + value.typeName());
    TextTheme theme = base;
    for (size_t i = 0; i < kTextThemeStyleCount; ++i)
        if (auto style = parseTextStyle(value[kScale[i].key], scheme))
            theme.styles[i] = base.styles[i].merged(*style);
    return theme;
}

std::optional<TextStyle> parseTextThemeStyle(const Value &name, const TextTheme &theme)
{
    if (!name.isString())
        return std::nullopt;
    if (auto style = textThemeStyleFromName(name.stringView()))
        return theme[*style];
    return std::nullopt;
}
