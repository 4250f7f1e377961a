/*
 * Builds the scroll viewport from LineScrollView.qml over a host item and drives its Flickable:
 * sizes from the host's layout, clamped offsets, animated scrolls on one property animation,
 * auto-scroll to a growing end, and key- or offset-based "scroll_to". Flickable signals (offset,
 * moving, overshoot) and wheel events feed onOffsetChanged, onMovingChanged, onOvershootChanged
 * and eventFilter. These forward session events to the ScrollNotificationControl and tell the
 * nearest ScaffoldScope while a vertical view is scrolled away from its start. setSizes, scrollTo
 * and apply stop early when view_ is null.
 */
#include "render/scroll_wrapper.h"

#include "backend/mivo_backend.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/element_factory.h"
#include "render/element_key.h"
#include "render/scaffold_scope.h"
#include "utils/durations.h"
#include "utils/log.h"
#include "utils/numbers.h"

#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QQmlEngine>
#include <QStyleHints>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

const QStringList kScrollKeys{QStringLiteral("scroll"), QStringLiteral("auto_scroll"),
                              QStringLiteral("auto_scroll_animation"), QStringLiteral("scroll_interval"),
                              QStringLiteral("on_scroll")};

} // namespace

ScrollSettings ScrollSettings::read(const Control &control)
{
    ScrollSettings s;
    s.bar = parseScrollbarConfiguration(plainValue(control, "scroll"));
    // Absent properties keep the defaults: no auto-scroll, a 10 ms interval and the struct's 1 s
    // ease animation.
    s.autoScroll = getBool(control, "auto_scroll", false);
    if (auto a = parseAnimation(plainValue(control, "auto_scroll_animation")))
        s.autoScrollAnimation = *a;
    s.interval = getInt(control, "scroll_interval", 10);
    return s;
}

bool ScrollSettings::isScrollKey(const QString &key)
{
    return kScrollKeys.contains(key);
}

void ScrollContent::childLayoutChanged(ControlWidget *child)
{
    if (host_)
        host_->childLayoutChanged(child);
}

ScrollWrapper::ScrollWrapper(QQuickItem *host, LayoutHost *layoutHost, ControlWidget *widget)
    : QObject(host), host_(host), widget_(widget), notifications_(widget)
{
    // The engine comes from the host, or from the widget when the host has none; without one, or
    // when the component or item cannot be made, view_ stays null and isValid() is false.
    QQmlEngine *engine = qmlEngine(host);
    if (!engine && widget)
        engine = qmlEngine(widget);
    if (!engine)
        return;
    QString error;
    QQmlComponent *component =
        element_factory::componentFor(engine, QUrl(QStringLiteral("qrc:/Harbolt/LineScrollView.qml")), &error);
    if (!component) {
        qCWarning(lcControls).noquote() << "LineScrollView:" << error;
        return;
    }
    view_ = element_factory::create(
        component,
        [host, widget](QQuickItem *item) {
            item->setParentItem(host);
            item->setProperty("widget", QVariant::fromValue(widget));
        },
        &error);
    if (!view_) {
        qCWarning(lcControls).noquote() << "LineScrollView:" << error;
        return;
    }
    // The wrapper becomes the view's QObject parent, while its visual parent stays the host.
    view_->setParent(this);
    view_->setSize(host->size());
    flick_ = view_->property("flickable").value<QQuickItem *>();
    content_ = view_->property("content").value<ScrollContent *>();
    content_->setHost(layoutHost);
    content_->setWrapper(this);
    // The Flickable is reached only as a QQuickItem, so its signals are connected by name; each
    // offset change, moving change and overshoot change lands in a slot below.
    connect(flick_, SIGNAL(contentXChanged()), this, SLOT(onOffsetChanged()));
    connect(flick_, SIGNAL(contentYChanged()), this, SLOT(onOffsetChanged()));
    connect(flick_, SIGNAL(movingChanged()), this, SLOT(onMovingChanged()));
    connect(flick_, SIGNAL(verticalOvershootChanged()), this, SLOT(onOvershootChanged()));
    connect(flick_, SIGNAL(horizontalOvershootChanged()), this, SLOT(onOvershootChanged()));
    // The filter sees wheel events before the Flickable, so a turn against an end can be reported.
    flick_->installEventFilter(this);
    // One animation serves every programmatic scroll; apply retargets it to contentX for
    // horizontal views.
    animation_ = new QPropertyAnimation(flick_, "contentY", this);
    connect(animation_, &QAbstractAnimation::finished, this, [this] {
        // An animation that ends while the user still drags leaves the session open;
        // onMovingChanged closes it when the drag stops.
        if (!flick_->property("moving").toBool())
            notifications_.movementEnded(metrics());
    });
    if (Control *c = control())
        qCDebug(lcControls).noquote().nospace() << "ScrollableControl build: " << c->id();
}

ScrollWrapper::~ScrollWrapper()
{
    // The scope keeps the view's pointer in its set, so it is told before the view is deleted;
    // otherwise the entry would stay and the bars would stay raised.
    if (scaffold_)
        scaffold_->setScrolled(view_, false);
    if (view_) {
        // The children were moved back to the host before; the viewport goes with the wrapper.
        delete view_;
    }
}

Control *ScrollWrapper::control() const
{
    return widget_ ? widget_->target() : nullptr;
}

void ScrollWrapper::apply(const ScrollSettings &settings, bool vertical)
{
    // Computed before settings_ is replaced: only an off-to-on change jumps to the end, not every
    // re-apply with auto_scroll on.
    const bool autoScrollTurnedOn = settings.autoScroll && !settings_.autoScroll;
    settings_ = settings;
    vertical_ = vertical;
    notifications_.setInterval(settings.interval);
    if (!view_)
        return;
    animation_->setPropertyName(vertical ? "contentY" : "contentX");
    const ScrollbarConfiguration bar = settings.bar.value_or(ScrollbarConfiguration{});
    const bool hidden = bar.mode == ScrollMode::Hidden;
    view_->setProperty("vertical", vertical);
    // Without an explicit thumb visibility, the thumb always shows for the Always and Adaptive
    // modes.
    view_->setProperty("thumbAlways", bar.thumbVisibility.value_or(bar.mode == ScrollMode::Always ||
                                                                   bar.mode == ScrollMode::Adaptive));
    view_->setProperty("trackVisible", bar.trackVisibility.value_or(false));
    // "hidden" gives no thickness unless the map sets one (utils/scrollbar.h).
    view_->setProperty("thickness", bar.thickness.value_or(8.0));
    // Hidden bars default to square corners, others to 4 px; the top-left corner also feeds
    // barRadius.
    const BorderRadius corners = bar.radius.value_or(BorderRadius::all(hidden ? 0.0 : 4.0));
    view_->setProperty("barRadius", corners.topLeft);
    view_->setProperty("barCorners", QVariantMap{{QStringLiteral("top_left"), corners.topLeft},
                                                 {QStringLiteral("top_right"), corners.topRight},
                                                 {QStringLiteral("bottom_left"), corners.bottomLeft},
                                                 {QStringLiteral("bottom_right"), corners.bottomRight}});
    view_->setProperty("barInteractive", bar.interactive.value_or(true));
    const auto o = bar.orientation;
    // The bar moves to the start edge only for an explicit Left or Top orientation.
    view_->setProperty("barAtStart", o && (*o == ScrollbarOrientation::Left || *o == ScrollbarOrientation::Top));
    if (autoScrollTurnedOn) {
        followingEnd_ = true;
        scheduleScrollToEnd();
    }
}

void ScrollWrapper::setSizes(QSizeF viewport, QSizeF content)
{
    if (!view_)
        return;
    view_->setSize(viewport);
    content_->setSize(content);
    flick_->setProperty("contentWidth", content.width());
    flick_->setProperty("contentHeight", content.height());
    // Content that shrank below the offset: back inside the range.
    if (offset() > maxExtent())
        setOffset(maxExtent());
    const double max = maxExtent();
    // Content growing by more than half a pixel while the view follows the end schedules a scroll:
    // a max of 500 rising to 560 schedules one, 500 to 500.3 does not.
    if (settings_.autoScroll && max > lastMaxExtent_ + 0.5 && followingEnd_)
        scheduleScrollToEnd();
    lastMaxExtent_ = max;
}

double ScrollWrapper::offset() const
{
    return flick_ ? flick_->property(vertical_ ? "contentY" : "contentX").toDouble() : 0;
}

double ScrollWrapper::maxExtent() const
{
    if (!flick_)
        return 0;
    // The limit is the content's length beyond the viewport along the axis: 1000 px of content in
    // a 300 px viewport gives 700, and content shorter than the viewport gives 0.
    const double content = vertical_ ? content_->height() : content_->width();
    const double viewport = vertical_ ? view_->height() : view_->width();
    return std::max(0.0, content - viewport);
}

void ScrollWrapper::setOffset(double offset)
{
    // Every direct move is clamped into 0..maxExtent.
    flick_->setProperty(vertical_ ? "contentY" : "contentX", std::clamp(offset, 0.0, maxExtent()));
}

void ScrollWrapper::animateTo(double target, Micros duration, Curve curve)
{
    target = std::clamp(target, 0.0, maxExtent());
    // Stopping first lets a new scroll start from wherever the previous one had got to.
    animation_->stop();
    // Durations below 1 ms jump at once; others are converted from microseconds to the animation's
    // milliseconds, so 250000 µs runs 250 ms.
    if (duration < Micros(1000)) {
        setOffset(target);
        return;
    }
    animation_->setStartValue(offset());
    animation_->setEndValue(target);
    animation_->setDuration(int(duration.count() / 1000));
    animation_->setEasingCurve(toEasingCurve(curve));
    animation_->start();
}

void ScrollWrapper::scrollTo(const Value &args)
{
    qCDebug(lcControls).noquote().nospace()
        << "ScrollableControl.scroll_to(" << QString::fromStdString(args.toDebugString()) << ")";
    if (!view_ || !args.isMap())
        return;
    const ValueMap &a = args.map();
    // A missing duration means 0, so a plain scroll_to jumps; the curve defaults to Ease.
    const Micros duration = parseDuration(a["duration"], Micros(0));
    const Curve curve = parseCurve(a["curve"], Curve::Ease);
    std::optional<ControlKey> key;
    // A scroll_key that cannot be decoded is ignored, falling back to offset and delta.
    try {
        key = parseKey(a["scroll_key"]);
    } catch (const DecodeError &) {
    }
    Control *c = control();
    if (key && c) {
        if (MivoBackend *backend = backendOf(*c)) {
            QQuickItem *item = backend->scrollKeys().value(key->text());
            // Only a key whose item is in a window scrolls to it; otherwise the offset and delta
            // below apply.
            if (item && item->window()) {
                // Shown here or in another scroll view: the views that hold it bring it in.
                ensureVisible(item, duration, curve);
                return;
            }
        }
    }
    std::optional<double> target;
    // A negative offset counts from the end: with maxExtent 700, -1 gives 700 and -101 gives 600.
    // A delta moves relative to the current offset; offset wins when both are given, and with
    // neither nothing moves.
    if (auto to = parseDouble(a["offset"]))
        target = *to < 0 ? maxExtent() + *to + 1 : *to;
    else if (auto delta = parseDouble(a["delta"]))
        target = offset() + *delta;
    if (target)
        animateTo(*target, duration, curve);
}

void ScrollWrapper::ensureVisible(QQuickItem *item, Micros duration, Curve curve)
{
    // Walks up from the item's parent, so each enclosing ScrollContent scrolls in turn, innermost
    // first; parents that are not scroll content, or whose wrapper has no viewport, are passed
    // over.
    for (QQuickItem *p = item ? item->parentItem() : nullptr; p; p = p->parentItem()) {
        auto *content = qobject_cast<ScrollContent *>(p);
        ScrollWrapper *w = content ? content->wrapper() : nullptr;
        if (!w || !w->view_)
            continue;
        double target = 0;
        // A wrapper with an item-offset function decides the target itself; otherwise the target
        // is the item's top-left corner mapped into that wrapper's content, along its axis.
        if (w->itemOffset_) {
            target = w->itemOffset_(item);
        } else {
            const QPointF at = item->mapToItem(w->content_, QPointF(0, 0));
            target = w->vertical_ ? at.y() : at.x();
        }
        w->animateTo(target, duration, curve);
    }
}

void ScrollWrapper::onOffsetChanged()
{
    // Following the end turns on when the offset did not move back and is within 40 px of the end,
    // and off when it moved back by more than half a pixel: with maxExtent 700, stopping at 665
    // keeps following, and dragging from 665 to 600 stops it.
    const double p = offset();
    // Auto-scroll follows the end while the view stays there; moving back stops it.
    if (p >= lastPixels_ - 0.5 && p >= maxExtent() - 40)
        followingEnd_ = true;
    else if (p < lastPixels_ - 0.5)
        followingEnd_ = false;
    lastPixels_ = p;

    // A vertical view scrolled away from its start runs under the bars of its screen.
    const bool under = vertical_ && p > 0.5;
    // The scope is looked up only when the view first runs under and is kept, so the same scope is
    // cleared when the view returns to its start.
    if (under != scrolledUnder_) {
        scrolledUnder_ = under;
        if (under) {
            scaffold_ = ScaffoldScope::of(view_);
            if (scaffold_)
                scaffold_->setScrolled(view_, true);
        } else if (scaffold_) {
            scaffold_->setScrolled(view_, false);
            scaffold_ = nullptr;
        }
    }

    // The session sees a user movement while the Flickable reports moving, and settling while the
    // programmatic animation runs.
    notifications_.offsetChanged(metrics(), flick_->property("moving").toBool(),
                                 animation_->state() == QAbstractAnimation::Running);
}

void ScrollWrapper::onMovingChanged()
{
    // Ends the session only when both the Flickable and the animation have stopped; the
    // animation's finished handler covers the other order.
    if (!flick_->property("moving").toBool() && animation_->state() != QAbstractAnimation::Running)
        notifications_.movementEnded(metrics());
}

void ScrollWrapper::onOvershootChanged()
{
    // Qt counts the overshoot negative before the start and positive after the end, as the
    // events do; only a growing overshoot is a movement beyond the end (it shrinks back after).
    const double overshoot = flick_->property(vertical_ ? "verticalOvershoot" : "horizontalOvershoot").toDouble();
    const double change = overshoot - lastOvershoot_;
    // Only a growing overshoot counts: 0 to -5 reports -5, while -5 to -3 reports nothing because
    // it is shrinking back; the last value is kept either way.
    const bool grows = std::abs(overshoot) > std::abs(lastOvershoot_) && (overshoot > 0) == (change > 0);
    lastOvershoot_ = overshoot;
    if (!grows || change == 0)
        return;
    // Velocity is passed only while a fling runs; drags report 0.
    const bool flicking = flick_->property(vertical_ ? "flickingVertically" : "flickingHorizontally").toBool();
    const double velocity =
        flicking ? flick_->property(vertical_ ? "verticalVelocity" : "horizontalVelocity").toDouble() : 0.0;
    notifications_.overscrolled(metrics(), change, velocity, false);
}

bool ScrollWrapper::eventFilter(QObject *watched, QEvent *event)
{
    // A wheel turned against an end moves nothing: the turn beyond it is an overscroll.
    if (watched == flick_ && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint pixels = wheel->pixelDelta(), angle = wheel->angleDelta();
        double delta = 0; // towards the end, in pixels
        // Pixel deltas (touchpads) are used as they are; angle deltas count 120 per notch and
        // become wheelScrollLines lines of 24 px, so one notch of -120 with 3 lines gives 72 px
        // towards the end. Wheel deltas are negative towards the end, hence the sign flip; a
        // horizontal view falls back to the vertical delta when the horizontal one is 0.
        if (!pixels.isNull())
            delta = -(vertical_ || pixels.x() == 0 ? pixels.y() : pixels.x());
        else
            delta = -(vertical_ || angle.x() == 0 ? angle.y() : angle.x()) / 120.0 *
                    QGuiApplication::styleHints()->wheelScrollLines() * 24;
        const double p = offset(), max = maxExtent();
        // Only a turn towards an end the view already sits at counts; `ends` closes the session at
        // once because no movement will follow.
        if ((delta < 0 && p <= 0) || (delta > 0 && p >= max))
            notifications_.overscrolled(metrics(), delta, 0.0, true);
    }
    // The event is not consumed: the Flickable still scrolls by it.
    return QObject::eventFilter(watched, event);
}

ScrollNotificationControl::Metrics ScrollWrapper::metrics() const
{
    // The viewport dimension is measured along the scroll axis.
    return {offset(), maxExtent(), vertical_ ? view_->height() : view_->width()};
}

void ScrollWrapper::scheduleScrollToEnd()
{
    // Several requests in one turn of the event loop collapse into one scroll.
    if (scrollToEndScheduled_)
        return;
    scrollToEndScheduled_ = true;
    // Runs after the current layout has set the new sizes; it is tied to the wrapper, so it does
    // not run once the wrapper is deleted.
    QTimer::singleShot(0, this, [this] {
        scrollToEndScheduled_ = false;
        if (!view_ || !host_->window())
            return;
        // The end is read again here, since the content may have grown further since the request.
        lastMaxExtent_ = maxExtent();
        if (followingEnd_)
            animateTo(maxExtent(), settings_.autoScrollAnimation.duration, settings_.autoScrollAnimation.curve);
        followingEnd_ = true;
    });
}
