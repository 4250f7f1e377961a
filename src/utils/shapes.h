#pragma once

// Outlined shapes: rounded rectangle, stadium, circle, beveled and continuous rectangle.

#include "utils/borders.h"

#include <QPainterPath>
#include <QRectF>

struct OutlinedBorder {
    enum class Type { RoundedRectangle, Stadium, Circle, BeveledRectangle, ContinuousRectangle };
    Type type = Type::RoundedRectangle;
    std::optional<BorderSide> side;
    BorderRadius radius;
    double eccentricity = 0.0; // circle only: 0 a circle, 1 an ellipse filling the box
    friend bool operator==(const OutlinedBorder &, const OutlinedBorder &) = default;

    // The outline of this shape drawn in `rect`.
    QPainterPath path(const QRectF &rect) const;
};

// {"_type" (compared in lower case), "side", "radius", "eccentricity"}; an unknown type or a
// value that is not a map → not set. Also known as parseShape / parseShapeBorder.
std::optional<OutlinedBorder> parseOutlinedBorder(const Value &value, const ColorScheme *scheme);
inline std::optional<OutlinedBorder> parseShape(const Value &value, const ColorScheme *scheme)
{
    return parseOutlinedBorder(value, scheme);
}

// A rectangle whose corners have the given radii (clamped so that neighbours do not overlap).
QPainterPath roundedRectPath(const QRectF &rect, const BorderRadius &radius);
// The radii a rounded or beveled rectangle of `rect` draws: each at least 0, all scaled down
// together when two neighbours along an edge would overlap.
BorderRadius clampRadius(const QRectF &rect, BorderRadius radius);
