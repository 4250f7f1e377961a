#pragma once

// Painting of a decoration image into a box with QPainter: fit, alignment, scale, repeat, opacity,
// color filter, inverted colors, filter quality and the mirror for right-to-left text.

#include "utils/box_decoration.h"

#include <QImage>
#include <QRectF>

class QPainter;

// The part of the image drawn (in image pixels) and where it goes in a box of `box` size, for the
// fit; `inputSize` is the image's size divided by its scale.
struct FittedSizes {
    QSizeF source, destination;
};
FittedSizes fitSizes(BoxFit fit, QSizeF inputSize, QSizeF box);

// Paints `image` with the settings of `decoration` into `rect` (clipped to it); `rtl` mirrors it
// when the decoration matches the text direction.
void paintDecorationImage(QPainter &painter, const QRectF &rect, const QImage &image, const DecorationImage &decoration,
                          bool rtl = false);
