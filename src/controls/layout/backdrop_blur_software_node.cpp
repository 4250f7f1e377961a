#include "controls/layout/backdrop_blur_nodes.h"
#include "utils/image_blur.h"
#include "utils/shapes.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cmath>

// The software renderer paints into an image (the window's backing store); when it reaches this
// node, the image holds what lies behind it. Only the parts of the window that changed are
// painted again, under a clip: outside that clip the image still shows this node's own earlier
// result, which then takes part in the blur near the clip's edge (a slightly softer edge there,
// never a blur of a blur across the whole shape, since only the changed part is drawn over).
void BackdropBlurSoftwareNode::render(const RenderState *state)
{
    QSGRendererInterface *ri = window_->rendererInterface();
    auto *painter = static_cast<QPainter *>(ri->getResource(window_, QSGRendererInterface::PainterResource));
    auto *image = painter ? dynamic_cast<QImage *>(painter->device()) : nullptr;
    if (!image || settings_.rect.isEmpty())
        return;

    const QTransform toScene = matrix()->toTransform();
    const double dpr = image->devicePixelRatio();
    const QRectF r = settings_.rect;
    const QRectF reach =
        r.adjusted(-3 * settings_.sigmaX, -3 * settings_.sigmaY, 3 * settings_.sigmaX, 3 * settings_.sigmaY);
    const QRectF sceneReach = toScene.mapRect(reach);
    const QRect pixels = QRectF(sceneReach.topLeft() * dpr, sceneReach.size() * dpr).toAlignedRect() & image->rect();
    if (pixels.isEmpty())
        return;

    QImage behind = image->copy(pixels);
    behind.setDevicePixelRatio(1);
    const double scaleX = std::hypot(toScene.m11(), toScene.m12()) * dpr;
    const double scaleY = std::hypot(toScene.m21(), toScene.m22()) * dpr;
    blurImage(behind, settings_.sigmaX * scaleX, settings_.sigmaY * scaleY,
              settings_.transparentEdges ? BlurEdges::Transparent : BlurEdges::Clamp);

    painter->save();
    painter->setWorldTransform(QTransform());
    if (state->clipRegion() && !state->clipRegion()->isEmpty())
        painter->setClipRegion(*state->clipRegion(), Qt::IntersectClip);
    painter->setWorldTransform(toScene);
    painter->setOpacity(inheritedOpacity());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // Image pixels → item units: the brush paints the blurred image exactly where it was read.
    const QTransform itemToImage =
        toScene * QTransform::fromScale(dpr, dpr) * QTransform::fromTranslate(-pixels.x(), -pixels.y());
    QBrush brush(behind);
    brush.setTransform(itemToImage.inverted());
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->fillPath(roundedRectPath(r, settings_.radii), brush);
    painter->restore();
}
