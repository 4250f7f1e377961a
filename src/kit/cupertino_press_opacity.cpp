/*
 * Drives the item's own opacity from three inputs: the pressed state, the disabled state and the
 * pressed opacity. Each setter stores its value and then either fades toward targetOpacity()
 * through a single animation made on first use or, for a change of disabled, jumps there at once.
 */
#include "kit/cupertino_press_opacity.h"

#include "kit/kit_tokens.h"

#include <QPropertyAnimation>

#include <algorithm>

CupertinoPressOpacity::CupertinoPressOpacity(QQuickItem *parent)
    : QQuickItem(parent), pressedOpacity_(kit::kCupertinoPressedOpacity)
{
    setFlag(ItemHasContents, false);
}

double CupertinoPressOpacity::targetOpacity() const
{
    if (disabled_)
        return kit::kCupertinoDisabledOpacity;
    return pressed_ ? pressedOpacity_ : 1.0;
}

void CupertinoPressOpacity::setPressedOpacity(double opacity)
{
    // Values are pinned to 0–1 before the equality check; for example, 1.4 becomes 1.0, and if 1.0
    // is already set nothing is emitted.
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity == pressedOpacity_)
        return;
    pressedOpacity_ = opacity;
    Q_EMIT pressedOpacityChanged();
    if (pressed_ && !disabled_)
        fade(kit::kCupertinoPressDuration);
}

void CupertinoPressOpacity::setPressed(bool pressed)
{
    if (pressed == pressed_)
        return;
    pressed_ = pressed;
    Q_EMIT pressedChanged();
    if (!disabled_)
        fade(pressed ? kit::kCupertinoPressDuration : kit::kCupertinoReleaseDuration);
}

void CupertinoPressOpacity::setDisabled(bool disabled)
{
    if (disabled == disabled_)
        return;
    disabled_ = disabled;
    Q_EMIT disabledChanged();
    // A fade still running toward the old target must not overwrite the jump made just below.
    if (animation_)
        animation_->stop();
    setOpacity(targetOpacity());
}

void CupertinoPressOpacity::fade(int durationMs)
{
    if (!animation_) {
        animation_ = new QPropertyAnimation(this, "opacity", this);
        animation_->setEasingCurve(QEasingCurve::OutCubic);
    }
    animation_->stop();
    animation_->setDuration(durationMs);
    // Starting from the current opacity lets a release during a press fade turn back smoothly from
    // wherever that fade had reached.
    animation_->setStartValue(opacity());
    animation_->setEndValue(targetOpacity());
    animation_->start();
}
