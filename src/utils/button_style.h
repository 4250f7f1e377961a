#pragma once

// Button styles: per-state colors, elevation, padding, side, shape, text style, cursor and sizes,
// plus alignment, density, animation duration and the feedback flag. Also the floating action
// button location and the notched shapes of bottom bars.

#include "utils/animations.h"
#include "utils/state_values.h"
#include "utils/theme_enums.h"

#include <QPointF>

#include <variant>

struct ButtonStyle {
    std::optional<StateMap<QColor>> foregroundColor, backgroundColor, overlayColor, shadowColor, iconColor;
    std::optional<StateMap<double>> elevation, iconSize;
    std::optional<StateMap<EdgeInsets>> padding;
    std::optional<StateMap<BorderSide>> side;
    std::optional<StateMap<OutlinedBorder>> shape;
    // The resolved style stands alone: it does not inherit from the surrounding text.
    std::optional<StateMap<TextStyle>> textStyle;
    std::optional<StateMap<MouseCursor>> mouseCursor;
    std::optional<StateMap<QSizeF>> fixedSize, minimumSize, maximumSize;
    std::optional<Micros> animationDuration;
    std::optional<Alignment> alignment;
    std::optional<bool> enableFeedback;
    std::optional<VisualDensity> visualDensity;
};

// The final fallbacks of the state-dependent entries.
struct ButtonStyleDefaults {
    std::optional<QColor> foregroundColor, backgroundColor, overlayColor, shadowColor;
    std::optional<double> elevation;
    std::optional<EdgeInsets> padding;
    std::optional<BorderSide> borderSide;
    std::optional<OutlinedBorder> shape;
};

// Not a map → not set. A side without "color" takes the scheme's outline color.
std::optional<ButtonStyle> parseButtonStyle(const Value &value, const ColorScheme *scheme, const ButtonStyleDefaults &defaults = {});

// Standard floating action button locations.
enum class FabLocation {
    CenterDocked, CenterFloat, CenterTop, EndContained, EndDocked, EndFloat, EndTop, MiniCenterDocked,
    MiniCenterFloat, MiniCenterTop, MiniEndFloat, MiniEndTop, MiniStartDocked, MiniStartFloat,
    MiniStartTop, StartDocked, StartFloat, StartTop
};
template <> struct EnumTraits<FabLocation> {
    static constexpr std::array<std::string_view, 18> names{
        "centerDocked", "centerFloat", "centerTop", "endContained", "endDocked", "endFloat", "endTop",
        "miniCenterDocked", "miniCenterFloat", "miniCenterTop", "miniEndFloat", "miniEndTop", "miniStartDocked",
        "miniStartFloat", "miniStartTop", "startDocked", "startFloat", "startTop"};
};
// An offset places the button there; a name is a standard location; otherwise end-float.
using FabPlacement = std::variant<FabLocation, QPointF>;
FabPlacement parseFloatingActionButtonLocation(const Value &value);

// The shape of a bottom bar with a notch for a floating button.
struct NotchedShape {
    enum class Type { Circular, Automatic };
    Type type = Type::Circular;
    bool inverted = false;                 // circular
    OutlinedBorder host{OutlinedBorder::Type::ContinuousRectangle, std::nullopt, {}, 0.0}; // automatic
    std::optional<OutlinedBorder> guest;   // automatic
};
std::optional<NotchedShape> parseNotchedShape(const Value &value, const ColorScheme *scheme);
