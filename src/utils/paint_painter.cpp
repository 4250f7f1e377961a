/*
 * Turns a decoded Paint into Qt pens and brushes and draws with it, including effects QPainter
 * cannot produce directly. Linear and radial gradients map onto Qt gradients, while sweeps are
 * rebuilt as conical gradients sampled through PaintGradient::colorAt. paintWith either draws
 * straight onto the painter, clipping for decal gradients, or draws into an offscreen layer in
 * device pixels, blurs that layer and composites it. For blend modes Qt lacks, compositing goes
 * through composeLayer when the target is a QImage. paintPath is the entry point for paths and
 * works out how far a stroke can reach before handing on to paintWith.
 */
#include "utils/paint_painter.h"

#include "utils/image_blur.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <set>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

QGradient::Spread spreadOf(TileMode mode)
{
    switch (mode) {
    case TileMode::Repeated: return QGradient::RepeatSpread;
    case TileMode::Mirror: return QGradient::ReflectSpread;
    // Decal has no Qt spread, so it pads here, and decalClip cuts the paint off outside the
    // gradient.
    case TileMode::Clamp:
    case TileMode::Decal: return QGradient::PadSpread;
    }
    return QGradient::PadSpread;
}

void setStops(QGradient &out, const PaintGradient &g)
{
    const std::vector<double> s = g.effectiveStops();
    QGradientStops stops;
    // Qt only takes stop positions within 0…1, so stops are clamped into that range.
    for (size_t i = 0; i < g.colors.size(); ++i)
        stops.append({std::clamp(s[i], 0.0, 1.0), g.colors[i]});
    out.setStops(stops);
}

// A sweep as a conical gradient. Qt's runs counter-clockwise over the whole circle from its
// angle; ours runs clockwise from the start angle to the end angle, and the tile mode decides the
// colours elsewhere. Between two places where a stop falls (in any repetition) or the pattern
// jumps, the colour changes linearly with the angle, so stops on both sides of each such place
// reproduce it exactly.
QConicalGradient sweepGradient(const PaintGradient &g)
{
    QConicalGradient out(g.center, 0);
    const double span = g.endAngle - g.startAngle;
    // With nothing to sweep (a zero or non-finite span, or no colours), one colour goes all the
    // way round.
    if (!std::isfinite(span) || span == 0 || g.colors.empty()) {
        out.setColorAt(0, g.colors.empty() ? QColor(Qt::transparent) : g.colors.back());
        out.setColorAt(1, g.colors.empty() ? QColor(Qt::transparent) : g.colors.back());
        return out;
    }
    const std::vector<double> stops = g.effectiveStops();
    // Places are clockwise angles in 0…2π where the colour may jump; the set sorts them and drops
    // duplicates.
    std::set<double> places{0.0, kTwoPi};
    auto add = [&](double t) {
        const double angle = g.startAngle + t * span;
        if (angle > 0 && angle < kTwoPi)
            places.insert(angle);
    };
    add(0);
    add(1);
    if (g.tileMode == TileMode::Repeated || g.tileMode == TileMode::Mirror) {
        // Every repetition that meets the circle, within a bound on the number of stops.
        const double first = std::floor(std::min(-g.startAngle / span, (kTwoPi - g.startAngle) / span)) - 1;
        const double last = std::ceil(std::max(-g.startAngle / span, (kTwoPi - g.startAngle) / span)) + 1;
        // Past the bound, only the start and end angles already added are placed.
        if ((last - first) * double(stops.size()) < 4000)
            for (double k = first; k <= last; ++k)
                for (double s : stops)
                    add(k + s);
    } else {
        for (double s : stops)
            add(s);
    }
    // Each place gets a stop just before it and one just after, 2e-7 radians apart, so a jump
    // comes out as a near-hard edge.
    const double eps = 1e-7;
    auto colorAtAngle = [&](double angle) { return g.colorAt((angle - g.startAngle) / span); };
    for (double angle : places) {
        // Qt's position of the clockwise angle.
        if (angle > 0)
            out.setColorAt(1 - (angle - eps) / kTwoPi, colorAtAngle(angle - eps));
        if (angle < kTwoPi)
            out.setColorAt(std::max(0.0, 1 - (angle + eps) / kTwoPi), colorAtAngle(angle + eps));
    }
    // Qt's positions 1 and 0 point the same way (clockwise angles 0 and 2π), and each end takes
    // the colour from its own side.
    out.setColorAt(1, colorAtAngle(0));
    out.setColorAt(0, colorAtAngle(kTwoPi));
    return out;
}

double luminance(const std::array<double, 3> &c)
{
    // The weights for red, green and blue in perceived brightness add up to 1.
    return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
}

// Brings channels that a luminance shift pushed out of 0…1 back inside, pulling each toward l so
// that the luminance stays the same.
std::array<double, 3> clipColor(std::array<double, 3> c)
{
    const double l = luminance(c);
    const double n = std::min({c[0], c[1], c[2]}), x = std::max({c[0], c[1], c[2]});
    for (double &v : c) {
        if (n < 0 && l - n > 0)
            v = l + (v - l) * l / (l - n);
        if (x > 1 && x - l > 0)
            v = l + (v - l) * (1 - l) / (x - l);
    }
    return c;
}

std::array<double, 3> setLuminance(std::array<double, 3> c, double l)
{
    const double d = l - luminance(c);
    for (double &v : c)
        v += d;
    return clipColor(c);
}

double saturation(const std::array<double, 3> &c)
{
    return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
}

std::array<double, 3> setSaturation(std::array<double, 3> c, double s)
{
    // Example: (0.2, 0.5, 0.8) with s = 0.3 becomes (0, 0.15, 0.3), and the middle channel keeps
    // its relative place between the other two.
    std::array<int, 3> order{0, 1, 2};
    std::sort(order.begin(), order.end(), [&](int a, int b) { return c[a] < c[b]; });
    // These are references into c, so assigning to them rewrites the channels in place; mid is
    // worked out before hi is overwritten.
    double &lo = c[order[0]], &mid = c[order[1]], &hi = c[order[2]];
    if (hi > lo) {
        mid = (mid - lo) * s / (hi - lo);
        hi = s;
    } else {
        // A grey has no hue to keep, so it becomes black here and setLuminance then lifts it.
        mid = hi = 0;
    }
    lo = 0;
    return c;
}

std::array<double, 3> blendNonSeparable(BlendMode mode, const std::array<double, 3> &cb,
                                        const std::array<double, 3> &cs)
{
    // Hue takes the source's hue, Saturation only the source's saturation, Color the source's hue
    // and saturation, and Luminosity the source's luminance; everything else comes from the
    // backdrop.
    switch (mode) {
    case BlendMode::Hue: return setLuminance(setSaturation(cs, saturation(cb)), luminance(cb));
    case BlendMode::Saturation: return setLuminance(setSaturation(cb, saturation(cs)), luminance(cb));
    case BlendMode::Color: return setLuminance(cs, luminance(cb));
    case BlendMode::Luminosity: return setLuminance(cb, luminance(cs));
    default: return cs;
    }
}

bool qtBlends(BlendMode mode)
{
    // These are the modes that force a layer in paintNeedsLayer.
    return mode != BlendMode::Modulate && mode != BlendMode::Hue && mode != BlendMode::Saturation &&
           mode != BlendMode::Color && mode != BlendMode::Luminosity;
}

} // namespace

QBrush paintBrush(const Paint &paint)
{
    // Without a gradient, or with one that has no colours, the paint is a solid colour.
    if (!paint.gradient || paint.gradient->colors.empty())
        return QBrush(paint.color);
    const PaintGradient &g = *paint.gradient;
    switch (g.type) {
    case PaintGradient::Type::Linear: {
        QLinearGradient linear(g.begin, g.end);
        setStops(linear, g);
        linear.setSpread(spreadOf(g.tileMode));
        return QBrush(linear);
    }
    case PaintGradient::Type::Radial: {
        // Without a focal point, the gradient focuses on its own centre.
        QRadialGradient radial(g.center, g.radius, g.focal.value_or(g.center), g.focalRadius);
        setStops(radial, g);
        radial.setSpread(spreadOf(g.tileMode));
        return QBrush(radial);
    }
    case PaintGradient::Type::Sweep: {
        QBrush brush(sweepGradient(g));
        // The rotation is set as a brush transform about the centre, so it turns the sweep without
        // moving it.
        if (g.rotation != 0 && std::isfinite(g.rotation))
            brush.setTransform(QTransform()
                                   .translate(g.center.x(), g.center.y())
                                   .rotateRadians(g.rotation)
                                   .translate(-g.center.x(), -g.center.y()));
        return brush;
    }
    }
    return QBrush(paint.color);
}

QPen paintPen(const Paint &paint)
{
    // Butt caps become Qt's flat caps and Miter joins Qt's SVG miter join. A width of 0 stays 0,
    // which is Qt's cosmetic hairline, and a paint miter limit of 4 becomes 2 in Qt.
    QPen pen(paintBrush(paint), paint.strokeWidth, Qt::SolidLine,
             paint.strokeCap == StrokeCap::Round    ? Qt::RoundCap
             : paint.strokeCap == StrokeCap::Square ? Qt::SquareCap
                                                    : Qt::FlatCap,
             paint.strokeJoin == StrokeJoin::Round   ? Qt::RoundJoin
             : paint.strokeJoin == StrokeJoin::Bevel ? Qt::BevelJoin
                                                     : Qt::SvgMiterJoin);
    // The paint's limit is the miter's length against the stroke's width; Qt measures the miter
    // from the joint, which is half of that.
    pen.setMiterLimit(std::max(0.0, paint.strokeMiterLimit / 2));
    return pen;
}

std::optional<QPainterPath> decalClip(const Paint &paint)
{
    if (!paint.gradient || paint.gradient->tileMode != TileMode::Decal)
        return std::nullopt;
    const PaintGradient &g = *paint.gradient;
    QPainterPath clip;
    switch (g.type) {
    case PaintGradient::Type::Linear: {
        const QPointF along = g.end - g.begin;
        const double length = std::hypot(along.x(), along.y());
        // When begin and end coincide, the clip is empty, so nothing is drawn.
        if (length <= 0)
            return clip;
        // The band lies between the perpendicular lines through begin and end and reaches 10^6
        // units to each side of the axis.
        const QPointF across = QPointF(-along.y(), along.x()) / length * 1e6;
        clip.addPolygon(QPolygonF{g.begin + across, g.end + across, g.end - across, g.begin - across});
        clip.closeSubpath();
        return clip;
    }
    case PaintGradient::Type::Radial:
        // Where a focal gradient runs is the hull of its two circles; the outer circle holds
        // all of it for a focal point inside.
        clip.addEllipse(g.center, g.radius, g.radius);
        return clip;
    case PaintGradient::Type::Sweep: return std::nullopt; // transparent outside its angles through its stops
    }
    return std::nullopt;
}

bool paintNeedsLayer(const Paint &paint)
{
    // A blur needs pixels to filter, and the modes outside qtBlends need the pixels below.
    return paint.blurred() || !qtBlends(paint.blendMode);
}

void applyPaint(QPainter &painter, const Paint &paint, bool stroke)
{
    painter.setCompositionMode(toCompositionMode(paint.blendMode));
    painter.setRenderHint(QPainter::Antialiasing, paint.antiAlias);
    if (stroke) {
        painter.setPen(paintPen(paint));
        // Stroke and fill exclude each other: the unused one is cleared so that one draw does only
        // one of them.
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(paintBrush(paint));
    }
}

void paintPath(QPainter &painter, const QPainterPath &path, const Paint &paint, bool stroke)
{
    QRectF bounds = path.boundingRect();
    if (stroke) {
        // A hairline counts as 1 wide. The reach is half the width times the furthest a join can
        // stick out, plus a 2-unit margin; width 4 with limit 4 gives 10.
        const double w = std::max(paint.strokeWidth, 1.0);
        const double reach = w / 2 * std::max({1.0, paint.strokeMiterLimit, std::numbers::sqrt2}) + 2;
        bounds.adjust(-reach, -reach, reach, reach);
    }
    paintWith(painter, paint, stroke, bounds, [&](QPainter &p) { p.drawPath(path); });
}

void paintWith(QPainter &painter, const Paint &paint, bool stroke, const QRectF &bounds,
               const std::function<void(QPainter &)> &draw)
{
    const std::optional<QPainterPath> decal = decalClip(paint);
    if (!paintNeedsLayer(paint)) {
        // Without a layer, the decal clip is intersected with any existing clip and removed again
        // by restore.
        if (decal) {
            painter.save();
            painter.setClipPath(*decal, Qt::IntersectClip);
        }
        applyPaint(painter, paint, stroke);
        draw(painter);
        if (decal)
            painter.restore();
        return;
    }

    // Through a layer in device pixels covering the drawing, its blur and the device.
    const QTransform device = painter.deviceTransform();
    const QPaintDevice *target = painter.device();
    double reachX = 0, reachY = 0;
    if (paint.blurred()) {
        // A blur reaches about three sigmas, and sigma is in user units, so it is scaled by the
        // device transform's length along each axis: sigma 2 at scale 2 gives 13 pixels.
        reachX = 3 * paint.blur->sigmaX * std::hypot(device.m11(), device.m12()) + 1;
        reachY = 3 * paint.blur->sigmaY * std::hypot(device.m21(), device.m22()) + 1;
    }
    const QRect area = device.mapRect(bounds)
                           .adjusted(-reachX, -reachY, reachX, reachY)
                           .toAlignedRect()
                           .intersected(QRect(0, 0, target->width(), target->height()));
    // An area that misses the device leaves nothing to draw.
    if (area.isEmpty())
        return;
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        // This is the painter's device mapping, shifted so that the area's top-left corner lands
        // at the layer's origin.
        lp.setTransform(device * QTransform::fromTranslate(-area.left(), -area.top()));
        if (decal)
            lp.setClipPath(*decal);
        // The drawing goes into the transparent layer with plain SrcOver, so the paint's blend
        // mode is applied only once, when the layer is put down.
        Paint plain = paint;
        plain.blendMode = BlendMode::SrcOver;
        applyPaint(lp, plain, stroke);
        draw(lp);
    }
    // The blur radii are in device pixels too, and anything outside the layer counts as
    // transparent.
    if (paint.blurred())
        blurImage(layer, paint.blur->sigmaX * std::hypot(device.m11(), device.m12()),
                  paint.blur->sigmaY * std::hypot(device.m21(), device.m22()), BlurEdges::Transparent);

    painter.save();
    // Back to device pixels (the device's own pixel ratio stays under the world transform).
    painter.setWorldTransform(device.inverted() * painter.worldTransform());
    // The layer sits 1:1 on the pixel grid, so no filtering is wanted.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // composeLayer has to read the pixels below, and only an image target gives access to them
    // here.
    const auto *image = dynamic_cast<const QImage *>(target);
    if (!qtBlends(paint.blendMode) && image) {
        composeLayer(layer, *image, area.topLeft(), paint.blendMode);
        // The layer now holds the final pixels, so it replaces the area outright.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    } else {
        // Otherwise Qt composes the layer with the mode's own composition mode.
        painter.setCompositionMode(toCompositionMode(paint.blendMode));
    }
    painter.drawImage(area.topLeft(), layer);
    painter.restore();
}

// Blends `layer` onto the pixels of `target` under it at `at` and leaves the result in `layer`, so
// drawing the layer with Source composition shows the blend; `target` itself is not changed.
// paintWith keeps the area inside the device.
void composeLayer(QImage &layer, const QImage &target, QPoint at, BlendMode mode)
{
    const QRect area(at, layer.size());
    QImage below = target.copy(area);
    if (below.format() != QImage::Format_ARGB32_Premultiplied)
        below = below.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (layer.format() != QImage::Format_ARGB32_Premultiplied)
        layer = layer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < layer.height(); ++y) {
        auto *src = reinterpret_cast<QRgb *>(layer.scanLine(y));
        const auto *dst = reinterpret_cast<const QRgb *>(below.constScanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            const QRgb s = src[x], d = dst[x];
            const double as = qAlpha(s) / 255.0, ab = qAlpha(d) / 255.0;
            // Modulate multiplies the premultiplied channels and alphas directly, so an opaque mid
            // grey over white stays the same grey.
            if (mode == BlendMode::Modulate) {
                src[x] = qRgba(qRed(s) * qRed(d) / 255, qGreen(s) * qGreen(d) / 255, qBlue(s) * qBlue(d) / 255,
                               qAlpha(s) * qAlpha(d) / 255);
                continue;
            }
            // A fully transparent source pixel leaves the backdrop as it was.
            if (as == 0) {
                src[x] = d;
                continue;
            }
            // Source and backdrop are unpremultiplied into 0…1, and a transparent backdrop counts
            // as black.
            const std::array<double, 3> cs{qRed(s) / 255.0 / as, qGreen(s) / 255.0 / as, qBlue(s) / 255.0 / as};
            std::array<double, 3> cb{0, 0, 0};
            if (ab > 0)
                cb = {qRed(d) / 255.0 / ab, qGreen(d) / 255.0 / ab, qBlue(d) / 255.0 / ab};
            const std::array<double, 3> blended = qtBlends(mode) ? cs : blendNonSeparable(mode, cb, cs);
            const double ao = as + ab - as * ab;
            int out[3];
            for (int i = 0; i < 3; ++i) {
                // The result is premultiplied: where only the source covers it is the source
                // colour, where only the backdrop covers it is the backdrop colour, and where both
                // cover it is the blended colour. Opaque red over a transparent pixel gives red at
                // alpha 1.
                const double v = as * (1 - ab) * cs[i] + ab * (1 - as) * cb[i] + as * ab * blended[i];
                out[i] = std::clamp(int(std::lround(v * 255)), 0, 255);
            }
            const int a = std::clamp(int(std::lround(ao * 255)), 0, 255);
            // Channels are capped at alpha so that they stay valid premultiplied values.
            src[x] = qRgba(std::min(out[0], a), std::min(out[1], a), std::min(out[2], a), a);
        }
    }
}
