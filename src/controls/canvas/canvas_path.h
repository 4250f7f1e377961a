#pragma once

// The path of a canvas "Path" (and "Shadow"): a list of element maps with "_type" "MoveTo",
// "LineTo", "Arc", "ArcTo", "Oval", "Rect", "QuadraticTo", "CubicTo", "SubPath" or "Close";
// numbers default to 0, unknown types are skipped. Angles are radians, clockwise on screen.
// QPainterPath has neither conic segments nor end-point arcs, so they are built here: a conic
// of weight 1 is a quadratic Bézier, other weights become line pieces along the rational curve;
// an end-point arc finds its circle's centre from the two ends, the radius (grown to half the
// chord when shorter) and the large-arc and direction flags.

#include "protocol/value.h"

#include <QPainterPath>
#include <QRectF>

QPainterPath buildCanvasPath(const Value &elements);

// Appends the conic from the path's current point through control point `control` (weight `w`,
// negative taken as 0) to `end`.
void conicTo(QPainterPath &path, QPointF control, QPointF end, double w);

// Appends the circular arc of `radius` from the path's current point to `end`; `largeArc` picks
// the longer of the two arcs, `clockwise` the direction on screen. A zero radius draws a line.
void arcToPoint(QPainterPath &path, QPointF end, double radius, bool largeArc, bool clockwise);

// Appends the arc of the ellipse inscribed in `box` from `startAngle` through `sweepAngle`
// (radians, clockwise on screen); with `moveFirst` as a new sub-path.
void addArc(QPainterPath &path, const QRectF &box, double startAngle, double sweepAngle, bool moveFirst);
