#include "kit/box_paint.h"

#include "render/image_fetch.h"
#include "utils/decoration_image_paint.h"
#include "utils/image_blur.h"
#include "utils/shapes.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace {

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

BoxPaint::BoxPaint(QQuickItem *parent) : QQuickPaintedItem(parent), fetch_(new ImageFetch(this))
{
    setAntialiasing(true);
    connect(fetch_, &ImageFetch::loaded, this, [this] { update(); });
}

QPainterPath BoxPaint::shapePath(const BoxDecoration &d, const QRectF &rect)
{
    QPainterPath path;
    if (d.shape == BoxShape::Circle) {
        const double r = std::min(rect.width(), rect.height()) / 2;
        path.addEllipse(rect.center(), r, r);
    } else if (d.borderRadius && !d.borderRadius->isZero()) {
        path = roundedRectPath(rect, *d.borderRadius);
    } else {
        path.addRect(rect);
    }
    return path;
}

void BoxPaint::setDecoration(const BoxDecoration &decoration)
{
    decoration_ = decoration;
    const QString source = decoration.image && decoration.image->src.isString()
                               ? QString::fromUtf8(decoration.image->src.stringView().data(),
                                                   qsizetype(decoration.image->src.stringView().size()))
                               : QString();
    if (source != fetch_->source())
        fetch_->load(source);
    setBox(box_);
    update();
}

double BoxPaint::shadowExtent() const
{
    double e = 0;
    for (const BoxShadow &s : decoration_.shadows)
        e = std::max(e, 3 * shadowSigma(s) + std::max(0.0, s.spreadRadius) +
                            std::max(std::abs(s.offset.x()), std::abs(s.offset.y())));
    return std::ceil(e);
}

QImage BoxPaint::shadowImage(const BoxShadow &s, const QRectF &box, double dpr, QPointF *at) const
{
    // The shape grown by the spread (its corners too), filled, then blurred.
    const double spread = s.spreadRadius;
    BoxDecoration grown = decoration_;
    if (grown.borderRadius) {
        BorderRadius &r = *grown.borderRadius;
        for (double *c : {&r.topLeft, &r.topRight, &r.bottomLeft, &r.bottomRight})
            *c = std::max(0.0, *c + spread);
    }
    const QRectF shape = box.translated(s.offset).adjusted(-spread, -spread, spread, spread);
    if (shape.isEmpty())
        return {};
    const double sigma = shadowSigma(s), reach = std::ceil(3 * sigma);
    const QRectF area = shape.adjusted(-reach, -reach, reach, reach);
    const QPainterPath path = shapePath(grown, shape.translated(-area.topLeft()));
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
    blurImage(image, sigma * dpr, sigma * dpr, BlurEdges::Transparent);
    // Blur styles: "solid" puts the solid shape back over the blur, "outer" cuts the shape out,
    // "inner" keeps only what falls inside the shape.
    if (s.blurStyle != BlurStyle::Normal) {
        QPainter ip(&image);
        ip.setCompositionMode(s.blurStyle == BlurStyle::Solid   ? QPainter::CompositionMode_SourceOver
                              : s.blurStyle == BlurStyle::Outer ? QPainter::CompositionMode_DestinationOut
                                                                : QPainter::CompositionMode_DestinationIn);
        ip.drawImage(0, 0, filled(s.blurStyle == BlurStyle::Solid ? s.color : QColor(Qt::black)));
    }
    image.setDevicePixelRatio(dpr);
    *at = area.topLeft();
    return image;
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
    if (box == box_ && size() == box.size() + QSizeF(2 * shadowExtent(), 2 * shadowExtent()))
        return;
    box_ = box;
    const double e = shadowExtent();
    setPosition(box.topLeft() - QPointF(e, e));
    setSize(box.size() + QSizeF(2 * e, 2 * e));
    update();
}

void BoxPaint::paint(QPainter *p)
{
    const double e = shadowExtent();
    const QRectF rect(e, e, box_.width(), box_.height());
    if (rect.isEmpty())
        return;
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    const BoxDecoration &d = decoration_;

    // Shadows: blurred once for a given decoration, size and pixel ratio, then reused.
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const ShadowKey key{d.shadows, d.shape, d.borderRadius, box_.size(), dpr};
    if (!(key == shadowKey_)) {
        shadowKey_ = key;
        shadows_.clear();
        for (const BoxShadow &s : d.shadows) {
            QPointF at;
            QImage image = shadowImage(s, rect, dpr, &at);
            if (!image.isNull())
                shadows_.push_back({std::move(image), at});
        }
    }
    for (const auto &[image, at] : shadows_)
        p->drawImage(at, image);

    const QPainterPath shape = shapePath(d, rect);
    p->save();
    if (d.blendMode)
        p->setCompositionMode(compositionOf(*d.blendMode));
    if (d.color)
        p->fillPath(shape, *d.color);
    if (d.gradient) {
        QGradient g = d.gradient->toQGradient(rect);
        if (d.gradient->rotation) {
            p->save();
            p->setClipPath(shape);
            p->translate(rect.center());
            p->rotate(*d.gradient->rotation * 180 / M_PI);
            p->translate(-rect.center());
            const double grow = std::hypot(rect.width(), rect.height());
            p->fillRect(rect.adjusted(-grow, -grow, grow, grow), QBrush(g));
            p->restore();
        } else {
            p->fillPath(shape, QBrush(g));
        }
    }
    p->restore();

    if (d.image && !fetch_->image().isNull()) {
        p->save();
        p->setClipPath(shape);
        paintDecorationImage(*p, rect, fetch_->image(), *d.image, rtl_);
        p->restore();
    }

    if (d.border) {
        const Border &b = *d.border;
        if (b.isUniform() && b.top && b.top->isVisible()) {
            const BorderSide &side = *b.top;
            const double inset = side.width / 2 * -side.strokeAlign;
            QPen pen(side.color, side.width);
            pen.setJoinStyle(Qt::MiterJoin);
            p->strokePath(shapePath(d, rect.adjusted(inset, inset, -inset, -inset)), pen);
        } else {
            p->save();
            p->setClipPath(shape);
            auto edge = [&](const std::optional<BorderSide> &s, QRectF r) {
                if (s && s->isVisible())
                    p->fillRect(r, s->color);
            };
            edge(b.top, QRectF(rect.left(), rect.top(), rect.width(), b.top ? b.top->width : 0));
            edge(b.bottom, QRectF(rect.left(), rect.bottom() - (b.bottom ? b.bottom->width : 0), rect.width(),
                                  b.bottom ? b.bottom->width : 0));
            edge(b.left, QRectF(rect.left(), rect.top(), b.left ? b.left->width : 0, rect.height()));
            edge(b.right, QRectF(rect.right() - (b.right ? b.right->width : 0), rect.top(),
                                 b.right ? b.right->width : 0, rect.height()));
            p->restore();
        }
    }
}
