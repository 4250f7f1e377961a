/*
 * Works out which part of an image to draw and how large, for each BoxFit, then paints it into a
 * box. The painting first scales the image size to logical units, fits it, and places source and
 * destination with the same alignment. It then applies clipping, opacity, an optional mirror, and
 * the color filter or inversion, and finally repeats the destination as tiles across the box.
 */
#include "utils/decoration_image_paint.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

FittedSizes fitSizes(BoxFit fit, QSizeF input, QSizeF out)
{
    // An empty image or box gives two empty sizes, and paintDecorationImage then draws nothing.
    if (input.isEmpty() || out.isEmpty())
        return {};
    const double inRatio = input.width() / input.height(), outRatio = out.width() / out.height();
    switch (fit) {
    case BoxFit::Fill: return {input, out};
    case BoxFit::Contain:
        // For example, a 200×100 input (ratio 2) in a 100×100 box (ratio 1): outRatio is not
        // greater, so the whole image goes into 100×50.
        return {input, outRatio > inRatio ? QSizeF(input.width() * out.height() / input.height(), out.height())
                                          : QSizeF(out.width(), input.height() * out.width() / input.width())};
    case BoxFit::Cover:
        // For the same 200×100 input in a 100×100 box, the source becomes 100×100 (height ×
        // outRatio). The image is cropped to the box's shape, and the alignment later chooses
        // which side is kept.
        return {outRatio > inRatio ? QSizeF(input.width(), input.width() / outRatio)
                                   : QSizeF(input.height() * outRatio, input.height()),
                out};
    case BoxFit::FitWidth:
        if (outRatio > inRatio)
            return {QSizeF(input.width(), input.width() / outRatio), out};
        return {input, QSizeF(out.width(), input.height() * out.width() / input.width())};
    case BoxFit::FitHeight:
        if (outRatio > inRatio)
            return {input, QSizeF(input.width() * out.height() / input.height(), out.height())};
        return {QSizeF(input.height() * outRatio, input.height()), out};
    // No scaling at all. Source and destination are the same size, cut to whichever of image and
    // box is smaller on each axis.
    case BoxFit::None: {
        const QSizeF s(std::min(input.width(), out.width()), std::min(input.height(), out.height()));
        return {s, s};
    }
    case BoxFit::ScaleDown: {
        FittedSizes f = fitSizes(BoxFit::Contain, input, out);
        // This is Contain, unless Contain would enlarge the image. For example, a 50×50 input in a
        // 100×100 box: Contain gives 100×100, which is wider than 50, so the image is drawn at
        // 50×50.
        if (f.destination.width() > input.width())
            f.destination = input;
        return f;
    }
    }
    // A value outside the listed fits gets the Fill result.
    return {input, out};
}

namespace {

// The image with the color filter and the inversion applied.
QImage filtered(const QImage &image, const DecorationImage &d)
{
    // Without a filter or inversion, the original image is returned unconverted.
    if (!d.colorFilter && !d.invertColors)
        return image;
    // Converting to premultiplied ARGB lets the painter composite onto it. InvertRgb leaves alpha
    // unchanged, so transparent areas stay transparent.
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (d.invertColors)
        out.invertPixels(QImage::InvertRgb);
    if (d.colorFilter) {
        // The filter color is the source, the image the destination.
        QPainter p(&out);
        p.setCompositionMode(toCompositionMode(d.colorFilter->blendMode));
        p.fillRect(out.rect(), d.colorFilter->color);
    }
    return out;
}

} // namespace

void paintDecorationImage(QPainter &p, const QRectF &rect, const QImage &image, const DecorationImage &d, bool rtl)
{
    if (image.isNull() || rect.isEmpty())
        return;
    // A scale of zero or below counts as 1. For example, a 400×200 image at scale 2 is fitted as
    // 200×100.
    const double scale = d.scale > 0 ? d.scale : 1.0;
    const QSizeF input(image.width() / scale, image.height() / scale);
    // Without a fit, an image shrinks to fit the box but never grows.
    const FittedSizes sizes = fitSizes(d.fit.value_or(BoxFit::ScaleDown), input, rect.size());
    if (sizes.source.isEmpty() || sizes.destination.isEmpty())
        return;
    const bool flip = d.matchTextDirection && rtl;
    const Alignment align{flip ? -d.alignment.x : d.alignment.x, d.alignment.y};
    const QRectF destination(rect.topLeft() + align.inscribe(sizes.destination, rect.size()), sizes.destination);
    // The fitted source is in logical units, so multiplying by the scale brings it back to image
    // pixels for drawImage.
    const QSizeF sourcePixels = sizes.source * scale;
    // Aligning the source inside the image with the same alignment as the destination is what
    // makes a cropping fit keep the aligned side.
    const QRectF source(align.inscribe(sourcePixels, QSizeF(image.size())), sourcePixels);

    p.save();
    // Intersecting the clip keeps tiles and any overflow inside the box, without widening a clip
    // the caller already set.
    p.setClipRect(rect, Qt::IntersectClip);
    p.setOpacity(p.opacity() * d.opacity);
    p.setRenderHint(QPainter::SmoothPixmapTransform, d.filterQuality != FilterQuality::None);
    p.setRenderHint(QPainter::Antialiasing, d.antiAlias);
    if (flip) {
        // The destination was placed with the alignment's x negated. This translate-then-negate
        // maps each x to 2·cx − x around the box's center, which moves it back to the mirrored
        // side and flips the pixels.
        p.translate(rect.center().x() * 2, 0);
        p.scale(-1, 1);
    }
    const QImage img = filtered(image, d);
    // Tiles fill the box along the repeated directions, starting from the aligned one.
    const bool repeatX = d.repeat == ImageRepeat::Repeat || d.repeat == ImageRepeat::RepeatX;
    const bool repeatY = d.repeat == ImageRepeat::Repeat || d.repeat == ImageRepeat::RepeatY;
    const double w = destination.width(), h = destination.height();
    // Tile indices reach far enough each way to cover the box. For example, a box from 0 to 100
    // with a destination from 40 to 70 (w 30) gives x0 = −ceil(40/30) = −2 and x1 = ceil(30/30) =
    // 1. The tiles start at −20, 10, 40 and 70, and the clip trims the first.
    const int x0 = repeatX ? -int(std::ceil((destination.left() - rect.left()) / w)) : 0;
    const int x1 = repeatX ? int(std::ceil((rect.right() - destination.right()) / w)) : 0;
    const int y0 = repeatY ? -int(std::ceil((destination.top() - rect.top()) / h)) : 0;
    const int y1 = repeatY ? int(std::ceil((rect.bottom() - destination.bottom()) / h)) : 0;
    for (int i = x0; i <= x1; ++i)
        for (int j = y0; j <= y1; ++j)
            p.drawImage(destination.translated(i * w, j * h), img, source);
    p.restore();
}
