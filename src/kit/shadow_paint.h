#pragma once

// Shadows of a shape: each box shadow is the outline moved by its offset, grown by its spread
// (its corners too), filled with its color and blurred by a Gaussian of its blur radius (the
// blur styles keep or cut the inside and the outside). Painted with QPainter and blurred on the
// CPU, so they draw alike with every scene graph. Painted images are kept per shadow list, shape,
// size and pixel ratio, so equal boxes (a list of cards) share them and a repaint of the box
// (a hover, a ripple) paints no shadow again.

#include "utils/shadows.h"
#include "utils/shapes.h"

#include <QImage>
#include <QPointF>
#include <QSizeF>

#include <vector>

namespace kit {

struct ShadowLayer {
    QImage image; // at the pixel ratio asked for (the image carries it)
    QPointF at;   // its top left corner, the box's top left corner being (0, 0)
};

// The shadows of `shape` drawn in a box of `size` at `dpr`, beneath-most first.
std::vector<ShadowLayer> shadowLayers(const std::vector<BoxShadow> &shadows, const OutlinedBorder &shape,
                                      const QSizeF &size, double dpr);

// How far the shadows reach out of the box on any side.
double shadowExtent(const std::vector<BoxShadow> &shadows);

} // namespace kit
