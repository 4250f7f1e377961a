/*
 * Builds QPainterPaths from a canvas path's element list, along with the conic, end-point arc and
 * radian arc helpers those elements need. buildCanvasPath walks the list in order and hands each
 * map, by its "_type", either to a QPainterPath call or to conicTo, arcToPoint or addArc. It
 * recurses for "SubPath", whose finished path is shifted by its x/y and appended. conicTo and
 * arcToPoint both start from the path's current position, so each relies on the elements before it
 * having placed that point.
 */
#include "controls/canvas/canvas_path.h"

#include "utils/borders.h"
#include "utils/numbers.h"
#include "utils/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Reads one number of an element, with 0 as the fallback when the key gives none.
double num(const Value &element, const char *key)
{
    return parseDouble(element[key], 0.0);
}

// true, or a text that reads "true" in any case; other values false; not set → `fallback`.
bool flag(const Value &value, bool fallback)
{
    if (value.isNull())
        return fallback;
    if (value.isBool())
        return value.toBool();
    // The text is compared without regard to case, so "TRUE" and "True" count as true; numbers
    // such as 1 are false.
    return value.isString() && QString::fromUtf8(value.stringView().data(), qsizetype(value.stringView().size()))
                                       .compare(u"true", Qt::CaseInsensitive) == 0;
}

double degrees(double radians)
{
    // For example, π/2 gives 90.
    return radians * 180 / std::numbers::pi;
}

QRectF box(const Value &e)
{
    return QRectF(num(e, "x"), num(e, "y"), num(e, "width"), num(e, "height"));
}

} // namespace

void conicTo(QPainterPath &path, QPointF control, QPointF end, double w)
{
    const QPointF start = path.currentPosition();
    // With weight 0 the middle term drops out, so every piece lies on the straight chord from
    // start to end.
    if (!std::isfinite(w) || w < 0)
        w = 0;
    // A conic of weight 1 is exactly the ordinary quadratic Bézier, which Qt draws without
    // approximation.
    if (w == 1) {
        path.quadTo(control, end);
        return;
    }
    // Line pieces along the rational quadratic; enough of them for a smooth curve at its size.
    const double reach = QLineF(start, control).length() + QLineF(control, end).length();
    // The piece count grows with the square root of the control polygon's length: a reach of 100
    // gives ⌈10·3⌉ = 30 pieces, a tiny curve still gets 8 and a huge one at most 512.
    const int pieces = std::clamp(int(std::ceil(std::sqrt(reach) * 3)), 8, 512);
    for (int i = 1; i <= pieces; ++i) {
        const double t = double(i) / pieces, u = 1 - t;
        // Weights of the rational quadratic at t, normalised by d: at t = 0.5 with w = 2, a = c =
        // 0.25, b = 1 and d = 1.5, so the point leans further toward the control point than with w
        // = 1 (b = 0.5, d = 1).
        const double a = u * u, b = 2 * w * t * u, c = t * t;
        const double d = a + b + c;
        path.lineTo((a * start + b * control + c * end) / d);
    }
}

void arcToPoint(QPainterPath &path, QPointF end, double radius, bool largeArc, bool clockwise)
{
    const QPointF start = path.currentPosition();
    double r = std::abs(radius);
    // A zero, NaN or infinite radius, or coinciding ends, give a straight line; this also avoids
    // dividing by a zero half-chord below.
    if (!std::isfinite(r) || r == 0 || start == end) {
        path.lineTo(end);
        return;
    }
    // A circle through both ends: its centre lies on the chord's bisector.
    const QPointF half = (start - end) / 2;
    const double halfChord2 = half.x() * half.x() + half.y() * half.y();
    // A radius shorter than half the chord grows to exactly half of it: ends 10 apart with radius
    // 3 give r = 5, the centre at the midpoint and a half circle.
    if (halfChord2 > r * r)
        r = std::sqrt(halfChord2);
    // The centre's distance from the midpoint as a multiple of the half-chord, so scaling the half
    // vector turned by 90° by it lands on the bisector. With half-chord 3 and r = 5 it is 4/3, an
    // offset of 4, and 3-4-5 checks.
    const double along = std::sqrt(std::max(0.0, (r * r - halfChord2) / halfChord2));
    // Of the two centres, mirror images across the chord, equal flags pick one side and differing
    // flags the other.
    const double sign = largeArc == clockwise ? -1.0 : 1.0;
    const QPointF centreOffset(sign * along * half.y(), -sign * along * half.x());
    const QPointF centre = centreOffset + (start + end) / 2;
    const double a1 = std::atan2(start.y() - centre.y(), start.x() - centre.x());
    const double a2 = std::atan2(end.y() - centre.y(), end.x() - centre.x());
    // The sweep is made to follow the direction: positive (clockwise on a y-down screen) when
    // clockwise, negative otherwise. For example, a1 = 170° and a2 = −170° give −340°, which
    // clockwise turns into 20°.
    double sweep = a2 - a1;
    if (clockwise && sweep < 0)
        sweep += 2 * std::numbers::pi;
    else if (!clockwise && sweep > 0)
        sweep -= 2 * std::numbers::pi;
    // The circle's bounding square; without a move, arcTo joins the current point to the arc's
    // start with a line.
    addArc(path, QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), a1, sweep, false);
}

void addArc(QPainterPath &path, const QRectF &box, double startAngle, double sweepAngle, bool moveFirst)
{
    // Qt's angles are degrees counter-clockwise on screen.
    if (moveFirst)
        path.arcMoveTo(box, -degrees(startAngle));
    path.arcTo(box, -degrees(startAngle), -degrees(sweepAngle));
}

QPainterPath buildCanvasPath(const Value &elements)
{
    QPainterPath path;
    // A value that is not a list gives an empty path; entries that are not maps, and unknown
    // types, are skipped.
    if (!elements.isList())
        return path;
    for (const Value &e : elements.list()) {
        if (!e.isMap())
            continue;
        const Value &type = e["_type"];
        if (type == "MoveTo") {
            path.moveTo(num(e, "x"), num(e, "y"));
        } else if (type == "LineTo") {
            path.lineTo(num(e, "x"), num(e, "y"));
        } else if (type == "Arc") {
            addArc(path, box(e), num(e, "start_angle"), num(e, "sweep_angle"), true);
        } else if (type == "ArcTo") {
            // When unset, large_arc reads false and clockwise reads true.
            arcToPoint(path, QPointF(num(e, "x"), num(e, "y")), num(e, "radius"), flag(e["large_arc"], false),
                       flag(e["clockwise"], true));
        } else if (type == "Oval") {
            path.addEllipse(box(e));
        } else if (type == "Rect") {
            path.addPath(roundedRectPath(box(e), parseBorderRadius(e["border_radius"]).value_or(BorderRadius{})));
        } else if (type == "QuadraticTo") {
            conicTo(path, QPointF(num(e, "cp1x"), num(e, "cp1y")), QPointF(num(e, "x"), num(e, "y")), num(e, "w"));
        } else if (type == "CubicTo") {
            path.cubicTo(num(e, "cp1x"), num(e, "cp1y"), num(e, "cp2x"), num(e, "cp2y"), num(e, "x"), num(e, "y"));
        } else if (type == "SubPath") {
            // Nested SubPaths add their offsets together, since each inner path is translated
            // before the outer one is.
            path.addPath(buildCanvasPath(e["elements"]).translated(num(e, "x"), num(e, "y")));
        } else if (type == "Close") {
            path.closeSubpath();
        }
    }
    return path;
}
