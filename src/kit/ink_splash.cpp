/*
 * Animates a ripple with two QVariantAnimations. grow_ carries the radius from 0 to reach_ with an
 * eased curve. fade_ lowers the opacity from 1 to 0 once release() is called, and when it finishes
 * it resets the splash. Every step emits changed() so the owner repaints through paint().
 */
#include "kit/ink_splash.h"

#include "kit/kit_tokens.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGrowMs = 350;
constexpr int kFadeMs = kit::kMediumDuration2;

} // namespace

InkSplash::InkSplash(QObject *parent) : QObject(parent)
{
    grow_.setStartValue(0.0);
    grow_.setEndValue(1.0);
    grow_.setDuration(kGrowMs);
    grow_.setEasingCurve(QEasingCurve::OutCubic);
    // The animation yields eased fractions from 0 to 1, which onGrow() scales by reach_.
    connect(&grow_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { onGrow(v.toDouble()); });
    fade_.setStartValue(1.0);
    fade_.setEndValue(0.0);
    fade_.setDuration(kFadeMs);
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { onFade(v.toDouble()); });
    // When the fade ends, any growth still running is stopped, and the splash goes inactive with
    // radius 0.
    connect(&fade_, &QVariantAnimation::finished, this, [this] {
        grow_.stop();
        active_ = false;
        radius_ = 0;
        Q_EMIT changed();
    });
}

void InkSplash::start(QPointF center, QSizeF size, double maxRadius)
{
    grow_.stop();
    fade_.stop();
    // With a maxRadius the centre is the middle of the box; for example, a 100×40 box gives (50,
    // 20).
    center_ = maxRadius > 0 ? QPointF(size.width() / 2, size.height() / 2) : center;
    reach_ = maxRadius > 0 ? maxRadius : 0;
    // Without a maxRadius, the reach is the distance from the press point to the farthest corner,
    // so the disc just covers the box. For example, a press at (10, 10) in a 100×40 box reaches
    // corner (100, 40) at hypot(90, 30) ≈ 94.9.
    if (maxRadius <= 0)
        for (QPointF corner :
             {QPointF(0, 0), QPointF(size.width(), 0), QPointF(0, size.height()), QPointF(size.width(), size.height())})
            reach_ = std::max(reach_, std::hypot(corner.x() - center.x(), corner.y() - center.y()));
    active_ = held_ = true;
    radius_ = 0;
    opacity_ = 1;
    grow_.start();
    Q_EMIT changed();
}

void InkSplash::release()
{
    if (!active_ || !held_)
        return;
    held_ = false;
    fade_.start();
}

void InkSplash::onGrow(double t)
{
    radius_ = t * reach_;
    Q_EMIT changed();
}

void InkSplash::onFade(double t)
{
    opacity_ = t;
    Q_EMIT changed();
}

void InkSplash::paint(QPainter &p, const QPainterPath &shape, const QColor &color) const
{
    if (!active_ || radius_ <= 0 || !color.isValid())
        return;
    QColor c = color;
    c.setAlphaF(float(c.alphaF() * opacity_));
    // The disc and the shape intersected as paths, so the cut is anti-aliased as the fill is (a
    // clip path would cut with hard edges).
    QPainterPath disc;
    disc.addEllipse(center_, radius_, radius_);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Once the disc has reached its full radius, the whole shape is filled and the path
    // intersection is skipped.
    p.fillPath(radius_ >= reach_ ? shape : shape.intersected(disc), c);
    p.restore();
}
