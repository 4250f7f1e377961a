/*
 * Turns outlined-border descriptions into concrete outlines. Helpers build shapes from a radius or
 * a box decoration, and isRectangle and grown inspect or adjust them. shapeMask resolves a shape,
 * for one box size, into the clamped corner radii or the ellipse size that the clipping shader
 * draws. Continuous corners are reduced to kContinuousShare of their radius and drawn as rounded
 * ones.
 */
#include "kit/surface_shape.h"

#include <algorithm>

namespace kit {

namespace {

// Continuous corners are drawn as rounded corners of this share of their radius (shapes.cpp).
constexpr double kContinuousShare = 0.6;

BorderRadius scaled(const BorderRadius &r, double by)
{
    return {r.topLeft * by, r.topRight * by, r.bottomLeft * by, r.bottomRight * by};
}

} // namespace

OutlinedBorder roundedShape(double radius)
{
    OutlinedBorder shape;
    // A negative radius becomes 0, which gives a plain rectangle.
    shape.radius = BorderRadius::all(std::max(0.0, radius));
    return shape;
}

OutlinedBorder shapeOf(const BoxDecoration &decoration)
{
    OutlinedBorder shape;
    if (decoration.shape == BoxShape::Circle)
        shape.type = OutlinedBorder::Type::Circle;
    else if (decoration.borderRadius)
        shape.radius = *decoration.borderRadius;
    return shape;
}

bool isRectangle(const OutlinedBorder &shape)
{
    switch (shape.type) {
    case OutlinedBorder::Type::RoundedRectangle:
    case OutlinedBorder::Type::BeveledRectangle:
    // The radii are clamped against a very large square so that the test does not depend on any
    // real box size.
    case OutlinedBorder::Type::ContinuousRectangle: return clampRadius(QRectF(0, 0, 1e9, 1e9), shape.radius).isZero();
    case OutlinedBorder::Type::Stadium:
    case OutlinedBorder::Type::Circle: return false;
    }
    // Every enumerated type returns inside the switch, so only a value outside the enum reaches
    // this line.
    return true;
}

OutlinedBorder grown(const OutlinedBorder &shape, double by)
{
    OutlinedBorder g = shape;
    // Only rounded corners grow: a square corner (radius 0) stays square, and shrinking stops at
    // 0. For example, radius 8 grown by 2 gives 10, and grown by -10 gives 0.
    auto grow = [by](double r) { return r > 0 ? std::max(0.0, r + by) : r; };
    g.radius = {grow(shape.radius.topLeft), grow(shape.radius.topRight), grow(shape.radius.bottomLeft),
                grow(shape.radius.bottomRight)};
    return g;
}

ShapeMask shapeMask(const OutlinedBorder &shape, const QSizeF &size)
{
    const QRectF rect(QPointF(0, 0), size);
    ShapeMask mask;
    switch (shape.type) {
    case OutlinedBorder::Type::RoundedRectangle: mask.radius = clampRadius(rect, shape.radius); break;
    case OutlinedBorder::Type::ContinuousRectangle:
        mask.radius = clampRadius(rect, scaled(shape.radius, kContinuousShare));
        break;
    case OutlinedBorder::Type::BeveledRectangle:
        mask.kind = ShapeMask::Kind::Beveled;
        mask.radius = clampRadius(rect, shape.radius);
        break;
    case OutlinedBorder::Type::Stadium:
        // Half the shorter side makes both ends full semicircles; a 100×40 box gives radius 20.
        mask.radius = BorderRadius::all(std::min(size.width(), size.height()) / 2);
        break;
    case OutlinedBorder::Type::Circle: {
        // The circle of the shorter side, stretched towards the box by the eccentricity.
        const double d = std::min(size.width(), size.height());
        mask.kind = ShapeMask::Kind::Ellipse;
        // An eccentricity of 0 gives the circle of the shorter side, and 1 fills the box. For a
        // 100×40 box at 0.5 the ellipse is 70×40.
        mask.ellipse =
            QSizeF(d + (size.width() - d) * shape.eccentricity, d + (size.height() - d) * shape.eccentricity);
        break;
    }
    }
    return mask;
}

} // namespace kit
