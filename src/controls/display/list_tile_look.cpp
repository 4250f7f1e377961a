/*
 * Reads a ListTile control and the theme's list_tile_theme into a ListTileLook, and resolves that
 * look for a set of widget states into a ListTileStateLook. Reader looks each key up on the
 * control first and falls back to the tile theme, with a fixed default last. State-dependent
 * colors and the cursor are kit::StateStyle values of up to three layers: control, theme and
 * defaults. resolveListTileLook asks each for the current states, then composes the fill from the
 * base tile color and any explicit hover or focus overlay.
 */
#include "controls/display/list_tile_look.h"

#include "kit/kit_styles.h"
#include "kit/kit_tokens.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/theme_object.h"
#include "utils/colors.h"
#include "utils/enums.h"
#include "utils/numbers.h"
#include "utils/shapes.h"
#include "utils/state_values.h"

namespace {

// The component theme whose values serve as fallbacks for the control's.
constexpr std::string_view kTheme = "list_tile_theme";

QColor withOpacity(QColor color, double opacity)
{
    // The existing alpha is scaled, so a half-transparent color at opacity 0.5 ends at 0.25.
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// One color as it lies over another.
QColor over(const QColor &top, const QColor &bottom)
{
    // Source-over on unpremultiplied colors: the alpha is the top's plus what shows of the bottom,
    // and each channel is the alpha-weighted mean. For example, 50% white over opaque black gives
    // alpha 1 and gray 0.5.
    const double a = top.alphaF() + bottom.alphaF() * (1 - top.alphaF());
    // Two fully transparent colors give transparent, avoiding a division by zero.
    if (a <= 0)
        return QColor(Qt::transparent);
    auto mix = [&](double t, double b) { return (t * top.alphaF() + b * bottom.alphaF() * (1 - top.alphaF())) / a; };
    return QColor::fromRgbF(float(mix(top.redF(), bottom.redF())), float(mix(top.greenF(), bottom.greenF())),
                            float(mix(top.blueF(), bottom.blueF())), float(a));
}

class Reader {
public:
    Reader(const Control &c, const ThemeObject &theme) : c_(c), theme_(theme), t_(theme.theme()) {}

    const ColorScheme *scheme() const { return &t_.colorScheme; }
    const Value &themed(std::string_view key) const { return kit::componentValue(t_, kTheme, key); }
    const Value &own(std::string_view key) const { return plainValue(c_, key); }
    // The control's value, else the tile theme's.
    const Value &either(std::string_view key) const
    {
        const Value &v = own(key);
        // Only a null control value defers to the theme.
        return v.isNull() ? themed(key) : v;
    }

    double number(std::string_view key, double fallback) const
    {
        // When the control gives no number, the theme's value is parsed with the fallback.
        if (auto v = getDouble(c_, key))
            return *v;
        return parseDouble(themed(key), fallback);
    }
    std::optional<double> number(std::string_view key) const
    {
        if (auto v = getDouble(c_, key))
            return v;
        return parseDouble(themed(key));
    }
    bool flag(std::string_view key, bool fallback) const
    {
        if (auto v = getBool(c_, key))
            return *v;
        return parseBool(themed(key), fallback);
    }
    // Colors come from the control alone; the theme only supplies the scheme passed to the parser.
    std::optional<QColor> color(std::string_view key) const { return parseColorStrict(own(key), scheme(), key); }
    // A type-scale role with the theme's style and then the control's merged over it.
    TextStyle textStyle(std::string_view key, std::string_view role, std::optional<QColor> color = {}) const
    {
        // Precedence from low to high: the type-scale role, the given color, the theme's style,
        // then the control's style, each merged over the one before.
        TextStyle s = kit::typeScaleStyle(t_, role);
        if (color)
            s.color = color;
        if (auto fromTheme = parseTextStyle(themed(key), scheme()))
            s = s.merged(*fromTheme);
        if (auto fromControl = parseTextStyle(own(key), scheme()))
            s = s.merged(*fromControl);
        return s;
    }

    const Theme &theme() const { return t_; }
    const ThemeObject &themeObject() const { return theme_; }
    const Control &control() const { return c_; }

private:
    const Control &c_;
    const ThemeObject &theme_;
    const Theme &t_;
};

// A layer of explicit overlays: the focus color while focused, the hover color while hovered.
kit::StateLayer<QColor> overlayLayer(std::optional<QColor> focus, std::optional<QColor> hover)
{
    // No explicit colors give no layer, so the next layer of the StateStyle decides.
    if (!focus && !hover)
        return std::nullopt;
    // Only the given states get entries, and the map has no default value.
    StateMap<std::optional<QColor>> map;
    if (focus)
        map.entries.emplace_back("focused", focus);
    if (hover)
        map.entries.emplace_back("hovered", hover);
    return map;
}

std::optional<StateMap<QColor>> plain(QColor color)
{
    // A map with only a default value gives the same color in every state.
    StateMap<QColor> map;
    map.defaultValue = color;
    return map;
}

} // namespace

ListTileLook readListTileLook(const Control &control, const ThemeObject &theme, bool rtl)
{
    const Reader r(control, theme);
    const Theme &t = r.theme();
    ListTileLook look;

    // Density: the control's, the tile theme's, the theme's.
    const VisualDensity density = parseVisualDensity(r.either("visual_density"), t.visualDensity);
    // The density delta adds 4 px a step to the tile heights and 2 px a step to the gap.
    look.density = densityDelta(density);
    look.dense = r.flag("dense", false);
    look.threeLine = r.flag("is_three_line", false);
    // For example, spacing 16 at horizontal density −2 gives 12.
    look.horizontalGap = r.number("horizontal_spacing", 16) + look.density.horizontal * 2;
    look.minLeadingWidth = r.number("min_leading_width", 24);
    look.minVerticalPadding = r.number("min_vertical_padding", 8);
    look.minHeight = r.number("min_height");
    look.titleAlignment = parseEnum(r.either("title_alignment"), ListTileTitleAlignment::ThreeLine);
    if (auto padding = parseEdgeInsets(r.either("content_padding")))
        look.padding = *padding;
    else
        look.padding = EdgeInsetsDirectional{16, 0, 24, 0}.resolve(rtl);

    // Texts.
    const bool drawer = parseEnum(r.either("style"), ListTileStyle::List) == ListTileStyle::Drawer;
    look.title = r.textStyle("title_text_style", drawer ? "labelLarge" : "bodyLarge");
    const QColor onSurfaceVariant = theme.onSurfaceVariant();
    look.subtitle = r.textStyle("subtitle_text_style", "bodyMedium", onSurfaceVariant);
    look.side = r.textStyle("leading_and_trailing_text_style", "labelSmall", onSurfaceVariant);
    // The dense sizes are set after reading, so they override any size from the theme or the
    // control.
    if (look.dense) {
        look.title.size = 13;
        look.subtitle.size = 12;
    }

    // Colors by state.
    const QColor disabled =
        t.globalColor(GlobalColor::Disabled).value_or(withOpacity(theme.onSurface(), kit::kDisabledContentOpacity));
    const std::optional<QColor> selectedColor = r.color("selected_color");
    // The control's colors; what they leave (a selected tile without "selected_color", a disabled
    // one) falls through to the defaults.
    look.textColor = kit::StateStyle<QColor>(
        kit::selectableLayer<QColor>(parseWidgetStateColor(r.own("text_color"), r.scheme()), selectedColor, {}),
        std::nullopt, kit::selectableLayer<QColor>(std::nullopt, theme.primary(), disabled));
    look.iconColor = kit::StateStyle<QColor>(
        kit::selectableLayer<QColor>(parseWidgetStateColor(r.own("icon_color"), r.scheme()), selectedColor, {}),
        std::nullopt, kit::selectableLayer<QColor>(plain(onSurfaceVariant), theme.primary(), disabled));

    // The surface.
    look.tileColor = r.color("bgcolor");
    look.selectedTileColor = r.color("selected_tile_color");
    // The overlay layers are the control's focus and hover colors, then the theme's global ones,
    // with no default layer.
    look.overlay = kit::StateStyle<QColor>(
        overlayLayer(r.color("focus_color"), r.color("hover_color")),
        overlayLayer(t.globalColor(GlobalColor::Focus), t.globalColor(GlobalColor::Hover)), std::nullopt);
    // The state layer color; resolveListTileLook drops it while an explicit overlay applies.
    look.stateColor = theme.onSurface();
    // The splash color comes from the control, else the theme's global splash, else onSurface at
    // the kit's pressed opacity.
    look.splashColor =
        r.color("splash_color")
            .value_or(
                t.globalColor(GlobalColor::Splash).value_or(withOpacity(theme.onSurface(), kit::kPressedStateOpacity)));
    look.shape = r.either("shape");
    // A shape that does not parse as an outlined border is dropped, so the item receives a null
    // shape.
    if (!look.shape.isNull() && !parseOutlinedBorder(look.shape, r.scheme()))
        look.shape = Value();

    // Behaviour.
    StateMap<MouseCursor> defaultCursor;
    defaultCursor.entries.emplace_back("disabled", MouseCursor::Basic);
    defaultCursor.defaultValue = MouseCursor::Click;
    look.cursor = kit::StateStyle<MouseCursor>(kit::layerOf(parseWidgetStateMouseCursor(r.own("mouse_cursor"))),
                                               kit::layerOf(parseWidgetStateMouseCursor(r.themed("mouse_cursor"))),
                                               kit::layerOf<MouseCursor>(defaultCursor));
    look.enableFeedback = r.flag("enable_feedback", true);
    // These read the control alone, never the tile theme.
    look.autofocus = getBool(control, "autofocus", false);
    look.selected = getBool(control, "selected", false);
    look.toggleInputs = getBool(control, "toggle_inputs", false);
    look.url = parseUrl(r.own("url"));
    return look;
}

ListTileStateLook resolveListTileLook(const ListTileLook &look, WidgetStates states)
{
    ListTileStateLook out;
    out.title = look.title;
    out.subtitle = look.subtitle;
    out.side = look.side;
    // A resolved text color replaces the color of all three text styles; none leaves each style's
    // own.
    if (std::optional<QColor> text = look.textColor.resolve(states)) {
        out.title.color = text;
        out.subtitle.color = text;
        out.side.color = text;
    }
    // The icon color is black when no layer resolves.
    out.iconColor = look.iconColor.resolve(states, Qt::black);

    // A selected tile uses selected_tile_color when set; otherwise the tile color, or transparent
    // when it has none.
    const QColor base = states.has(WidgetState::Selected) && look.selectedTileColor
                            ? *look.selectedTileColor
                            : look.tileColor.value_or(QColor(Qt::transparent));
    // An explicit hover or focus color stands in for the state layer (not while pressed: the
    // press shows the state layer and the ripple).
    std::optional<QColor> overlay;
    if (!states.has(WidgetState::Pressed))
        overlay = look.overlay.resolve(states);
    // For example, a hover color over a transparent base gives that same color. The state color
    // becomes an invalid QColor, so only one tint shows.
    out.fill = overlay ? over(*overlay, base) : base;
    out.stateColor = overlay ? QColor() : look.stateColor;
    // The cursor falls back to basic when no layer resolves.
    out.cursor = look.cursor.resolve(states, MouseCursor::Basic);
    return out;
}
