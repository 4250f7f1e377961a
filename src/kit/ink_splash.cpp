#include "kit/ink_splash.h"

#include "kit/box_paint.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGrowMs = 350;
constexpr int kFadeMs = 450;

} // namespace

InkSplash::InkSplash(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setVisible(false);
    animation_.setStartValue(0.0);
    animation_.setEndValue(double(kFadeMs));
    animation_.setDuration(kFadeMs);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        // Grows quickly and slows down (ease-out cubic), fading over a little longer.
        const double ms = v.toDouble();
        const double grow = 1.0 - std::pow(1.0 - std::min(1.0, ms / kGrowMs), 3);
        setRadius(grow * std::hypot(width(), height()));
        setOpacity(1.0 - ms / kFadeMs);
    });
    connect(&animation_, &QVariantAnimation::finished, this, [this] {
        setVisible(false);
        setRadius(0);
    });
}

void InkSplash::start(QPointF center)
{
    setCenter(center);
    setRadius(0);
    setOpacity(1);
    setVisible(true);
    animation_.stop();
    animation_.start();
}

void InkSplash::setCenter(QPointF center)
{
    if (center == center_)
        return;
    center_ = center;
    update();
    Q_EMIT splashChanged();
}

void InkSplash::setRadius(double radius)
{
    if (radius == radius_)
        return;
    radius_ = radius;
    update();
    Q_EMIT splashChanged();
}

void InkSplash::setColor(const QColor &color)
{
    if (color == color_)
        return;
    color_ = color;
    update();
    Q_EMIT splashChanged();
}

void InkSplash::setShape(const BoxDecoration &decoration)
{
    shape_.shape = decoration.shape;
    shape_.borderRadius = decoration.borderRadius;
    update();
}

void InkSplash::paint(QPainter *p)
{
    if (radius_ <= 0 || !color_.isValid() || width() <= 0 || height() <= 0)
        return;
    p->setRenderHint(QPainter::Antialiasing);
    p->setClipPath(BoxPaint::shapePath(shape_, QRectF(0, 0, width(), height())));
    p->setPen(Qt::NoPen);
    p->setBrush(color_);
    p->drawEllipse(center_, radius_, radius_);
}
