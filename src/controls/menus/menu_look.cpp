/*
 * Resolves the looks of menu panels and menu entries. Each look starts from theme defaults, and
 * each style value that resolves replaces the matching default, so a key missing from the style
 * keeps its default. A panel's style map is resolved with no widget states. An entry's button
 * style is resolved for the states the caller passes, and its text color always ends up as the
 * final foreground.
 */
#include "controls/menus/menu_look.h"

#include "kit/kit_styles.h"
#include "kit/kit_tokens.h"
#include "render/theme_object.h"
#include "utils/borders.h"
#include "utils/state_values.h"

namespace menus {

namespace {

// Resolves an optional state map for `states`. An absent map gives no value, and the caller's
// default stays.
template <typename T> std::optional<T> resolved(const std::optional<StateMap<T>> &map, WidgetStates states = {})
{
    return map ? map->resolve(states) : std::nullopt;
}

} // namespace

MenuLook readMenuLook(const Value &style, const ThemeObject &theme, bool bar)
{
    MenuLook look;
    look.background = theme.surfaceContainer();
    look.shadowColor = theme.shadow();
    look.elevation = kit::kElevationLevels[kMenuElevationLevel];
    // A bar gets 4 px on every side. A panel gets {0, 8, 0, 8}: 8 px above and below the entries,
    // and none at the sides.
    look.padding = bar ? EdgeInsets::all(4) : EdgeInsets{0, 8, 0, 8};
    look.shape.radius = BorderRadius::all(4);
    // A style that is not a map keeps every default, with no size limits at all.
    if (!style.isMap())
        return look;
    const ColorScheme *scheme = &theme.scheme();
    const ValueMap &m = style.map();
    if (auto c = resolved(parseWidgetStateColor(m.value("bgcolor"), scheme)))
        look.background = *c;
    if (auto c = resolved(parseWidgetStateColor(m.value("shadow_color"), scheme)))
        look.shadowColor = *c;
    if (auto e = resolved(parseWidgetStateDouble(m.value("elevation"))))
        look.elevation = *e;
    if (auto p = resolved(parseWidgetStatePadding(m.value("padding"))))
        look.padding = *p;
    if (auto s = resolved(parseWidgetStateOutlinedBorder(m.value("shape"), scheme)))
        look.shape = *s;
    // A side without a color is black.
    if (auto side = resolved(parseWidgetStateBorderSide(m.value("side"), scheme)))
        look.shape.side = *side;
    // The size limits are assigned outright rather than only when present, so a missing key leaves
    // that limit unset.
    look.minSize = resolved(parseWidgetStateSize(m.value("min_size")));
    look.maxSize = resolved(parseWidgetStateSize(m.value("max_size")));
    look.fixedSize = resolved(parseWidgetStateSize(m.value("fixed_size")));
    return look;
}

MenuButtonLook resolveMenuButtonLook(const std::optional<ButtonStyle> &style, const ThemeObject &theme,
                                     WidgetStates states)
{
    MenuButtonLook look;
    look.foreground = theme.primary();
    look.background = Qt::transparent;
    look.padding = EdgeInsets{kEntryPadding, 0, kEntryPadding, 0};
    look.shape.type = OutlinedBorder::Type::Stadium;
    look.text = kit::typeScaleStyle(theme.theme(), "labelLarge");
    look.minSize = QSizeF(kEntryHeight, kEntryHeight);
    if (style) {
        if (auto c = resolved(style->foregroundColor, states))
            look.foreground = *c;
        if (auto c = resolved(style->backgroundColor, states))
            look.background = *c;
        if (auto c = resolved(style->overlayColor, states))
            look.overlay = *c;
        if (auto e = resolved(style->elevation, states))
            look.elevation = *e;
        if (auto p = resolved(style->padding, states))
            look.padding = *p;
        if (auto s = resolved(style->shape, states))
            look.shape = *s;
        if (auto s = resolved(style->side, states))
            look.shape.side = *s;
        // The style's text merges over label-large, so only the fields the style sets replace the
        // default ones.
        if (auto t = resolved(style->textStyle, states))
            look.text = look.text.merged(*t);
        if (auto s = resolved(style->minimumSize, states))
            look.minSize = *s;
    }
    // This comes after the merge, so the foreground, whether default or from the style, overrides
    // any color in the style's text style.
    look.text.color = look.foreground;
    return look;
}

} // namespace menus
