/*
 * Turns a shape control into a CanvasShape once, and draws a CanvasShape on every repaint.
 * decodeCanvasShape dispatches on the control's type. Line, Circle, Oval, Arc, Rect, Path and
 * Points become a Line or Path kind whose path is built, and dashed when the paint has a pattern,
 * at this point. Shadow, Color, Fill, Text and Image keep only the data their drawing reads.
 * Unmatched types stay Kind::Skip. drawCanvasShape reads only the decoded shape and the clip, and
 * sends most kinds through paintPath.
 */
#include "controls/canvas/canvas_shape.h"

#include "controls/canvas/canvas_image.h"
#include "controls/canvas/canvas_path.h"
#include "kit/elevation.h"
#include "models/control.h"
#include "render/control_access.h"
#include "utils/borders.h"
#include "utils/colors.h"
#include "utils/image_blur.h"
#include "utils/paint_dash.h"
#include "utils/paint_painter.h"
#include "utils/shapes.h"
#include "utils/theme.h"
#include "utils/transforms.h"

#include <QPainter>

#include <cmath>

namespace {

double num(const Control &c, const char *key, double fallback = 0.0)
{
    return getDouble(c, key, fallback);
}

QRectF boxOf(const Control &c)
{
    return QRectF(num(c, "x"), num(c, "y"), num(c, "width"), num(c, "height"));
}

// A path shape: dashed and stroked when the paint says so.
void setPath(CanvasShape &s, QPainterPath path)
{
    s.kind = CanvasShape::Kind::Path;
    // A path is stroked only when the paint's style is Stroke and filled otherwise; its dashing is
    // done here once, not on each repaint.
    s.stroke = s.paint.style == PaintStyle::Stroke;
    s.path = s.paint.dashed() ? dashPath(path, s.paint.dashPattern) : std::move(path);
}

} // namespace

QPainterPath pointsPath(const std::vector<QPointF> &points, PointMode mode, const Paint &paint)
{
    QPainterPath path;
    switch (mode) {
    case PointMode::Points: {
        // The mark is at least 1 wide, so a zero stroke width still shows each point. Stroke width
        // 4 gives a circle of radius 2 with round caps, and otherwise a 4×4 square centred on the
        // point.
        const double size = std::max(paint.strokeWidth, 1.0);
        for (const QPointF &p : points) {
            if (paint.strokeCap == StrokeCap::Round)
                path.addEllipse(p, size / 2, size / 2);
            else
                path.addRect(QRectF(p.x() - size / 2, p.y() - size / 2, size, size));
        }
        break;
    }
    case PointMode::Lines:
        // Points are taken in pairs, each pair one segment; an odd last point is dropped, so 5
        // points give 2 segments.
        for (size_t i = 0; i + 1 < points.size(); i += 2) {
            path.moveTo(points[i]);
            path.lineTo(points[i + 1]);
        }
        break;
    case PointMode::Polygon:
        // One open polyline through all the points; it is not closed.
        for (size_t i = 0; i < points.size(); ++i) {
            if (i == 0)
                path.moveTo(points[i]);
            else
                path.lineTo(points[i]);
        }
        break;
    }
    return path;
}

CanvasShape decodeCanvasShape(Control &c, const Theme &theme, bool rtl)
{
    CanvasShape s;
    const ColorScheme *scheme = &theme.colorScheme;
    const std::string_view type = c.type();
    // Shadow, Color and Text do not read "paint"; they keep a default Paint, apart from the colour
    // and blend mode that Color sets below.
    if (type != "Shadow" && type != "Color" && type != "Text")
        s.paint = parsePaint(plainValue(c, "paint"), scheme);

    if (type == "Line") {
        // Always a stroke, whatever the paint's style.
        const QLineF line(num(c, "x1"), num(c, "y1"), num(c, "x2"), num(c, "y2"));
        // dashPath works on a path, so a dashed line becomes a Path kind; the plain line keeps the
        // cheaper drawLine.
        if (s.paint.dashed()) {
            QPainterPath path(line.p1());
            path.lineTo(line.p2());
            s.kind = CanvasShape::Kind::Path;
            s.path = dashPath(path, s.paint.dashPattern);
        } else {
            s.kind = CanvasShape::Kind::Line;
            s.line = line;
        }
        s.stroke = true;
    } else if (type == "Circle") {
        QPainterPath path;
        const double r = num(c, "radius");
        path.addEllipse(QPointF(num(c, "x"), num(c, "y")), r, r);
        setPath(s, std::move(path));
    } else if (type == "Oval") {
        QPainterPath path;
        path.addEllipse(boxOf(c));
        setPath(s, std::move(path));
    } else if (type == "Arc") {
        const QRectF box = boxOf(c);
        const double start = num(c, "start_angle"), sweep = num(c, "sweep_angle");
        QPainterPath path;
        if (getBool(c, "use_center", false)) {
            // Through the centre: to the centre, out to the start, along the sweep, closed.
            path.moveTo(box.center());
            addArc(path, box, start, sweep, false);
            path.closeSubpath();
        } else {
            // Without the centre, the arc opens its own sub-path at its start point.
            addArc(path, box, start, sweep, true);
        }
        setPath(s, std::move(path));
    } else if (type == "Rect") {
        const BorderRadius radius = parseBorderRadius(plainValue(c, "border_radius")).value_or(BorderRadius{});
        setPath(s, roundedRectPath(boxOf(c), radius));
    } else if (type == "Path") {
        QPainterPath path = buildCanvasPath(plainValue(c, "elements"));
        // Winding fill, rather than QPainterPath's default odd-even rule, fills overlapping
        // sub-paths fully instead of leaving holes where they cross.
        path.setFillRule(Qt::WindingFill);
        setPath(s, std::move(path));
    } else if (type == "Points") {
        const Value &mode = plainValue(c, "point_mode");
        const PointMode pm = parseEnum(mode, PointMode::Points);
        s.kind = CanvasShape::Kind::Path;
        s.path = pointsPath(parseOffsetList(plainValue(c, "points")), pm, s.paint);
        s.path.setFillRule(Qt::WindingFill);
        // The Points mode's marks are closed shapes and are filled; Lines and Polygon outlines are
        // stroked.
        s.stroke = pm != PointMode::Points;
    } else if (type == "Shadow") {
        s.kind = CanvasShape::Kind::Shadow;
        s.path = buildCanvasPath(plainValue(c, "path"));
        s.path.setFillRule(Qt::WindingFill);
        s.color = parseColor(plainValue(c, "color"), scheme, QColor(Qt::black));
        s.elevation = num(c, "elevation");
        s.transparentOccluder = getBool(c, "transparent_occluder", false);
    } else if (type == "Color") {
        s.kind = CanvasShape::Kind::Color;
        s.paint.color = parseColor(plainValue(c, "color"), scheme, QColor(Qt::black));
        s.paint.blendMode = parseEnum(plainValue(c, "blend_mode"), BlendMode::SrcOver);
    } else if (type == "Fill") {
        s.kind = CanvasShape::Kind::Fill;
    } else if (type == "Text") {
        s.kind = CanvasShape::Kind::Text;
        s.text = layoutCanvasText(c, theme, rtl);
    } else if (type == "Image") {
        s.kind = CanvasShape::Kind::Image;
        // The image is drawn only once its state holds loaded pixels; until then drawing skips it.
        s.image = CanvasImageState::of(c);
        s.at = QPointF(num(c, "x"), num(c, "y"));
        const std::optional<double> w = getDouble(c, "width"), h = getDouble(c, "height");
        // A size is kept only when both width and height are given; otherwise the image's own
        // pixel size is used at draw time.
        if (w && h)
            s.imageSize = QSizeF(*w, *h);
    }
    return s;
}

void drawCanvasShape(QPainter &painter, const CanvasShape &s, const QRectF &clip)
{
    switch (s.kind) {
    case CanvasShape::Kind::Skip: return;
    case CanvasShape::Kind::Line:
        // When the paint needs a layer or a decal clip, the line goes through paintPath as a
        // two-point stroked path; otherwise it is drawn directly with the applied paint.
        if (paintNeedsLayer(s.paint) || decalClip(s.paint)) {
            QPainterPath path(s.line.p1());
            path.lineTo(s.line.p2());
            paintPath(painter, path, s.paint, true);
        } else {
            applyPaint(painter, s.paint, true);
            painter.drawLine(s.line);
        }
        return;
    case CanvasShape::Kind::Path: paintPath(painter, s.path, s.paint, s.stroke); return;
    case CanvasShape::Kind::Color:
    case CanvasShape::Kind::Fill: {
        QPainterPath all;
        // Color and Fill cover the whole clip: Color with its colour and blend mode, Fill with the
        // shape's own paint.
        all.addRect(clip);
        paintPath(painter, all, s.paint, false);
        return;
    }
    case CanvasShape::Kind::Shadow: {
        // The elevation's key and ambient shadows of the path, each blurred.
        for (const BoxShadow &shadow : kit::elevationShadows(s.elevation, s.color)) {
            Paint paint;
            paint.color = shadow.color;
            const double sigma = shadowSigma(shadow);
            if (sigma > 0)
                paint.blur = Blur{sigma, sigma, std::nullopt};
            QPainterPath path = s.path.translated(shadow.offset);
            // Stroking with width 2·spread and uniting grows the outline by the spread on every
            // side: a spread of 3 gives a stroke 6 wide and an outline 3 px larger. Round joins
            // keep the grown corners rounded.
            if (shadow.spreadRadius > 0) {
                QPainterPathStroker grow;
                grow.setWidth(2 * shadow.spreadRadius);
                grow.setJoinStyle(Qt::RoundJoin);
                path = path.united(grow.createStroke(path));
            }
            paintPath(painter, path, paint, false);
        }
        return;
    }
    case CanvasShape::Kind::Text:
        if (s.text)
            drawCanvasText(painter, *s.text);
        return;
    case CanvasShape::Kind::Image: {
        // An image that has not loaded, or whose state is gone, draws nothing this time.
        if (!s.image || s.image->image().isNull())
            return;
        const QImage &image = s.image->image();
        const QRectF target(s.at, s.imageSize.value_or(QSizeF(image.size())));
        painter.save();
        painter.setCompositionMode(toCompositionMode(s.paint.blendMode));
        // The paint colour's alpha serves as the image's opacity, so alpha 0.5 draws it half
        // transparent; save and restore keep these settings from reaching later shapes.
        painter.setOpacity(s.paint.color.alphaF());
        painter.setRenderHint(QPainter::SmoothPixmapTransform, s.paint.antiAlias);
        painter.drawImage(target, image, QRectF(image.rect()));
        painter.restore();
        return;
    }
    }
}
