/*
 * Grabs the whole window, crops the grab to the page's area and lays the crop over the page as a
 * child painted on top. An animation that the item owns takes the item's opacity from 1 to 0, and
 * the item then deletes itself.
 */
#include "controls/page/theme_fade.h"

#include <QPainter>
#include <QPropertyAnimation>
#include <QQuickWindow>

ThemeFade::ThemeFade(QImage picture, QQuickItem *page) : QQuickPaintedItem(page), picture_(std::move(picture))
{
    setSize(page->size());
    setZ(1e6);
}

ThemeFade *ThemeFade::start(QQuickItem *page, int durationMs, const QEasingCurve &curve)
{
    QQuickWindow *window = page ? page->window() : nullptr;
    if (!window || !window->isVisible() || !page->isVisible() || page->width() <= 0 || page->height() <= 0 ||
        durationMs <= 0)
        return nullptr;
    const QImage whole = window->grabWindow();
    if (whole.isNull())
        return nullptr;
    const qreal dpr = whole.devicePixelRatio();
    const QRectF area = page->mapRectToScene(QRectF(0, 0, page->width(), page->height()));
    // The grab is in device pixels and the scene is in logical ones. At ratio 2, a page at (10,
    // 20) sized 100×50 crops (20, 40, 200, 100) from the grab.
    QImage picture = whole.copy(QRectF(area.topLeft() * dpr, area.size() * dpr).toAlignedRect());
    picture.setDevicePixelRatio(dpr);

    auto *fade = new ThemeFade(std::move(picture), page);
    auto *animation = new QPropertyAnimation(fade, "opacity", fade);
    animation->setDuration(durationMs);
    animation->setEasingCurve(curve);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    QObject::connect(animation, &QAbstractAnimation::finished, fade, &QObject::deleteLater);
    animation->start();
    return fade;
}

void ThemeFade::paint(QPainter *painter)
{
    painter->drawImage(QRectF(0, 0, width(), height()), picture_);
}
