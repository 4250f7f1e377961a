#pragma once

// What a glyph drawn with a blend mode does to the pixels behind it. The glyph is a coverage mask
// filled with one color: where it covers a pixel by c (its anti-aliased edge less than 1), the
// pixel becomes c parts of the blend of the color with what was there and 1 − c parts of what was
// there; elsewhere nothing changes, whatever the mode. Colors are premultiplied; the separable and
// non-separable modes blend the unpremultiplied colors and composite the result source-over.

#include "controls/display/text_relayout.h"
#include "utils/image_enums.h"

#include <QColor>
#include <QImage>
#include <QTransform>

struct PremultipliedColor {
    float r = 0, g = 0, b = 0, a = 0;
    static PremultipliedColor of(const QColor &color);
};

// The blend of `source` over `backdrop` by `mode`.
PremultipliedColor blendColors(BlendMode mode, const PremultipliedColor &source, const PremultipliedColor &backdrop);

// The coverage of the glyphs of `layout` (a line `width` wide) over the device pixels `pixels`,
// the glyphs placed by `toPixels` (item units to device pixels): an image of `pixels`' size
// whose alpha is the coverage.
QImage glyphCoverage(const TextLayoutParams &layout, qreal width, const QTransform &toPixels, const QRect &pixels);

// Blends `color` into `backdrop` (premultiplied ARGB) where `coverage` (as glyphCoverage makes it,
// of the same size) covers it, the coverage scaled by `opacity`.
void blendCovered(QImage &backdrop, const QImage &coverage, const QColor &color, BlendMode mode, double opacity);
