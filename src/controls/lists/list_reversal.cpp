#include "list_reversal.h"

#include <QCoreApplication>
#include <QMatrix4x4>
#include <QQuickItem>
#include <QWheelEvent>

// Mirrors an item along one axis over `extent`: x becomes extent − x (or y, extent − y). The
// identity while switched off.
class AxisMirror : public QQuickTransform {
public:
    explicit AxisMirror(QObject *parent) : QQuickTransform(parent) {}

    void set(bool on, bool horizontal, double extent)
    {
        if (on == on_ && horizontal == horizontal_ && extent == extent_)
            return;
        on_ = on;
        horizontal_ = horizontal;
        extent_ = extent;
        update();
    }

    void applyTo(QMatrix4x4 *matrix) const override
    {
        if (!on_)
            return;
        const float e = float(extent_);
        if (horizontal_) {
            matrix->translate(e, 0);
            matrix->scale(-1, 1);
        } else {
            matrix->translate(0, e);
            matrix->scale(1, -1);
        }
    }

private:
    bool on_ = false;
    bool horizontal_ = false;
    double extent_ = 0;
};

ListReversal::ListReversal(QQuickItem *view, QQuickItem *flick, QQuickItem *content)
    : QObject(view), flick_(flick), viewMirror_(new AxisMirror(this)), contentMirror_(new AxisMirror(this))
{
    viewMirror_->appendToItem(view);
    contentMirror_->appendToItem(content);
    flick_->installEventFilter(this);
}

void ListReversal::setReversed(bool reversed, bool horizontal)
{
    reversed_ = reversed;
    horizontal_ = horizontal;
}

void ListReversal::setExtents(double viewport, double content)
{
    contentExtent_ = content;
    viewMirror_->set(reversed_, horizontal_, viewport);
    contentMirror_->set(reversed_, horizontal_, content);
}

bool ListReversal::eventFilter(QObject *watched, QEvent *event)
{
    if (!reversed_ || forwarding_ || watched != flick_ || event->type() != QEvent::Wheel)
        return false;
    // The Flickable reads the wheel in its own (mirrored) coordinates: the turn along the axis is
    // turned around, so that the list moves with the wheel as an unmirrored one does.
    auto *wheel = static_cast<QWheelEvent *>(event);
    const auto flip = [this](QPoint p) { return horizontal_ ? QPoint(-p.x(), p.y()) : QPoint(p.x(), -p.y()); };
    QWheelEvent flipped(wheel->position(), wheel->globalPosition(), flip(wheel->pixelDelta()),
                        flip(wheel->angleDelta()), wheel->buttons(), wheel->modifiers(), wheel->phase(),
                        wheel->inverted(), wheel->source(), wheel->pointingDevice());
    flipped.setTimestamp(wheel->timestamp());
    forwarding_ = true;
    QCoreApplication::sendEvent(flick_, &flipped);
    forwarding_ = false;
    event->setAccepted(flipped.isAccepted());
    return true;
}
