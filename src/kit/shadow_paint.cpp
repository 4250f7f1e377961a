/*
 * Paints the box shadows of a shape into blurred images and memoizes them per thread. The cache
 * key is the shadow list, the shape without its side, the size and the pixel ratio. paintShadow
 * rasterizes one shadow, and shadowLayers collects them in list order. shadowExtent gives how far
 * any of them can reach outside the box.
 */
#include "kit/shadow_paint.h"

#include "kit/surface_shape.h"
#include "utils/image_blur.h"
#include "utils/lru_cache.h"

#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// The cache key: any change to these values paints the shadows again.
struct Key {
    std::vector<BoxShadow> shadows;
    OutlinedBorder shape;
    QSizeF size;
    double dpr = 0;
    bool operator==(const Key &) const = default;
};

struct KeyHash {
    size_t operator()(const Key &k) const
    {
        // Seeds with the shape and box, then folds in each shadow in order, so reordered lists
        // hash differently.
        size_t h =
            qHashMulti(0, int(k.shape.type), k.shape.radius.topLeft, k.shape.radius.topRight, k.shape.radius.bottomLeft,
                       k.shape.radius.bottomRight, k.shape.eccentricity, k.size.width(), k.size.height(), k.dpr);
        for (const BoxShadow &s : k.shadows)
            h = qHashMulti(h, s.color.rgba(), s.offset.x(), s.offset.y(), s.blurRadius, s.spreadRadius,
                           int(s.blurStyle));
        return h;
    }
};

// Enough for the distinct boxes of a page; each entry holds a few small images. One per thread:
// items paint on the thread that renders their window.
constexpr size_t kCacheEntries = 96;

ShadowLayer paintShadow(const BoxShadow &s, const OutlinedBorder &shape, const QSizeF &size, double dpr)
{
    const double spread = s.spreadRadius;
    // The box moved by the offset and grown by the spread on every side; a negative spread larger
    // than half a side empties it.
    const QRectF outline = QRectF(QPointF(0, 0), size).translated(s.offset).adjusted(-spread, -spread, spread, spread);
    if (outline.isEmpty())
        return {};
    // Three sigmas of margin hold the visible tail of the Gaussian; with sigma 2 the image gets 6
    // units on each side.
    const double sigma = shadowSigma(s), reach = std::ceil(3 * sigma);
    const QRectF area = outline.adjusted(-reach, -reach, reach, reach);
    // The path is built relative to the image's top left, and its corners grow by the spread as
    // well.
    const QPainterPath path = grown(shape, spread).path(outline.translated(-area.topLeft()));
    // The extra pixel covers the fraction lost when toSize rounds the scaled size.
    const QSize pixels = (area.size() * dpr).toSize() + QSize(1, 1);
    const auto filled = [&](const QColor &color) {
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter ip(&image);
        ip.setRenderHint(QPainter::Antialiasing);
        ip.scale(dpr, dpr);
        ip.fillPath(path, color);
        ip.end();
        return image;
    };
    QImage image = filled(s.color);
    // Sigma is scaled by dpr because the blur works in device pixels on an image already scaled by
    // dpr.
    blurImage(image, sigma * dpr, sigma * dpr, BlurEdges::Transparent);
    // Blur styles: "solid" puts the solid shape back over the blur, "outer" cuts the shape out,
    // "inner" keeps only what falls inside the shape.
    if (s.blurStyle != BlurStyle::Normal) {
        QPainter ip(&image);
        ip.setCompositionMode(s.blurStyle == BlurStyle::Solid   ? QPainter::CompositionMode_SourceOver
                              : s.blurStyle == BlurStyle::Outer ? QPainter::CompositionMode_DestinationOut
                                                                : QPainter::CompositionMode_DestinationIn);
        // Only the unblurred shape's alpha matters for the destination modes, so black works
        // there. Solid needs the real color drawn on top.
        ip.drawImage(0, 0, filled(s.blurStyle == BlurStyle::Solid ? s.color : QColor(Qt::black)));
    }
    // Carries the ratio so drawing code sizes the image in item units.
    image.setDevicePixelRatio(dpr);
    return {std::move(image), area.topLeft()};
}

} // namespace

std::vector<ShadowLayer> shadowLayers(const std::vector<BoxShadow> &shadows, const OutlinedBorder &shape,
                                      const QSizeF &size, double dpr)
{
    // No shadows or an empty box gives no layers, and nothing is cached.
    if (shadows.empty() || size.isEmpty())
        return {};
    // Per thread, so each render thread keeps its own cache without sharing it.
    thread_local LruCache<Key, std::vector<ShadowLayer>, KeyHash> cache(kCacheEntries);
    OutlinedBorder outline = shape;
    // Resetting the side also makes shapes that differ only in their border share one entry.
    outline.side.reset(); // the side casts no shadow of its own
    const Key key{shadows, outline, size, dpr};
    if (const std::vector<ShadowLayer> *hit = cache.get(key))
        return *hit;
    std::vector<ShadowLayer> layers;
    for (const BoxShadow &s : shadows)
        if (ShadowLayer layer = paintShadow(s, outline, size, dpr); !layer.image.isNull())
            layers.push_back(std::move(layer));
    cache.put(key, layers);
    return layers;
}

double shadowExtent(const std::vector<BoxShadow> &shadows)
{
    double e = 0;
    for (const BoxShadow &s : shadows)
        e = std::max(e, 3 * shadowSigma(s) + std::max(0.0, s.spreadRadius) +
                            std::max(std::abs(s.offset.x()), std::abs(s.offset.y())));
    // Rounded up so callers can size whole-unit margins.
    return std::ceil(e);
}

} // namespace kit
