/*
 * Paints a box decoration with QPainter in layers: the shadows, then the fill (color and gradient
 * in the blend mode, then the image clipped to the shape), then the border. Each kit function
 * paints one layer at a given rectangle. BoxPaint holds one decoration and grows itself by the
 * shadow extent on every side so the shadows fit. Its ImageFetch loads the decoration image and
 * repaints the item when the image arrives; until then the image layer is skipped.
 */
#include "kit/box_paint.h"

#include "kit/shadow_paint.h"
#include "kit/surface_shape.h"
#include "render/image_fetch.h"
#include "utils/decoration_image_paint.h"

#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace {

// Each blend mode maps to the composition mode of the same name; any other value paints normally
// (SourceOver).
QPainter::CompositionMode compositionOf(BlendMode m)
{
    switch (m) {
    case BlendMode::Multiply: return QPainter::CompositionMode_Multiply;
    case BlendMode::Screen: return QPainter::CompositionMode_Screen;
    case BlendMode::Overlay: return QPainter::CompositionMode_Overlay;
    case BlendMode::Darken: return QPainter::CompositionMode_Darken;
    case BlendMode::Lighten: return QPainter::CompositionMode_Lighten;
    case BlendMode::ColorDodge: return QPainter::CompositionMode_ColorDodge;
    case BlendMode::ColorBurn: return QPainter::CompositionMode_ColorBurn;
    case BlendMode::HardLight: return QPainter::CompositionMode_HardLight;
    case BlendMode::SoftLight: return QPainter::CompositionMode_SoftLight;
    case BlendMode::Difference: return QPainter::CompositionMode_Difference;
    case BlendMode::Exclusion: return QPainter::CompositionMode_Exclusion;
    case BlendMode::Plus: return QPainter::CompositionMode_Plus;
    case BlendMode::Xor: return QPainter::CompositionMode_Xor;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

} // namespace

namespace kit {

void paintDecorationFill(QPainter &p, const QRectF &rect, const QPainterPath &shape, const BoxDecoration &d,
                         const QImage &image, bool rightToLeft)
{
    // The save/restore pair limits the blend mode to the color and gradient, so the image below is
    // drawn in the normal mode.
    p.save();
    if (d.blendMode)
        p.setCompositionMode(compositionOf(*d.blendMode));
    if (d.color)
        p.fillPath(shape, *d.color);
    if (d.gradient) {
        QGradient g = d.gradient->toQGradient(rect);
        // A rotated gradient can't be filled into the shape directly. The painter turns about the
        // box centre, converting radians to degrees. A rectangle grown by the box diagonal on each
        // side still covers the clipped shape after the turn: a 100×50 box grows by about 111.8.
        if (d.gradient->rotation) {
            p.save();
            p.setClipPath(shape);
            p.translate(rect.center());
            p.rotate(*d.gradient->rotation * 180 / M_PI);
            p.translate(-rect.center());
            const double grow = std::hypot(rect.width(), rect.height());
            p.fillRect(rect.adjusted(-grow, -grow, grow, grow), QBrush(g));
            p.restore();
        } else {
            p.fillPath(shape, QBrush(g));
        }
    }
    p.restore();

    if (d.image && !image.isNull()) {
        p.save();
        p.setClipPath(shape);
        paintDecorationImage(p, rect, image, *d.image, rightToLeft);
        p.restore();
    }
}

void paintShapeSide(QPainter &p, const QRectF &rect, const OutlinedBorder &shape, const BorderSide &side)
{
    if (!side.isVisible())
        return;
    // The inset is half the width times the negated alignment. Width 4 with strokeAlign -1 gives
    // inset 2, so the stroke lies inside the edge. Alignment 0 centres the stroke on the edge; 1
    // gives an inset of -2, which puts it outside.
    const double inset = side.width / 2 * -side.strokeAlign;
    QPen pen(side.color, side.width);
    pen.setJoinStyle(Qt::MiterJoin);
    p.strokePath(grown(shape, -inset).path(rect.adjusted(inset, inset, -inset, -inset)), pen);
}

void paintDecorationBorder(QPainter &p, const QRectF &rect, const BoxDecoration &d)
{
    if (!d.border)
        return;
    const Border &b = *d.border;
    // All sides of a uniform border are equal, so the top side stands for all four; a missing top
    // side draws nothing.
    if (b.isUniform()) {
        if (b.top)
            paintShapeSide(p, rect, shapeOf(d), *b.top);
        return;
    }
    p.save();
    // The clip makes the bands follow rounded corners. A missing side gets a zero-width band,
    // which the lambda skips anyway.
    p.setClipPath(shapeOf(d).path(rect));
    auto edge = [&](const std::optional<BorderSide> &s, QRectF r) {
        if (s && s->isVisible())
            p.fillRect(r, s->color);
    };
    edge(b.top, QRectF(rect.left(), rect.top(), rect.width(), b.top ? b.top->width : 0));
    edge(b.bottom, QRectF(rect.left(), rect.bottom() - (b.bottom ? b.bottom->width : 0), rect.width(),
                          b.bottom ? b.bottom->width : 0));
    edge(b.left, QRectF(rect.left(), rect.top(), b.left ? b.left->width : 0, rect.height()));
    edge(b.right, QRectF(rect.right() - (b.right ? b.right->width : 0), rect.top(), b.right ? b.right->width : 0,
                         rect.height()));
    p.restore();
}

QString decorationImageSource(const BoxDecoration &d)
{
    // Only a string source can be loaded; any other source yields an empty string.
    if (!d.image || !d.image->src.isString())
        return {};
    const std::string_view s = d.image->src.stringView();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace kit

BoxPaint::BoxPaint(QQuickItem *parent) : QQuickPaintedItem(parent), fetch_(new ImageFetch(this))
{
    setAntialiasing(true);
    connect(fetch_, &ImageFetch::loaded, this, [this] { update(); });
}

QPainterPath BoxPaint::shapePath(const BoxDecoration &d, const QRectF &rect)
{
    return kit::shapeOf(d).path(rect);
}

void BoxPaint::setDecoration(const BoxDecoration &decoration)
{
    decoration_ = decoration;
    const QString source = kit::decorationImageSource(decoration);
    // An unchanged source is not loaded again.
    if (source != fetch_->source())
        fetch_->load(source);
    // New shadows may change the extent, so the item is placed again around the same box; the size
    // check in setBox lets this call through.
    setBox(box_);
    update();
}

double BoxPaint::shadowExtent() const
{
    return kit::shadowExtent(decoration_.shadows);
}

void BoxPaint::setRightToLeft(bool rtl)
{
    if (rtl == rtl_)
        return;
    rtl_ = rtl;
    update();
}

void BoxPaint::setBox(const QRectF &box)
{
    const double e = shadowExtent();
    if (box == box_ && size() == box.size() + QSizeF(2 * e, 2 * e))
        return;
    box_ = box;
    // A box at (10, 20) of 100×40 with extent 8 puts the item at (2, 12) and sizes it 116×56.
    setPosition(box.topLeft() - QPointF(e, e));
    setSize(box.size() + QSizeF(2 * e, 2 * e));
    update();
}

void BoxPaint::paint(QPainter *p)
{
    const double e = shadowExtent();
    // The box sits at (e, e) inside the item, which leaves the extent free for shadows on each
    // side.
    const QRectF rect(e, e, box_.width(), box_.height());
    if (rect.isEmpty())
        return;
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Shadows come first, each layer offset from the box's top-left, so the fill and border cover
    // them.
    for (const kit::ShadowLayer &layer :
         kit::shadowLayers(decoration_.shadows, kit::shapeOf(decoration_), rect.size(), dpr))
        p->drawImage(layer.at + rect.topLeft(), layer.image);
    kit::paintDecorationFill(*p, rect, shapePath(decoration_, rect), decoration_, fetch_->image(), rtl_);
    kit::paintDecorationBorder(*p, rect, decoration_);
}
