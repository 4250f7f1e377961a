/*
 * Resolves a ButtonLook against the current widget states into the concrete colors, sizes, shape
 * and cursor that ButtonItem hands to its surface and parts, with helpers for durations, opacities
 * and enabled-only state maps. Each property falls back to a fixed default when the look gives
 * none for those states. A state layer is set up only for an enabled look without a pressed
 * opacity: either an explicit overlay blended into the fill or the foreground as the surface's
 * state color, plus a ripple color.
 */
#include "controls/buttons/button_look.h"

#include "kit/kit_tokens.h"

namespace {

// One color as it lies over another.
QColor over(const QColor &top, const QColor &bottom)
{
    // Source-over alpha; for example a top at alpha 0.5 over an opaque bottom gives alpha 1.
    const double a = top.alphaF() + bottom.alphaF() * (1 - top.alphaF());
    if (a <= 0)
        return QColor(Qt::transparent);
    // Each channel is weighted by its alpha and divided by the result's alpha; for white at 0.5
    // over opaque black, red is (1×0.5 + 0×1×0.5)/1 = 0.5.
    auto mix = [&](double t, double b) { return (t * top.alphaF() + b * bottom.alphaF() * (1 - top.alphaF())) / a; };
    return QColor::fromRgbF(float(mix(top.redF(), bottom.redF())), float(mix(top.greenF(), bottom.greenF())),
                            float(mix(top.blueF(), bottom.blueF())), float(a));
}

template <typename T> kit::StateLayer<T> enabledOnly(const std::optional<StateMap<T>> &map)
{
    if (!map)
        return std::nullopt;
    kit::StateLayer<T> out = kit::layerOf(map);
    // Disabled controls take the design's disabled value unless the map names that state.
    for (const auto &entry : out->entries)
        if (entry.first == "disabled")
            return out;
    // A map without a "disabled" entry gets one with no value, placed first.
    out->entries.insert(out->entries.begin(), {std::string("disabled"), std::nullopt});
    return out;
}

} // namespace

namespace buttons {

int animationMillis(const std::optional<Micros> &duration)
{
    // With no duration, the kit's short duration is used.
    if (!duration)
        return kit::kShortDuration3;
    // Durations are truncated to whole milliseconds and negative ones become 0, which setFill
    // treats as an immediate change; for example 1500 µs gives 1.
    return int(std::max<int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(*duration).count()));
}

QColor withOpacity(QColor color, double opacity)
{
    // The existing alpha is multiplied; for example alpha 0.8 with opacity 0.1 gives 0.08.
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

kit::StateLayer<QColor> enabledLayer(const std::optional<StateMap<QColor>> &map)
{
    return enabledOnly(map);
}

kit::StateLayer<double> enabledLayer(const std::optional<StateMap<double>> &map)
{
    return enabledOnly(map);
}

} // namespace buttons

ButtonStateLook resolveButtonLook(const ButtonLook &look, WidgetStates states)
{
    ButtonStateLook out;
    const bool disabled = states.has(WidgetState::Disabled);
    out.foreground = look.foreground.resolve(states, Qt::black);
    // Icons take the foreground unless the look names an icon color.
    out.iconColor = look.iconColor.resolve(states).value_or(out.foreground);
    out.fill = look.background.resolve(states, Qt::transparent);
    out.shadowColor = look.shadowColor.resolve(states, Qt::black);
    out.elevation = look.elevation.resolve(states, 0.0);
    out.padding = look.padding.resolve(states, EdgeInsets{});
    out.shape = look.shape.resolve(states, OutlinedBorder{OutlinedBorder::Type::Stadium, std::nullopt, {}, 0.0});
    // Only a visible side replaces the shape's own side.
    if (std::optional<BorderSide> side = look.side.resolve(states); side && side->isVisible())
        out.shape.side = side;
    out.textStyle = look.textStyle.resolve(states, TextStyle{});
    // The text color is always the foreground, over any color in the text style.
    out.textStyle.color = out.foreground;
    out.iconSize = look.iconSize.resolve(states, 24.0);
    // With no cursor in the look, a disabled button shows the basic cursor and an enabled one the
    // click cursor.
    out.cursor = look.cursor.resolve(states, disabled ? MouseCursor::Basic : MouseCursor::Click);
    out.minimumSize = look.minimumSize.resolve(states);
    out.fixedSize = look.fixedSize.resolve(states);
    out.maximumSize = look.maximumSize.resolve(states);

    if (look.pressedOpacity || disabled)
        return out; // no state layer, no ripple
    // The state layer: an explicit overlay for the current states as it is, else the foreground
    // at the kit's opacities (drawn by the surface).
    if (std::optional<QColor> overlay = look.overlay.resolve(states)) {
        // The overlay is blended only while hovered, focused or pressed; for example a half-opaque
        // overlay over a transparent fill gives the overlay at alpha 0.5.
        if (states.has(WidgetState::Hovered) || states.has(WidgetState::Focused) || states.has(WidgetState::Pressed))
            out.fill = over(*overlay, out.fill);
    } else {
        // With an overlay, no state color is set, so the surface draws no second layer over the
        // blended fill.
        out.stateColor = out.foreground;
    }
    // The ripple defaults to the foreground at the kit's pressed opacity.
    out.rippleColor =
        look.splash.resolve(states).value_or(buttons::withOpacity(out.foreground, kit::kPressedStateOpacity));
    return out;
}
