#pragma once

// A Gaussian blur of an image on the CPU: three box blurs in a row along each axis, which come
// within a few percent of a true Gaussian at any radius and cost the same at every radius.

#include <QImage>

enum class BlurEdges {
    Clamp,       // pixels past the edge repeat the edge pixel
    Transparent, // pixels past the edge are transparent
};

// Blurs `image` in place with standard deviations `sigmaX` and `sigmaY` (in pixels). The image is
// converted to premultiplied ARGB32 first, so colors do not bleed out of transparent areas.
// Deviations below a third of a pixel leave that axis as it is.
void blurImage(QImage &image, double sigmaX, double sigmaY, BlurEdges edges = BlurEdges::Clamp);
