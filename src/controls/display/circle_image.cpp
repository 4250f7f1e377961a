/*
 * Loads an image through an ImageFetch it owns and paints it as a disc: the largest circle centred
 * in the item, filled by an image brush scaled to cover it. The loaded and failed signals wired in
 * the constructor carry loading state to QML. paint draws nothing until an image is present and
 * the item has a positive size.
 */
#include "controls/display/circle_image.h"

#include "render/image_fetch.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

CircleImage::CircleImage(QQuickItem *parent) : QQuickPaintedItem(parent), fetch_(new ImageFetch(this))
{
    setAntialiasing(true);
    connect(fetch_, &ImageFetch::loaded, this, [this] {
        update();
        Q_EMIT readyChanged();
    });
    connect(fetch_, &ImageFetch::failed, this, &CircleImage::failed);
}

QString CircleImage::source() const
{
    return fetch_->source();
}

void CircleImage::setSource(const QString &source)
{
    if (source == fetch_->source())
        return;
    // ready() is read before the load so that a switch away from a shown image reports
    // readyChanged here; becoming ready again is reported by the loaded connection.
    const bool wasReady = ready();
    fetch_->load(source);
    update();
    Q_EMIT sourceChanged();
    if (wasReady)
        Q_EMIT readyChanged();
}

bool CircleImage::ready() const
{
    return !fetch_->image().isNull();
}

void CircleImage::paint(QPainter *p)
{
    const QImage &image = fetch_->image();
    const double d = std::min(width(), height());
    if (image.isNull() || d <= 0)
        return;
    const QRectF circle((width() - d) / 2, (height() - d) / 2, d, d);
    // Cover: the image's shorter side spans the circle, the rest is cut off evenly.
    const QSizeF covered = QSizeF(image.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(circle.center() - QPointF(covered.width() / 2, covered.height() / 2), covered);
    QBrush brush(image);
    // Qt applies the left factor of a QTransform product first, so image pixels are scaled to the
    // covered size and then moved to the target's corner.
    brush.setTransform(QTransform::fromScale(covered.width() / image.width(), covered.height() / image.height()) *
                       QTransform::fromTranslate(target.x(), target.y()));
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    p->setPen(Qt::NoPen);
    p->setBrush(brush);
    p->drawEllipse(circle);
}
