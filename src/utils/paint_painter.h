#pragma once

// Drawing with a paint (paint_format.h) through QPainter. Qt lacks some of what a paint can ask
// for, which is built here:
// - sweep gradients over part of the circle, with any tile mode: a conical gradient whose stops
//   follow the colours angle by angle (hard stops at the seams);
// - the "decal" tile mode: the shape is clipped to where the gradient runs (the band between the
//   ends of a linear gradient, the circle of a radial one; a sweep is transparent outside its
//   angles);
// - the blend modes "modulate", "hue", "saturation", "color" and "luminosity": the shape is drawn
//   into a layer, and each pixel of the layer is composed with what lies beneath it by hand;
// - the blur: the shape is drawn into a layer that is blurred before it is composed.
// Layers need the painter to draw into a QImage; elsewhere those modes compose as source-over.

#include "utils/paint_format.h"

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <functional>
#include <optional>

// The brush of the paint: its gradient, else its colour.
QBrush paintBrush(const Paint &paint);
// The pen of a stroke with the paint (width 0 is a one-pixel hairline).
QPen paintPen(const Paint &paint);
// The shape a decal gradient paints inside; not set when the paint has none.
std::optional<QPainterPath> decalClip(const Paint &paint);
// Whether drawing with the paint goes through a layer (blur, or a blend mode QPainter lacks).
bool paintNeedsLayer(const Paint &paint);

// Sets the painter up for drawing with the paint (composition mode, anti-aliasing, and the pen
// for a stroke or the brush for a fill), for paints that need no layer and no decal clip.
void applyPaint(QPainter &painter, const Paint &paint, bool stroke);

// Draws `path` with the paint: stroked when `stroke`, else filled. Leaves the painter's state as
// it found it, apart from the pen, brush, composition mode and anti-aliasing.
void paintPath(QPainter &painter, const QPainterPath &path, const Paint &paint, bool stroke);

// Runs `draw` with the paint applied (brush and pen from the paint, `stroke` choosing which
// draws), through a layer when the paint needs one; `bounds` (logical) holds all that `draw`
// draws.
void paintWith(QPainter &painter, const Paint &paint, bool stroke, const QRectF &bounds,
               const std::function<void(QPainter &)> &draw);

// Turns `layer` (premultiplied ARGB, lying at `at` in `target`'s pixels) into the result of
// composing it onto what `target` holds there with one of the blend modes QPainter lacks
// ("modulate", "hue", "saturation", "color", "luminosity"), so that drawing the layer with the
// source mode gives the composed pixels. Other modes compose as source-over.
void composeLayer(QImage &layer, const QImage &target, QPoint at, BlendMode mode);
