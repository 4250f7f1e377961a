/*
 * Runs one property animation at a time for a page view and keeps the replies of the callers
 * waiting on it. Each waiting reply is resolved when the animation finishes, is stopped or cut
 * short by a new move, or when the controller is destroyed. pageAt turns a scroll offset into a
 * fractional page index.
 */
#include "page_controller.h"

#include <QPropertyAnimation>

PageController::PageController(double viewportFraction, bool keepPage, int64_t initialPage, QObject *parent)
    : QObject(parent), viewportFraction_(viewportFraction), keepPage_(keepPage), initialPage_(initialPage),
      animation_(new QPropertyAnimation(this))
{
    connect(animation_, &QAbstractAnimation::finished, this, &PageController::answerAll);
}

PageController::~PageController()
{
    // Every call gets its answer, also when the page view drops this controller mid-animation.
    animation_->disconnect(this);
    animation_->stop();
    answerAll();
}

double PageController::pageAt(double offset, double viewport) const
{
    const double extent = pageExtent(viewport);
    // Example: offset 1200 with a page extent of 400 gives page 3.0. Without a page extent, the
    // initial page stands in.
    return extent > 0 ? offset / extent : initialPage_;
}

void PageController::animate(QObject *target, const QByteArray &property, double to, Micros duration,
                             const QEasingCurve &curve, std::optional<MethodReply> reply)
{
    // A move that starts cuts the running one short; its callers hear that it ended.
    stop();
    // A move of under 1 ms jumps straight to the value and answers at once, without waiting on the
    // animation.
    if (duration < Micros(1000)) {
        target->setProperty(property.constData(), to);
        if (reply)
            reply->resolve();
        return;
    }
    if (reply)
        waiting_.push_back(*reply);
    animation_->setTargetObject(target);
    animation_->setPropertyName(property);
    // Starts from the property's current value, so a cut-short move continues from where it
    // stopped.
    animation_->setStartValue(target->property(property.constData()).toDouble());
    animation_->setEndValue(to);
    // Micros to milliseconds: 250 000 µs gives 250 ms.
    animation_->setDuration(int(duration.count() / 1000));
    animation_->setEasingCurve(curve);
    animation_->start();
}

void PageController::stop()
{
    // A stopped animation has nothing to cut short.
    if (animation_->state() == QAbstractAnimation::Stopped)
        return;
    animation_->stop();
    answerAll();
}

bool PageController::animating() const
{
    return animation_->state() == QAbstractAnimation::Running;
}

void PageController::answerAll()
{
    // The list is emptied before resolving. A reply that starts a new move then adds its own reply
    // to a fresh list, which is not answered here.
    const std::vector<MethodReply> waiting = std::exchange(waiting_, {});
    for (const MethodReply &reply : waiting)
        reply.resolve();
}
