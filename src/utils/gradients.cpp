/*
 * Decodes gradient descriptions from protocol values into a Gradient, and turns a Gradient into a
 * Qt gradient for one painted box. parseGradient checks the type first, then reads the colors
 * through parseGradientColors, which throws DecodeError on bad input. It then filters the stops
 * and fills only the geometry fields of its own type, so the rest keep their struct defaults.
 * toQGradient maps alignments into the box and rewrites sweep stops to suit Qt's conical
 * direction. effectiveStops supplies evenly spaced stops wherever none were kept.
 */
#include "utils/gradients.h"

#include "utils/colors.h"
#include "utils/decode_error.h"
#include "utils/numbers.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

// An empty list gives an empty vector without error, but one item that is not a color rejects the
// whole list instead of being skipped.
std::vector<QColor> parseGradientColors(const Value &colors, const ColorScheme *scheme)
{
    if (!colors.isList())
        throw DecodeError("Gradient needs a list of colors");
    std::vector<QColor> result;
    for (const Value &item : colors.list()) {
        auto c = parseColor(item, scheme);
        if (!c)
            throw DecodeError("Invalid gradient color: " + item.toDebugString());
        result.push_back(*c);
    }
    return result;
}

// A non-map or an unknown "_type" returns nullopt quietly, but a known type with bad colors
// throws.
std::optional<Gradient> parseGradient(const Value &value, const ColorScheme *scheme)
{
    if (!value.isMap())
        return std::nullopt;
    const Value &type = value["_type"];
    Gradient g;
    if (type == "linear")
        g.type = Gradient::Type::Linear;
    else if (type == "radial")
        g.type = Gradient::Type::Radial;
    else if (type == "sweep")
        g.type = Gradient::Type::Sweep;
    else
        return std::nullopt;

    g.colors = parseGradientColors(value["colors"], scheme);
    // Stops are clamped before the length check. For example, 3 colors with stops [0, "x", 2] keep
    // [0, 1]; 2 ≠ 3, so all are cleared and effectiveStops spaces them evenly.
    if (value["stops"].isList()) {
        for (const Value &item : value["stops"].list())
            if (item.isNumber())
                g.stops.push_back(std::clamp(item.toDouble(), 0.0, 1.0));
        if (g.stops.size() != g.colors.size())
            g.stops.clear();
    }
    g.rotation = parseDouble(value["rotation"]);
    g.tileMode = parseEnum(value["tile_mode"], TileMode::Clamp);
    switch (g.type) {
    case Gradient::Type::Linear:
        g.begin = parseAlignment(value["begin"], Alignment::centerLeft());
        g.end = parseAlignment(value["end"], Alignment::centerRight());
        break;
    case Gradient::Type::Radial:
        g.center = parseAlignment(value["center"], Alignment::center());
        g.radius = parseDouble(value["radius"], 0.5);
        // Left unset when absent or invalid; toQGradient then puts the focal point at the center.
        g.focal = parseAlignment(value["focal"]);
        g.focalRadius = parseDouble(value["focal_radius"], 0.0);
        break;
    case Gradient::Type::Sweep:
        g.center = parseAlignment(value["center"], Alignment::center());
        g.startAngle = parseDouble(value["start_angle"], 0.0);
        g.endAngle = parseDouble(value["end_angle"], 2 * std::numbers::pi);
        break;
    }
    return g;
}

// Three colors give 0, 0.5, 1; one color gives 0; no colors give an empty list.
std::vector<double> Gradient::effectiveStops() const
{
    if (!stops.empty())
        return stops;
    std::vector<double> even;
    size_t n = colors.size();
    for (size_t i = 0; i < n; ++i)
        even.push_back(n == 1 ? 0.0 : double(i) / double(n - 1));
    return even;
}

QGradient Gradient::toQGradient(const QRectF &rect) const
{
    // Maps an alignment onto the box: centerLeft in a 200×100 rect at the origin lands at (0, 50).
    auto at = [&](Alignment a) { return rect.topLeft() + a.pointIn(rect.size()); };
    QGradient out;
    switch (type) {
    case Type::Linear: out = QLinearGradient(at(begin), at(end)); break;
    case Type::Radial: {
        // radius and focalRadius are fractions of the shorter side: radius 0.5 in a 200×100 box is
        // 50.
        double shortest = std::min(rect.width(), rect.height());
        out = QRadialGradient(at(center), radius * shortest, at(focal.value_or(center)), focalRadius * shortest);
        break;
    }
    case Type::Sweep: {
        // Qt's conical gradient runs counter-clockwise from `angle`; ours runs clockwise from
        // start to end angle: mirror the stops.
        QConicalGradient conical(at(center), -startAngle * 180 / std::numbers::pi);
        std::vector<double> s = effectiveStops();
        double span = endAngle - startAngle;
        // Start 0 and end π give fraction 0.5, so stop 0 sits at 1.0 and stop 1 at 0.5. A zero or
        // non-finite span paints over a full turn.
        double fraction = std::isfinite(span) && span != 0 ? std::clamp(span / (2 * std::numbers::pi), -1.0, 1.0) : 1.0;
        for (size_t i = 0; i < colors.size(); ++i)
            conical.setColorAt(std::clamp(1.0 - s[i] * fraction, 0.0, 1.0), colors[i]);
        conical.setCoordinateMode(QGradient::LogicalMode);
        // This early return skips the spread setting below, so the tile mode has no effect on
        // sweep gradients.
        return conical;
    }
    }
    // Reached only for linear and radial gradients. effectiveStops has one entry per color
    // whenever stops came through parseGradient.
    std::vector<double> s = effectiveStops();
    for (size_t i = 0; i < colors.size(); ++i)
        out.setColorAt(s[i], colors[i]);
    out.setSpread(tileMode == TileMode::Repeated ? QGradient::RepeatSpread
                  : tileMode == TileMode::Mirror ? QGradient::ReflectSpread
                                                 : QGradient::PadSpread);
    return out;
}
