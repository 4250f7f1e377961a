#pragma once

// ButtonLook: what a pressable control of the buttons family draws with, as state styles (the
// control's layer, its component theme's, the design's defaults; kit/state_style.h), and the
// values it resolves to for the states the control is in.
//
// The Material buttons, icon buttons, floating buttons, chips and the Cupertino buttons all fill
// one: the readers (material_button_look.h, icon_button_look.h, fab_look.h, chip_look.h,
// cupertino_button_look.h) differ only in the defaults and the keys they read.
//
// State layer: without an explicit overlay color the surface lays the foreground color over the
// fill at the kit's state opacities (hovered 0.08, focused and pressed 0.10); an explicit overlay
// ("overlay_color", "hover_color", ...) is composed over the fill as it is. A look with a
// `pressedOpacity` (Cupertino) fades instead and has no state layer.

#include "kit/state_style.h"
#include "utils/animations.h"
#include "utils/borders.h"
#include "utils/control_enums.h"
#include "utils/geometry.h"
#include "utils/mouse_cursor.h"
#include "utils/shapes.h"
#include "utils/text_style.h"

#include <QColor>
#include <QSizeF>

#include <optional>

struct ButtonLook {
    kit::StateStyle<QColor> foreground; // the label (and icons without a color of their own)
    kit::StateStyle<QColor> iconColor;  // icons given by code; the foreground where not set
    kit::StateStyle<QColor> background;
    kit::StateStyle<QColor> overlay; // an explicit state layer, composed over the fill as it is
    kit::StateStyle<QColor> splash;  // an explicit ripple color
    kit::StateStyle<QColor> shadowColor;
    kit::StateStyle<double> elevation;
    kit::StateStyle<EdgeInsets> padding;
    kit::StateStyle<BorderSide> side; // a side of width 0 draws nothing
    kit::StateStyle<OutlinedBorder> shape;
    kit::StateStyle<TextStyle> textStyle;
    kit::StateStyle<double> iconSize;
    kit::StateStyle<MouseCursor> cursor;
    kit::StateStyle<QSizeF> minimumSize, fixedSize, maximumSize;

    double gap = 8;          // between the icon and the label
    EdgeInsets labelPadding; // around the label
    // Limits of the leading and trailing parts, inside the button's own.
    std::optional<BoxConstraints> leadingLimits, trailingLimits;
    bool iconAfter = false; // the icon follows the label
    Alignment alignment{0, 0};
    ClipBehavior clip = ClipBehavior::None;
    // Cupertino: the pressed control fades to this opacity instead of showing a state layer.
    std::optional<double> pressedOpacity;
    std::optional<QColor> focusRingColor; // the kit's (secondary) where not set
    // The ripple: a centred disc of this radius; where not set it grows from the press to cover
    // the control.
    std::optional<double> splashRadius;
    // Acoustic and haptic feedback on presses. A desktop gives none, so this is carried, not acted on.
    bool enableFeedback = true;
};

// The look for one set of states.
struct ButtonStateLook {
    QColor foreground, iconColor;
    QColor fill;        // an explicit overlay composed in
    QColor stateColor;  // the state layer's color (invalid: none)
    QColor rippleColor; // invalid: no ripple
    QColor shadowColor;
    double elevation = 0;
    EdgeInsets padding;
    OutlinedBorder shape; // with the resolved side
    TextStyle textStyle;
    double iconSize = 24;
    MouseCursor cursor = MouseCursor::Basic;
    std::optional<QSizeF> minimumSize, fixedSize, maximumSize;
};

ButtonStateLook resolveButtonLook(const ButtonLook &look, WidgetStates states);

namespace buttons {

// The milliseconds of an animation style's duration; the kit's short motion where not given.
int animationMillis(const std::optional<Micros> &duration);

// `color` at `opacity` times its own alpha.
QColor withOpacity(QColor color, double opacity);

// A layer of a plain color the control or a theme gives: it holds in every state but "disabled",
// where the design's disabled color takes over; a state map is taken as it is.
kit::StateLayer<QColor> enabledLayer(const std::optional<StateMap<QColor>> &map);
kit::StateLayer<double> enabledLayer(const std::optional<StateMap<double>> &map);

// A default layer: `value` in every state, `disabled` while disabled.
template <typename T> kit::StateLayer<T> defaultLayer(T value, std::optional<T> disabled = std::nullopt)
{
    StateMap<std::optional<T>> map;
    if (disabled)
        map.entries.emplace_back("disabled", std::move(disabled));
    map.defaultValue = std::move(value);
    return map;
}

// A state map of single values, first matching entry first (`{"disabled", x}, {"hovered", y}`).
template <typename T>
kit::StateLayer<T> statesLayer(std::initializer_list<std::pair<const char *, T>> entries, T otherwise)
{
    StateMap<std::optional<T>> map;
    for (const auto &[state, value] : entries)
        map.entries.emplace_back(state, value);
    map.defaultValue = std::move(otherwise);
    return map;
}

// A plain value given by the control (its own property), as a layer that holds in every state.
template <typename T> kit::StateLayer<T> plainLayer(std::optional<T> value)
{
    return kit::uniformLayer(std::move(value));
}

} // namespace buttons
