#pragma once

// Border sides, borders, corner radii and the state-dependent border side.

#include "protocol/value.h"
#include "utils/color_scheme.h"
#include "utils/enums.h"
#include "utils/widget_state.h"

#include <QColor>

#include <optional>

enum class BorderStyle { None, Solid };
template <> struct EnumTraits<BorderStyle> {
    static constexpr std::array<std::string_view, 2> names{"none", "solid"};
};

struct BorderSide {
    QColor color = Qt::black;
    double width = 1.0;
    BorderStyle style = BorderStyle::Solid;
    double strokeAlign = -1.0; // -1 inside the edge, 0 centred, 1 outside
    bool isVisible() const { return style != BorderStyle::None && width > 0; }
    friend bool operator==(const BorderSide &, const BorderSide &) = default;
};

// {"color" (default `defaultColor`), "width" 1.0, "stroke_align" -1.0, "style" "solid"};
// anything but a map → not set.
std::optional<BorderSide> parseBorderSide(const Value &value, const ColorScheme *scheme, QColor defaultColor = Qt::black);

struct Border {
    std::optional<BorderSide> top, right, bottom, left;
    bool isUniform() const { return top == right && right == bottom && bottom == left; }
    friend bool operator==(const Border &, const Border &) = default;
};
// {"top", "right", "bottom", "left"}, each a border side; a missing side is no side.
std::optional<Border> parseBorder(const Value &value, const ColorScheme *scheme);

// A number r → a circular radius r.
std::optional<double> parseRadius(const Value &value);

struct BorderRadius {
    double topLeft = 0, topRight = 0, bottomLeft = 0, bottomRight = 0;
    static BorderRadius all(double r) { return {r, r, r, r}; }
    bool isZero() const { return topLeft == 0 && topRight == 0 && bottomLeft == 0 && bottomRight == 0; }
    friend bool operator==(const BorderRadius &, const BorderRadius &) = default;
};
// A number r → r at all four corners; {"top_left", "top_right", "bottom_left", "bottom_right"},
// missing corners 0.
std::optional<BorderRadius> parseBorderRadius(const Value &value);

// One border-side map (it has a "width" or "color" key) applying in every state, or a map from
// state names to border-side maps. Keys are trimmed and lower-cased; resolves to no side when no
// entry applies.
std::optional<StateMap<BorderSide>> parseWidgetStateBorderSide(const Value &value, const ColorScheme *scheme);
