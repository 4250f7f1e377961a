#pragma once

// Glyphs drawn with a paint: each glyph of a laid-out text as its outline, filled or stroked
// with the paint's colour or gradient, blurred and blended as the paint says.

#include "utils/paint_format.h"

#include <QPainterPath>
#include <QPointF>

class QPainter;
class QTextLayout;

// The outlines of the glyphs of `layout`'s lines, the layout placed at `at`.
QPainterPath glyphOutlines(const QTextLayout &layout, QPointF at);

// Draws the glyphs of `layout` (placed at `at`) with `paint`.
void paintTextLayout(QPainter &painter, const QTextLayout &layout, QPointF at, const Paint &paint);
