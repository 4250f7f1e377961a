/*
 * Decodes paint and gradient maps from protocol values and works out gradient colours on the CPU.
 * parsePaint reads each field with its own default and passes the nested "gradient" map to
 * parsePaintGradient. parsePaintGradient keeps the colour stops only when they pair one-to-one, in
 * order, with the colours. PaintGradient then turns positions into colours through effectiveStops
 * and colorAt, which the painter side uses for sweeps.
 */
#include "utils/paint_format.h"

#include "utils/colors.h"
#include "utils/decode_error.h"
#include "utils/gradients.h"
#include "utils/numbers.h"
#include "utils/transforms.h"

#include <algorithm>
#include <cmath>

namespace {

// A missing or unreadable offset becomes `fallback` (the origin by default) instead of leaving the
// field unset.
QPointF offsetOr(const Value &value, QPointF fallback = {})
{
    return parseOffset(value).value_or(fallback);
}

} // namespace

std::vector<double> PaintGradient::effectiveStops() const
{
    if (!stops.empty())
        return stops;
    std::vector<double> even;
    const size_t n = colors.size();
    even.reserve(n);
    // Positions are spread evenly: three colours give 0, 0.5 and 1, and a single colour sits at 0.
    for (size_t i = 0; i < n; ++i)
        even.push_back(n == 1 ? 0.0 : double(i) / double(n - 1));
    return even;
}

QColor PaintGradient::colorAt(double t) const
{
    // A NaN or infinite position has no tile to fall in, so it gives transparent.
    if (colors.empty() || !std::isfinite(t))
        return Qt::transparent;
    switch (tileMode) {
    case TileMode::Clamp: t = std::clamp(t, 0.0, 1.0); break;
    // Wraps into 0…1: 1.25 gives 0.25 and -0.25 gives 0.75.
    case TileMode::Repeated: t -= std::floor(t); break;
    case TileMode::Mirror: {
        // Reflects with a period of 2: 1.3 gives 0.7, and -0.3 gives 0.3.
        const double period = t - 2 * std::floor(t / 2);
        t = period > 1 ? 2 - period : period;
        break;
    }
    case TileMode::Decal:
        if (t < 0 || t > 1)
            return Qt::transparent;
        break;
    }
    const std::vector<double> s = effectiveStops();
    // Before the first stop and after the last, the end colours hold.
    if (t <= s.front())
        return colors.front();
    for (size_t i = 1; i < s.size(); ++i) {
        if (t <= s[i]) {
            const double span = s[i] - s[i - 1];
            // Two stops at the same place make a hard edge, where the later colour is taken.
            const double f = span > 0 ? (t - s[i - 1]) / span : 1.0;
            // Channels, alpha included, are mixed linearly in unpremultiplied RGB.
            const QColor a = colors[i - 1].toRgb(), b = colors[i].toRgb();
            return QColor::fromRgbF(
                float(a.redF() + (b.redF() - a.redF()) * f), float(a.greenF() + (b.greenF() - a.greenF()) * f),
                float(a.blueF() + (b.blueF() - a.blueF()) * f), float(a.alphaF() + (b.alphaF() - a.alphaF()) * f));
        }
    }
    return colors.back();
}

bool Paint::dashed() const
{
    // This is the same test dashPath uses, so a pattern it would give back unchanged does not
    // count as dashed.
    double sum = 0;
    for (double d : dashPattern)
        sum += std::max(d, 0.0);
    return sum > 0;
}

std::optional<PaintGradient> parsePaintGradient(const Value &value, const ColorScheme *scheme)
{
    if (!value.isMap())
        return std::nullopt;
    const Value &type = value["_type"];
    PaintGradient g;
    // Any other tag, or no tag at all, gives not set.
    if (type == "linear")
        g.type = PaintGradient::Type::Linear;
    else if (type == "radial")
        g.type = PaintGradient::Type::Radial;
    else if (type == "sweep")
        g.type = PaintGradient::Type::Sweep;
    else
        return std::nullopt;

    g.colors = parseGradientColors(value["colors"], scheme);
    if (value["color_stops"].isList()) {
        // Entries that are not numbers are dropped before the count is compared, so [0, "x", 1]
        // with two colours still pairs.
        for (const Value &item : value["color_stops"].list())
            if (item.isNumber())
                g.stops.push_back(item.toDouble());
        // Stops that do not pair with the colours, or that run backwards, cannot be drawn:
        // the colours are then spread evenly.
        if (g.stops.size() != g.colors.size() || !std::is_sorted(g.stops.begin(), g.stops.end()) ||
            !std::all_of(g.stops.begin(), g.stops.end(), [](double s) { return std::isfinite(s); }))
            g.stops.clear();
    }
    g.tileMode = parseEnum(value["tile_mode"], TileMode::Clamp);
    switch (g.type) {
    case PaintGradient::Type::Linear:
        g.begin = offsetOr(value["begin"]);
        g.end = offsetOr(value["end"]);
        break;
    case PaintGradient::Type::Radial:
        g.center = offsetOr(value["center"]);
        g.radius = parseDouble(value["radius"], 0.0);
        g.focal = parseOffset(value["focal"]);
        g.focalRadius = parseDouble(value["focal_radius"], 0.0);
        break;
    case PaintGradient::Type::Sweep:
        g.center = offsetOr(value["center"]);
        g.startAngle = parseDouble(value["start_angle"], 0.0);
        // By default a sweep covers the full circle.
        g.endAngle = parseDouble(value["end_angle"], 2 * std::numbers::pi);
        g.rotation = parseDouble(value["rotation"], 0.0);
        break;
    }
    return g;
}

Paint parsePaint(const Value &value, const ColorScheme *scheme)
{
    Paint p;
    if (!value.isMap())
        return p;
    p.color = parseColor(value["color"], scheme, QColor(Qt::black));
    p.blendMode = parseEnum(value["blend_mode"], BlendMode::SrcOver);
    p.antiAlias = parseBool(value["anti_alias"], true);
    p.style = parseEnum(value["style"], PaintStyle::Fill);
    // A negative width becomes 0, the hairline.
    p.strokeWidth = std::max(0.0, parseDouble(value["stroke_width"], 0.0));
    p.strokeCap = parseEnum(value["stroke_cap"], StrokeCap::Butt);
    p.strokeJoin = parseEnum(value["stroke_join"], StrokeJoin::Miter);
    p.strokeMiterLimit = parseDouble(value["stroke_miter_limit"], 4.0);
    if (const Value &dashes = value["stroke_dash_pattern"]; dashes.isList())
        for (const Value &item : dashes.list())
            if (item.isNumber() && std::isfinite(item.toDouble()))
                p.dashPattern.push_back(item.toDouble());
    p.blur = parseBlur(value["blur_image"]);
    p.gradient = parsePaintGradient(value["gradient"], scheme);
    return p;
}
