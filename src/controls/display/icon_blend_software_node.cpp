#include "controls/display/icon_blend_nodes.h"
#include "controls/display/icon_blend_paint.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>

// The software renderer paints into an image (the window's backing store): when it reaches this
// node, the image holds what lies behind the glyph. The node blends the glyph into a copy of the
// pixels under it and paints the copy back, inside the renderer's clip.
void IconBlendSoftwareNode::render(const RenderState *state)
{
    QSGRendererInterface *ri = window_->rendererInterface();
    auto *painter = static_cast<QPainter *>(ri->getResource(window_, QSGRendererInterface::PainterResource));
    auto *image = painter ? dynamic_cast<QImage *>(painter->device()) : nullptr;
    if (!image || settings_.rect.isEmpty())
        return;

    const double dpr = image->devicePixelRatio();
    const QTransform toPixels = matrix()->toTransform() * QTransform::fromScale(dpr, dpr);
    const QRect pixels = toPixels.mapRect(settings_.rect).toAlignedRect() & image->rect();
    if (pixels.isEmpty())
        return;

    QImage blended = image->copy(pixels).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    blendCovered(blended, glyphCoverage(settings_.layout, settings_.rect.width(), toPixels, pixels), settings_.color,
                 settings_.mode, inheritedOpacity());
    blended.setDevicePixelRatio(dpr);

    painter->save();
    painter->setWorldTransform(QTransform());
    if (state->clipRegion() && !state->clipRegion()->isEmpty())
        painter->setClipRegion(*state->clipRegion(), Qt::IntersectClip);
    painter->setOpacity(1);
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(QPointF(pixels.topLeft()) / dpr, blended);
    painter->restore();
}
