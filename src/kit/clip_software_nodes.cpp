/*
 * Two render nodes cut content to a shape for the software renderer. Before the content paints,
 * the copy node keeps the frame's pixels under the box. Afterwards, the restore node paints those
 * pixels back outside the shape. They share one ClipBackdrop; the copy node empties it when it
 * can't read the frame, and the restore node then draws nothing.
 */
#include "kit/clip_software_nodes.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace {

// The image the software renderer paints the frame into, with its painter; null elsewhere.
QImage *paintedImage(QQuickWindow *window, QPainter **painter)
{
    // The result is null unless the renderer gives a painter whose device is a QImage.
    QSGRendererInterface *ri = window ? window->rendererInterface() : nullptr;
    *painter = ri ? static_cast<QPainter *>(ri->getResource(window, QSGRendererInterface::PainterResource)) : nullptr;
    return *painter ? dynamic_cast<QImage *>((*painter)->device()) : nullptr;
}

} // namespace

ClipCopyNode::ClipCopyNode(QQuickWindow *window, std::shared_ptr<ClipBackdrop> backdrop)
    : window_(window), backdrop_(std::move(backdrop))
{
}

void ClipCopyNode::render(const RenderState *)
{
    QPainter *painter = nullptr;
    QImage *image = paintedImage(window_, &painter);
    if (!image || rect_.isEmpty()) {
        *backdrop_ = {};
        return;
    }
    const double dpr = image->devicePixelRatio();
    const QRectF scene = matrix()->toTransform().mapRect(rect_);
    // Scene units become device pixels, rounded outward to whole pixels and cut to the image:
    // scene (10.5, 0) of 20×10 at ratio 2 gives pixels (21, 0) of 40×20.
    const QRect pixels = QRectF(scene.topLeft() * dpr, scene.size() * dpr).toAlignedRect() & image->rect();
    backdrop_->where = pixels;
    backdrop_->pixels = pixels.isEmpty() ? QImage() : image->copy(pixels);
    // A ratio of 1 lets the copy's pixels map one to one through the restore node's brush
    // transform.
    backdrop_->pixels.setDevicePixelRatio(1);
}

ClipRestoreNode::ClipRestoreNode(QQuickWindow *window, std::shared_ptr<ClipBackdrop> backdrop)
    : window_(window), backdrop_(std::move(backdrop))
{
}

void ClipRestoreNode::setShape(const QRectF &rect, const QPainterPath &shape, bool antialiased)
{
    rect_ = rect;
    shape_ = shape;
    antialiased_ = antialiased;
}

void ClipRestoreNode::render(const RenderState *state)
{
    QPainter *painter = nullptr;
    QImage *image = paintedImage(window_, &painter);
    if (!image || backdrop_->pixels.isNull())
        return;
    const QTransform toScene = matrix()->toTransform();
    const double dpr = image->devicePixelRatio();
    // Item units → pixels of the copy.
    const QTransform itemToCopy = toScene * QTransform::fromScale(dpr, dpr) *
                                  QTransform::fromTranslate(-backdrop_->where.x(), -backdrop_->where.y());
    // A transform that can't be inverted, such as a zero scale, leaves nothing to restore.
    bool invertible = false;
    const QTransform copyToItem = itemToCopy.inverted(&invertible);
    if (!invertible)
        return;
    // The copied pixels (whole ones, covering the box) less the shape.
    QPainterPath outside;
    // The odd-even fill makes the shape a hole in the copy's rectangle.
    outside.setFillRule(Qt::OddEvenFill);
    outside.addRect(copyToItem.mapRect(QRectF(QPointF(0, 0), backdrop_->pixels.size())));
    outside.addPath(shape_);

    painter->save();
    // The clip region is set under an identity transform so it applies untransformed; the scene
    // transform is then set for the fill.
    painter->setWorldTransform(QTransform());
    if (state->clipRegion() && !state->clipRegion()->isEmpty())
        painter->setClipRegion(*state->clipRegion(), Qt::IntersectClip);
    painter->setWorldTransform(toScene);
    painter->setOpacity(1);
    painter->setRenderHint(QPainter::Antialiasing, antialiased_);
    painter->setPen(Qt::NoPen);
    // The pixels as they were, not blended over the content: where the edge covers part of a
    // pixel, that part of it is restored.
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    QBrush brush(backdrop_->pixels);
    brush.setTransform(copyToItem);
    painter->fillPath(outside, brush);
    painter->restore();
}
