/*
 * Parses outline-shape maps and builds the QPainterPath each shape draws inside a rectangle. Every
 * rounded or beveled path first passes its radii through clampRadius, so oversized, negative or
 * non-finite radii never produce self-overlapping corners. OutlinedBorder::path picks the
 * construction by type; stadium and continuous shapes derive their radii and reuse
 * roundedRectPath, and circles are drawn as ellipses.
 */
#include "utils/shapes.h"

#include <algorithm>
#include <cmath>

std::optional<OutlinedBorder> parseOutlinedBorder(const Value &value, const ColorScheme *scheme)
{
    if (!value.isMap())
        return std::nullopt;
    std::string type = toLowerAscii(valueText(value["_type"]));
    OutlinedBorder shape;
    // The type is checked before anything else is read, so an unknown "_type" gives no shape at
    // all rather than a default rectangle.
    if (type == "roundedrectangle")
        shape.type = OutlinedBorder::Type::RoundedRectangle;
    else if (type == "stadium")
        shape.type = OutlinedBorder::Type::Stadium;
    else if (type == "circle")
        shape.type = OutlinedBorder::Type::Circle;
    else if (type == "beveledrectangle")
        shape.type = OutlinedBorder::Type::BeveledRectangle;
    else if (type == "continuousrectangle")
        shape.type = OutlinedBorder::Type::ContinuousRectangle;
    else
        return std::nullopt;
    shape.side = parseBorderSide(value["side"], scheme);
    shape.radius = parseBorderRadius(value["radius"]).value_or(BorderRadius{});
    // Out-of-range eccentricity is clamped into 0..1, e.g. 3 becomes 1.
    shape.eccentricity = std::clamp(parseDouble(value["eccentricity"], 0.0), 0.0, 1.0);
    return shape;
}

BorderRadius clampRadius(const QRectF &rect, BorderRadius r)
{
    // NaN and infinite radii become 0, and so do negative ones.
    auto fix = [](double v) { return std::isfinite(v) ? std::max(0.0, v) : 0.0; };
    r = {fix(r.topLeft), fix(r.topRight), fix(r.bottomLeft), fix(r.bottomRight)};
    // Scale all radii down together when two neighbours would overlap along an edge.
    double scale = 1.0;
    auto limit = [&](double sum, double length) {
        // The sum > 0 test keeps a zero sum away from the division when the length is negative.
        if (sum > length && sum > 0)
            scale = std::min(scale, length / sum);
    };
    // Example: a 100×40 rect with all radii 30 passes the width checks (60 ≤ 100) but fails the
    // height ones (60 > 40), so scale = 40/60 and every radius becomes 20.
    limit(r.topLeft + r.topRight, rect.width());
    limit(r.bottomLeft + r.bottomRight, rect.width());
    limit(r.topLeft + r.bottomLeft, rect.height());
    limit(r.topRight + r.bottomRight, rect.height());
    return {r.topLeft * scale, r.topRight * scale, r.bottomLeft * scale, r.bottomRight * scale};
}

QPainterPath roundedRectPath(const QRectF &rect, const BorderRadius &radius)
{
    BorderRadius r = clampRadius(rect, radius);
    QPainterPath p;
    // The outline runs clockwise on screen from the end of the top-left corner; Qt's arc angles
    // are counter-clockwise from 3 o'clock, so each corner sweeps -90 degrees.
    p.moveTo(rect.left() + r.topLeft, rect.top());
    p.lineTo(rect.right() - r.topRight, rect.top());
    p.arcTo(QRectF(rect.right() - 2 * r.topRight, rect.top(), 2 * r.topRight, 2 * r.topRight), 90, -90);
    p.lineTo(rect.right(), rect.bottom() - r.bottomRight);
    p.arcTo(QRectF(rect.right() - 2 * r.bottomRight, rect.bottom() - 2 * r.bottomRight, 2 * r.bottomRight, 2 * r.bottomRight), 0, -90);
    p.lineTo(rect.left() + r.bottomLeft, rect.bottom());
    p.arcTo(QRectF(rect.left(), rect.bottom() - 2 * r.bottomLeft, 2 * r.bottomLeft, 2 * r.bottomLeft), 270, -90);
    p.lineTo(rect.left(), rect.top() + r.topLeft);
    p.arcTo(QRectF(rect.left(), rect.top(), 2 * r.topLeft, 2 * r.topLeft), 180, -90);
    p.closeSubpath();
    return p;
}

static QPainterPath beveledPath(const QRectF &rect, const BorderRadius &radius)
{
    BorderRadius r = clampRadius(rect, radius);
    QPainterPath p;
    p.moveTo(rect.left() + r.topLeft, rect.top());
    p.lineTo(rect.right() - r.topRight, rect.top());
    // Each corner is cut by one straight line that reaches r along both edges it joins.
    p.lineTo(rect.right(), rect.top() + r.topRight);
    p.lineTo(rect.right(), rect.bottom() - r.bottomRight);
    p.lineTo(rect.right() - r.bottomRight, rect.bottom());
    p.lineTo(rect.left() + r.bottomLeft, rect.bottom());
    p.lineTo(rect.left(), rect.bottom() - r.bottomLeft);
    p.lineTo(rect.left(), rect.top() + r.topLeft);
    p.closeSubpath();
    return p;
}

QPainterPath OutlinedBorder::path(const QRectF &rect) const
{
    switch (type) {
    case Type::RoundedRectangle: return roundedRectPath(rect, radius);
    case Type::BeveledRectangle: return beveledPath(rect, radius);
    case Type::ContinuousRectangle: {
        // A squircle-like corner: a rounded corner of a smaller radius reads the same at a glance.
        BorderRadius r{radius.topLeft * 0.6, radius.topRight * 0.6, radius.bottomLeft * 0.6, radius.bottomRight * 0.6};
        return roundedRectPath(rect, r);
    }
    // Half the shorter side on every corner: a 100×40 rect gets radius 20, giving semicircular
    // ends.
    case Type::Stadium: return roundedRectPath(rect, BorderRadius::all(std::min(rect.width(), rect.height()) / 2));
    case Type::Circle: {
        double d = std::min(rect.width(), rect.height());
        // For a 100×40 rect with eccentricity 0.5: d = 40, w = 40 + 60·0.5 = 70, h = 40, centred
        // on the rect.
        double w = d + (rect.width() - d) * eccentricity;
        double h = d + (rect.height() - d) * eccentricity;
        QPainterPath p;
        p.addEllipse(QRectF(rect.center().x() - w / 2, rect.center().y() - h / 2, w, h));
        return p;
    }
    }
    // Reached only for a Type value outside the listed enumerators, which gives an empty path.
    return {};
}
