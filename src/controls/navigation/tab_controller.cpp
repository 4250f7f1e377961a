/*
 * Keeps a tab set's selected index and a fractional shown position, value, which a
 * QVariantAnimation carries to each new index and a drag sets directly. Every change of value goes
 * through setValue, which emits valueChanged only when the value really differs. indexChanged
 * fires when the index moves, and settled fires once that move has come to rest: the animation
 * finishes, there is no duration, or a drag takes over.
 */
#include "controls/navigation/tab_controller.h"

#include <algorithm>

TabController::TabController(int length, int initialIndex, int durationMs, QObject *parent)
    : QObject(parent), length_(length), durationMs_(durationMs)
{
    index_ = previous_ = clamp(initialIndex);
    value_ = index_;
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setValue(v.toDouble()); });
    // On finishing, the value is snapped exactly onto the index, and settled is sent only for an
    // index change, not for a drift back to the current tab.
    connect(&animation_, &QVariantAnimation::finished, this, [this] {
        setValue(index_);
        if (changing_) {
            changing_ = false;
            Q_EMIT settled();
        }
    });
}

int TabController::clamp(int index) const
{
    // With length 0 the range collapses to 0, so the index is 0 even for an empty set.
    return std::clamp(index, 0, std::max(0, length_ - 1));
}

void TabController::setValue(double value)
{
    if (value == value_)
        return;
    value_ = value;
    Q_EMIT valueChanged();
}

void TabController::animateTo(int index, int durationMs, Curve curve)
{
    index = clamp(index);
    const int ms = durationMs < 0 ? durationMs_ : durationMs;
    animation_.stop();
    if (index == index_) {
        // Back to the current tab (a drag let go): no index change, nothing to report.
        if (value_ != index_ && ms > 0) {
            animation_.setStartValue(value_);
            animation_.setEndValue(double(index_));
            animation_.setDuration(ms);
            animation_.setEasingCurve(toEasingCurve(curve));
            animation_.start();
        } else {
            setValue(index_);
        }
        return;
    }
    previous_ = index_;
    index_ = index;
    // With no duration, indexChanged, the jump in value and settled all happen before animateTo
    // returns.
    if (ms <= 0) {
        changing_ = false;
        Q_EMIT indexChanged();
        setValue(index_);
        Q_EMIT settled();
        return;
    }
    changing_ = true;
    Q_EMIT indexChanged();
    animation_.setStartValue(value_);
    animation_.setEndValue(double(index_));
    animation_.setDuration(ms);
    animation_.setEasingCurve(toEasingCurve(curve));
    animation_.start();
}

void TabController::setIndex(int index)
{
    animateTo(index, 0);
}

void TabController::setDragValue(double value)
{
    animation_.stop();
    if (changing_) {
        // A drag takes over an animation on its way: the index it ran to stands.
        changing_ = false;
        Q_EMIT settled();
    }
    // Clamped to 0 .. length − 1, so a drag past either end stops at the first or last tab.
    setValue(std::clamp(value, 0.0, double(std::max(0, length_ - 1))));
}
