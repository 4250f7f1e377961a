#pragma once

// The outline a surface is drawn, clipped and shadowed with. It is an outlined border's shape
// (utils/shapes.h: rounded, beveled or continuous rectangle, stadium, circle or ellipse); a box
// decoration's rectangle with corner radii, or its circle, is the same outline. One description
// serves the three renderers: QPainter paths (fills, borders, shadows, the software clip), and
// the parameters of the clipping shader (shaders/shape_mask.frag).

#include "utils/box_decoration.h"
#include "utils/shapes.h"

#include <QPainterPath>
#include <QRectF>

namespace kit {

// A rectangle without rounding: the shape of an OutlinedBorder by default.
inline OutlinedBorder rectangleShape()
{
    return OutlinedBorder{};
}
// A rectangle with the same radius at every corner.
OutlinedBorder roundedShape(double radius);
// The outline of a box decoration: its circle, or its rectangle with "border_radius" (the side is
// left out: a decoration's border has four sides of its own).
OutlinedBorder shapeOf(const BoxDecoration &decoration);

// Whether the outline of `shape` is its whole rectangle (no rounding, bevel or curve): such a
// shape clips with an item's plain rectangular clip.
bool isRectangle(const OutlinedBorder &shape);

// The outline grown outwards by `by` on every side (shadow spread, focus ring); `rect` grows by
// the same amount, so a circle stays a circle and a stadium a stadium.
OutlinedBorder grown(const OutlinedBorder &shape, double by);

// What the clipping shader needs to compute the coverage of the outline in a box of `size`.
struct ShapeMask {
    enum class Kind { Rounded, Beveled, Ellipse };
    Kind kind = Kind::Rounded;
    // Rounded and beveled: the corner radii as drawn (clamped, continuous corners reduced).
    BorderRadius radius;
    // Ellipse: its size, centred in the box.
    QSizeF ellipse;
};
ShapeMask shapeMask(const OutlinedBorder &shape, const QSizeF &size);

} // namespace kit
