/*
 * Reads a SearchBar control's "bar_*" and "view_*" properties into look structures, and resolves
 * the bar's look for one set of widget states. readSearchBarLook wraps each per-state property in
 * a kit::StateStyle that holds only the control's own layer. resolveSearchBarLook then picks a
 * value for the given states from each of these, falling back to theme colors and fixed defaults.
 * It also decides whether the state layer is an own overlay blended into the fill or the text
 * color drawn by the surface. readSearchViewLook reads the view's settings for one full-screen
 * mode; full screen forces a square shape and no outer padding.
 */
#include "controls/fields/search_bar_look.h"

#include "kit/kit_styles.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/theme_object.h"
#include "utils/colors.h"
#include "utils/state_values.h"

namespace fields {

namespace {

// Used as the default elevation of both the bar and the view when the control gives none.
constexpr double kElevation = 6;
constexpr double kViewRadius = 28;

// `top` drawn over `bottom` as it is (its own alpha).
QColor over(const QColor &top, const QColor &bottom)
{
    // Source-over compositing: `a` is the top's alpha, `b` is what the bottom still contributes
    // under it, and `out` is the resulting alpha. For example, a top at alpha 0.5 over an opaque
    // bottom gives b = 0.5 and out = 1, so each channel is the plain average of the two.
    const double a = top.alphaF(), b = bottom.alphaF() * (1 - a), out = a + b;
    // Both colors fully transparent: this return also keeps the division in `mix` away from zero.
    if (out <= 0)
        return Qt::transparent;
    // Each channel is weighted by its layer's alpha share and divided by `out`, so the result is
    // not premultiplied.
    auto mix = [&](double t, double u) { return (t * a + u * b) / out; };
    return QColor::fromRgbF(float(mix(top.redF(), bottom.redF())), float(mix(top.greenF(), bottom.greenF())),
                            float(mix(top.blueF(), bottom.blueF())), float(out));
}

// Builds a StateStyle whose first layer is the control's own state map, with the other two layers
// left unset, so the fallback comes only from the default handed to each resolve call.
template <typename T> kit::StateStyle<T> own(std::optional<StateMap<T>> map)
{
    return kit::StateStyle<T>(kit::layerOf(map), std::nullopt, std::nullopt);
}

} // namespace

// An own overlay counts as state-dependent whenever it is set at all, because even a single plain
// color is applied only in hovered, focused or pressed states (see resolveSearchBarLook).
bool SearchBarLook::dependsOnState() const
{
    return background.dependsOnState() || overlay.isSet() || shadowColor.dependsOnState() ||
           elevation.dependsOnState() || side.dependsOnState() || shape.dependsOnState() || padding.dependsOnState() ||
           textStyle.dependsOnState() || hintStyle.dependsOnState();
}

SearchBarLook readSearchBarLook(const Control &c, const ThemeObject *theme)
{
    const ColorScheme *scheme = &theme->scheme();
    SearchBarLook look;
    look.background = own(parseWidgetStateColor(plainValue(c, "bar_bgcolor"), scheme));
    look.overlay = own(parseWidgetStateColor(plainValue(c, "bar_overlay_color"), scheme));
    look.shadowColor = own(parseWidgetStateColor(plainValue(c, "bar_shadow_color"), scheme));
    look.elevation = own(parseWidgetStateDouble(plainValue(c, "bar_elevation")));
    look.side = own(parseWidgetStateBorderSide(plainValue(c, "bar_border_side"), scheme));
    look.shape = own(parseWidgetStateOutlinedBorder(plainValue(c, "bar_shape"), scheme));
    look.padding = own(parseWidgetStatePadding(plainValue(c, "bar_padding")));
    look.textStyle = own(parseWidgetStateTextStyle(plainValue(c, "bar_text_style"), scheme));
    look.hintStyle = own(parseWidgetStateTextStyle(plainValue(c, "bar_hint_text_style"), scheme));
    // Without "bar_size_constraints": 360 to 800 wide, at least 56 high, and unbounded in height.
    look.constraints = parseBoxConstraints(plainValue(c, "bar_size_constraints"))
                           .value_or(BoxConstraints{360, 800, 56, BoxConstraints::kInfinity});
    return look;
}

SearchBarStateLook resolveSearchBarLook(const SearchBarLook &look, WidgetStates states, const ThemeObject *theme)
{
    SearchBarStateLook out;
    // Each resolve below takes the control's entry for these states, else the Material 3 default
    // given here.
    out.fill = look.background.resolve(states, theme->surfaceContainerHigh());
    out.shadowColor = look.shadowColor.resolve(states, theme->shadow());
    out.elevation = look.elevation.resolve(states, kElevation);
    out.shape = look.shape.resolve(states, OutlinedBorder{OutlinedBorder::Type::Stadium, std::nullopt, {}, 0.0});
    // A border side replaces the shape's own side only when it is visible; an invisible one leaves
    // the shape as resolved.
    if (std::optional<BorderSide> side = look.side.resolve(states); side && side->isVisible())
        out.shape.side = side;
    out.padding = look.padding.resolve(states, EdgeInsets{8, 0, 8, 0});

    // Text and hint both start from body-large in the theme's on-surface colors, and the own style
    // is merged over it, so only the fields it sets override.
    const TextStyle base = kit::typeScaleStyle(theme->theme(), "bodyLarge");
    out.text = base;
    out.text.color = theme->onSurface();
    if (std::optional<TextStyle> s = look.textStyle.resolve(states))
        out.text = out.text.merged(*s);
    out.hint = base;
    out.hint.color = theme->onSurfaceVariant();
    if (std::optional<TextStyle> s = look.hintStyle.resolve(states))
        out.hint = out.hint.merged(*s);

    // The state layer: an own overlay for the current states as it is, else the text color at
    // the kit's opacities (drawn by the surface).
    if (look.overlay.isSet()) {
        // Example: an own overlay resolved for Hovered is blended over the fill with `over`; in a
        // plain enabled state the fill stays untouched. stateColor stays invalid here, so the
        // surface draws no layer of its own.
        if (std::optional<QColor> overlay = look.overlay.resolve(states);
            overlay &&
            (states.has(WidgetState::Hovered) || states.has(WidgetState::Focused) || states.has(WidgetState::Pressed)))
            out.fill = over(*overlay, out.fill);
    } else {
        // No own overlay: the surface draws on-surface at the kit's per-state opacities over the
        // unchanged fill.
        out.stateColor = theme->onSurface();
    }
    return out;
}

SearchViewLook readSearchViewLook(const Control &c, const ThemeObject *theme, bool fullScreen)
{
    const ColorScheme *scheme = &theme->scheme();
    SearchViewLook v;
    v.background =
        parseColorStrict(plainValue(c, "view_bgcolor"), scheme, "view_bgcolor").value_or(theme->surfaceContainerHigh());
    v.elevation = getDouble(c, "view_elevation", kElevation);
    // Full-screen: a plain rectangle; otherwise rounded by 28 unless "view_shape" says otherwise.
    v.shape.radius = BorderRadius::all(fullScreen ? 0 : kViewRadius);
    if (!fullScreen)
        if (std::optional<OutlinedBorder> shape = parseOutlinedBorder(plainValue(c, "view_shape"), scheme))
            v.shape = *shape;
    // The side applies in both modes, on top of whichever shape was chosen.
    if (std::optional<BorderSide> side = parseBorderSide(plainValue(c, "view_side"), scheme); side && side->isVisible())
        v.shape.side = side;

    const TextStyle base = kit::typeScaleStyle(theme->theme(), "bodyLarge");
    v.headerText = base;
    v.headerText.color = theme->onSurface();
    if (std::optional<TextStyle> s = parseTextStyle(plainValue(c, "view_header_text_style"), scheme))
        v.headerText = v.headerText.merged(*s);
    v.hintText = base;
    v.hintText.color = theme->onSurfaceVariant();
    if (std::optional<TextStyle> s = parseTextStyle(plainValue(c, "view_hint_text_style"), scheme))
        v.hintText = v.hintText.merged(*s);

    // The default is at least 360 wide and 240 high, unbounded in both directions.
    v.constraints = parseBoxConstraints(plainValue(c, "view_size_constraints"))
                        .value_or(BoxConstraints{360, BoxConstraints::kInfinity, 240, BoxConstraints::kInfinity});
    // The header defaults to 72 high in full screen and 56 otherwise; negative values are clamped
    // to 0.
    v.headerHeight = std::max(0.0, getDouble(c, "view_header_height", fullScreen ? 72 : 56));
    v.barPadding = parseEdgeInsets(plainValue(c, "view_bar_padding")).value_or(EdgeInsets{8, 0, 8, 0});
    // Full screen ignores "view_padding", so the view reaches the page edges.
    v.padding = fullScreen ? EdgeInsets{} : parseEdgeInsets(plainValue(c, "view_padding")).value_or(EdgeInsets{});
    v.divider = parseColorStrict(plainValue(c, "divider_color"), scheme, "divider_color").value_or(theme->outline());
    v.shrinkWrap = getBool(c, "shrink_wrap", false);
    return v;
}

} // namespace fields
