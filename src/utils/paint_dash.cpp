/*
 * Turns painter paths into polylines and cuts those polylines into dashes. flattenContours walks
 * the path's elements: each move starts a new point list, and each cubic curve is replaced by
 * sample points. dashPath then measures each polyline by its running length and makes one
 * moveTo/lineTo sub-path for each drawn pattern entry.
 */
#include "utils/paint_dash.h"

#include <algorithm>
#include <cmath>

namespace {

double distance(QPointF a, QPointF b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

void flattenCubic(std::vector<QPointF> &out, QPointF p0, QPointF p1, QPointF p2, QPointF p3, double tolerance)
{
    // Wang's bound on the number of line pieces that keep within `tolerance` of the curve.
    const QPointF a = p0 - 2 * p1 + p2, b = p1 - 2 * p2 + p3;
    const double m = std::max(std::hypot(a.x(), a.y()), std::hypot(b.x(), b.y()));
    // The piece count is clamped to 1…4096. A straight curve (m = 0) gives one piece; with
    // tolerance 0.1 and m = 30 it gives ceil(sqrt(225)) = 15 pieces.
    const int n = std::clamp(int(std::ceil(std::sqrt(0.75 * m / tolerance))), 1, 4096);
    // Sampling starts after t = 0 because p0 is already the contour's last point.
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / n, u = 1 - t;
        out.push_back(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3);
    }
}

} // namespace

std::vector<std::vector<QPointF>> flattenContours(const QPainterPath &path, double tolerance)
{
    std::vector<std::vector<QPointF>> contours;
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement: contours.push_back({QPointF(e.x, e.y)}); break;
        case QPainterPath::LineToElement:
            // A line or curve that comes before any move starts from the origin.
            if (contours.empty())
                contours.push_back({QPointF(0, 0)});
            contours.back().emplace_back(e.x, e.y);
            break;
        case QPainterPath::CurveToElement: {
            if (contours.empty())
                contours.push_back({QPointF(0, 0)});
            // Qt stores a cubic as this element, holding the first control point, followed by two
            // data elements. A path that is cut short ends the walk with the contours collected so
            // far.
            if (i + 2 >= count)
                return contours;
            const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            flattenCubic(contours.back(), contours.back().back(), QPointF(e.x, e.y), QPointF(c2.x, c2.y),
                         QPointF(end.x, end.y), tolerance);
            // Skips the two data elements just used.
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement: break;
        }
    }
    return contours;
}

QPainterPath dashPath(const QPainterPath &path, const std::vector<double> &pattern, size_t maxDashes)
{
    double sum = 0;
    for (double p : pattern)
        sum += std::max(p, 0.0);
    // This check comes before the walk because with no positive length the loop below would never
    // advance.
    if (pattern.empty() || !(sum > 0))
        return path;

    QPainterPath out;
    size_t index = 0, dashes = 0;
    for (const std::vector<QPointF> &pts : flattenContours(path)) {
        std::vector<double> at(pts.size(), 0.0); // distance from the contour's start to each point
        for (size_t k = 1; k < pts.size(); ++k)
            at[k] = at[k - 1] + distance(pts[k - 1], pts[k]);
        // Every contour holds at least one point, so at.back() exists. A single-point contour has
        // length 0 and gets no dashes.
        const double length = at.back();
        // The point at distance `d`, with `seg` the piece it lies on (moved forward only).
        size_t seg = 0;
        auto pointAt = [&](double d) {
            while (seg + 2 < pts.size() && at[seg + 1] < d)
                ++seg;
            if (pts.size() < 2)
                return pts.front();
            const double piece = at[seg + 1] - at[seg];
            const double f = piece > 0 ? std::clamp((d - at[seg]) / piece, 0.0, 1.0) : 0.0;
            return pts[seg] + (pts[seg + 1] - pts[seg]) * f;
        };
        double d = 0;
        bool draw = true;
        // Example with pattern {10, 5} on a contour 22 long: dashes cover 0–10 and 15–22, the
        // second cut off at the end, and the next contour starts with the 5 entry, drawn.
        while (d < length) {
            const double p = std::max(pattern[index], 0.0);
            index = (index + 1) % pattern.size();
            if (draw && p > 0) {
                // Dashes are counted across the whole path; once the limit is passed, the dashes
                // made so far are returned.
                if (++dashes > maxDashes)
                    return out;
                const double to = std::min(d + p, length);
                out.moveTo(pointAt(d));
                // Interior vertices strictly before the dash's end keep the corners; pointAt(d)
                // has already moved seg to the piece holding the dash's start.
                for (size_t k = seg + 1; k < pts.size() && at[k] < to; ++k)
                    out.lineTo(pts[k]);
                out.lineTo(pointAt(to));
            }
            d += p;
            draw = !draw;
        }
    }
    return out;
}
