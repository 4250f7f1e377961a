/*
 * Hosts one content control that the user swipes away along an axis, with a background shown over
 * the part the content uncovers. Pointer input reaches press, move and release either through the
 * child-event filter or through the item's own mouse handlers; the press is a swipe only once it
 * passes the slop, and setExtent turns the drag into progress_ and sign_. On release, settle uses
 * the fling velocity or the direction's threshold to slide the content out or back through move_.
 * Sliding out may first wait for the program's confirm_dismiss answer, which is matched by a
 * _completer number. Then "dismiss" is sent and resize_ collapses the item.
 */
#include "controls/gestures/dismissible_item.h"

#include "kit/kit_tokens.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "utils/durations.h"
#include "utils/log.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace {

// Movement along the axis that makes a press a swipe: a finger moves further by accident than a
// precise pointer.
double swipeSlop(Kind kind)
{
    // An unknown kind counts as a finger and gets the larger slop.
    const bool precise = kind && (*kind == PointerKind::Mouse || *kind == PointerKind::Stylus ||
                                  *kind == PointerKind::InvertedStylus || *kind == PointerKind::Trackpad);
    return precise ? 4 : 18;
}
// Velocities are measured over the movement of this last stretch of time.
int confirmTimeoutMs = DismissibleItem::kConfirmTimeoutMs;

QString directionName(DismissDirection d)
{
    // The enum's name is what the "update", "confirm_dismiss" and "dismiss" events carry as
    // "direction".
    return QString::fromLatin1(enumName(d));
}

int durationMs(const Value &value, int defaultMs)
{
    // The default goes in as microseconds and the result comes back in milliseconds: a 200 ms
    // default becomes 200000 µs and then 200 again.
    const Micros d = parseDuration(value, Micros(int64_t(defaultMs) * 1000));
    // Clamped to between 0 and one hour; a negative duration gives 0, so animateTo and slidOut
    // jump straight to their end.
    return int(std::clamp<int64_t>(d.count() / 1000, 0, 3'600'000));
}

} // namespace

void DismissibleItem::setConfirmTimeoutForTesting(int ms)
{
    // Zero or a negative value restores the built-in timeout.
    confirmTimeoutMs = ms > 0 ? ms : kConfirmTimeoutMs;
}

DismissibleItem::DismissibleItem(QQuickItem *parent) : SingleChildHost(parent)
{
    move_.setEasingCurve(kit::standardEasing());
    connect(&move_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setProgress(v.toDouble()); });
    // The end value tells moveFinished whether this was a slide out (1) or back (0).
    connect(&move_, &QVariantAnimation::finished, this, [this] { moveFinished(move_.endValue().toDouble()); });
    resize_.setEasingCurve(kit::standardEasing());
    resize_.setStartValue(1.0);
    resize_.setEndValue(0.0);
    // Each step of the collapse lays the item out again with a smaller resizeFactor_ and reports
    // "resize" to the program.
    connect(&resize_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        resizeFactor_ = v.toDouble();
        invalidate();
        send(QStringLiteral("resize"));
    });
    connect(&resize_, &QVariantAnimation::finished, this, [this] {
        // The end of the collapse pins the factor at exactly 0 and marks the item dismissed.
        resizeFactor_ = 0;
        phase_ = Phase::Dismissed;
        invalidate();
    });
    confirmTimeout_.setSingleShot(true);
    // No answer in time is treated as "don't dismiss", so the content slides back.
    connect(&confirmTimeout_, &QTimer::timeout, this, [this] { answer(false); });
}

DismissibleItem::~DismissibleItem()
{
    // Detaching removes the method listener and clears a pending _completer.
    attach(nullptr);
}

// ---- the control -------------------------------------------------------------------------------

void DismissibleItem::attach(Control *c)
{
    // The same control again keeps the swipe state as it is.
    if (c == control_)
        return;
    if (control_) {
        if (methodListener_ >= 0)
            control_->removeInvokeMethodListener(methodListener_);
        // An answer that comes after the item is gone finds nothing pending.
        if (confirmation_ && control_->value("_completer").isInt())
            control_->update(ValueMap{{"_completer", Value()}}, false);
    }
    methodListener_ = -1;
    control_ = c;
    // Any change of control, even to none, drops the swipe state.
    reset();
    if (!c)
        return;
    // The listener holds a QPointer, so a call that arrives after the item is destroyed only
    // resolves the reply.
    methodListener_ = c->addInvokeMethodListener(
        [self = QPointer<DismissibleItem>(this)](const QString &name, const Value &args, MethodReply reply) {
            if (self)
                self->invokeMethod(name, args, std::move(reply));
            else
                reply.resolve();
        });
}

// Another control in this place starts from a still, undismissed item.
void DismissibleItem::reset()
{
    move_.stop();
    resize_.stop();
    confirmTimeout_.stop();
    confirmation_ = 0;
    phase_ = pressedDuring_ = Phase::Idle;
    progress_ = 0;
    sign_ = 0;
    reached_ = false;
    resizeFactor_ = 1;
    tracker_.clear();
}

void DismissibleItem::readProperties(const Control &c)
{
    // A new control from the host resets the swipe through attach; the same control changes
    // nothing.
    attach(control());
    direction_ = parseDismissDirection(plainValue(c, "dismiss_direction"));
    thresholds_ = parseDismissThresholds(plainValue(c, "dismiss_thresholds"));
    movementMs_ = durationMs(plainValue(c, "movement_duration"), kDefaultMovementMs);
    resizeMs_ = durationMs(plainValue(c, "resize_duration"), kDefaultResizeMs);
    crossAxisEndOffset_ = getDouble(c, "cross_axis_end_offset", 0);
    const bool swipes = direction_ != DismissDirection::None;
    // With no swipe direction the item neither takes presses nor watches its children's events, so
    // the content gets all input untouched.
    setAcceptedMouseButtons(swipes ? Qt::LeftButton : Qt::NoButton);
    setFiltersChildMouseEvents(swipes);
    updateBackground(c, "background", background_);
    updateBackground(c, "secondary_background", secondaryBackground_);
    // Placed again so that a new cross-axis offset or new background takes effect at once.
    placeContent();
}

bool DismissibleItem::readsKey(const QString &key) const
{
    // The keys readProperties reads.
    return key == u"dismiss_direction" || key == u"dismiss_thresholds" || key == u"movement_duration" ||
           key == u"resize_duration" || key == u"cross_axis_end_offset" || key == u"background" ||
           key == u"secondary_background";
}

void DismissibleItem::contentChanged()
{
    // A control with no visible content is reported as a failure of the widget.
    if (!child() && widget() && control())
        widget()->fail(QStringLiteral("Dismissible.content must be visible"));
}

void DismissibleItem::widgetRtlChanged()
{
    placeContent();
}

bool DismissibleItem::rtl() const
{
    return widget() && widget()->isRtl();
}

void DismissibleItem::updateBackground(const Control &c, const char *name, ControlWidget *&slot)
{
    // A background is created in the shared clip when it first appears, moved to a new control
    // when its control changes, and retired when the property is gone.
    Control *b = childControl(c, name);
    if (b && !slot) {
        if (!backgroundClip_) {
            // Made with the first background; under the content.
            backgroundClip_ = new QQuickItem(this);
            backgroundClip_->setClip(true);
            backgroundClip_->setZ(-1);
        }
        slot = ControlWidget::create(b, backgroundClip_);
    } else if (b && slot->control() != b) {
        slot->setControl(b);
    } else if (!b && slot) {
        slot->retire();
        slot = nullptr;
    }
}

// ---- layout ------------------------------------------------------------------------------------

double DismissibleItem::axisExtent() const
{
    // The content's length along the swipe, from its last placed size; 0 before any layout, which
    // setExtent treats as no progress.
    return horizontal() ? contentSize_.width() : contentSize_.height();
}

QSizeF DismissibleItem::layoutBox(const BoxConstraints &c, bool place)
{
    ControlWidget *content = child();
    // Content that is missing or takes no space gives the smallest size the constraints allow.
    if (!content || !content->takesSpace())
        return c.constrain({0, 0});
    const QSizeF s = content->measure(c);
    QSizeF own = s;
    // The collapse shrinks the item across the swipe's axis.
    if (horizontal())
        own.setHeight(s.height() * resizeFactor_);
    else
        own.setWidth(s.width() * resizeFactor_);
    // contentSize_ is only updated by a placing pass, so measuring alone never moves the content.
    if (place) {
        contentSize_ = s;
        content->setSize(s);
        placeContent();
    }
    return c.constrain(own);
}

DismissDirection DismissibleItem::currentDirection() const
{
    return swipeDirection(horizontal(), sign_, rtl());
}

void DismissibleItem::placeContent()
{
    ControlWidget *content = child();
    if (!content)
        return;
    const double w = contentSize_.width(), h = contentSize_.height();
    // Offset along the axis: width 300, progress 0.4 and sign -1 give -120.
    const double along = sign_ * progress_ * axisExtent();
    // The cross offset grows with progress: cross_axis_end_offset 0.5, height 60 and progress 0.4
    // give 12.
    const double across = progress_ * crossAxisEndOffset_ * (horizontal() ? h : w);
    content->setPosition(horizontal() ? QPointF(along, across) : QPointF(across, along));
    // Once out, only the background is left, collapsing.
    content->setVisible(content->takesSpace() && !dismissed());
    if (!backgroundClip_)
        return;

    // The background of the swipe's direction, over the part the content uncovered.
    const DismissDirection d = currentDirection();
    ControlWidget *shown = background_;
    // The secondary background, when there is one, serves the EndToStart and Up swipes; the
    // primary serves the others.
    if (secondaryBackground_ && (d == DismissDirection::EndToStart || d == DismissDirection::Up))
        shown = secondaryBackground_;
    // The uncovered strip: the whole item once dismissed, else from the near edge for a positive
    // offset or from the far edge for a negative one (width 300, along -120 gives x 180, width
    // 120). At rest the rect stays empty and the backgrounds are hidden.
    QRectF open;
    if (dismissed())
        open = QRectF(0, 0, width(), height());
    else if (along > 0)
        open = horizontal() ? QRectF(0, 0, along, h) : QRectF(0, 0, w, along);
    else if (along < 0)
        open = horizontal() ? QRectF(w + along, 0, -along, h) : QRectF(0, h + along, w, -along);
    backgroundClip_->setPosition(open.topLeft());
    backgroundClip_->setSize(open.size());
    for (ControlWidget *b : {background_, secondaryBackground_}) {
        if (!b)
            continue;
        b->setVisible(b == shown && !open.isEmpty());
        if (b == shown) {
            // Shifted back by the clip's origin so the background lines up with the whole content
            // area and the clip shows only the strip.
            b->setPosition(-open.topLeft());
            b->setSize(contentSize_);
        }
    }
}

// ---- the swipe ---------------------------------------------------------------------------------

bool DismissibleItem::press(QPointF scene, qint64 ms)
{
    // A press seen on its way to something inside that only watches it (a pointer handler) comes
    // to the item itself next: the same press, taken over.
    if (phase_ == Phase::Tracking) {
        pressLocal_ = mapFromScene(scene);
        tracker_.restart(pressLocal_, ms);
        return true;
    }
    // Presses while dragging, confirming, collapsing or dismissed are refused.
    if (phase_ != Phase::Idle && phase_ != Phase::Moving && phase_ != Phase::SlidingOut)
        return false;
    if (!control() || !child() || direction_ == DismissDirection::None)
        return false;
    // The interrupted phase, which abandon restores if the press never becomes a swipe.
    pressedDuring_ = phase_;
    phase_ = Phase::Tracking;
    pressLocal_ = mapFromScene(scene);
    // A press on moving content catches it where it is.
    startExtent_ = sign_ * progress_ * axisExtent();
    tracker_.restart(pressLocal_, ms);
    return true;
}

bool DismissibleItem::move(QPointF scene, qint64 ms)
{
    if (phase_ != Phase::Tracking && phase_ != Phase::Dragging)
        return false;
    const QPointF local = mapFromScene(scene);
    tracker_.add(local, ms);
    const QPointF d = local - pressLocal_;
    const double along = horizontal() ? d.x() : d.y(), across = horizontal() ? d.y() : d.x();
    // Already a swipe: follow the pointer, but return false so callers do not grab a second time.
    if (phase_ == Phase::Dragging) {
        setExtent(startExtent_ + along);
        return false;
    }
    // A swipe needs more than the slop along the axis and at least as much along as across: a
    // mouse moving 5 along and 3 across qualifies, while a finger needs more than 18.
    if (std::abs(along) <= swipeSlop(kind_) || std::abs(along) < std::abs(across))
        return false;
    // The allowed direction is only checked from rest; moving content can be caught and pushed
    // either way, and setExtent then limits it.
    if (startExtent_ == 0 && !swipeAllowed(direction_, along, rtl())) {
        // A swipe the item does not allow is for the items around it.
        abandon();
        return false;
    }
    // The drag takes over from a running slide.
    move_.stop();
    phase_ = Phase::Dragging;
    setExtent(startExtent_ + along);
    return true;
}

void DismissibleItem::release(QPointF scene, qint64 ms)
{
    // A release before any swipe is a tap, left to the content.
    if (phase_ == Phase::Tracking) {
        abandon();
        return;
    }
    if (phase_ != Phase::Dragging)
        return;
    // The release point goes into the tracker before the velocity is read.
    tracker_.add(mapFromScene(scene), ms);
    settle(tracker_.velocity());
}

// A press that did not become a swipe: whatever it interrupted goes on.
void DismissibleItem::abandon()
{
    if (phase_ == Phase::Tracking)
        phase_ = pressedDuring_;
    pressedDuring_ = Phase::Idle;
    // A press whose end the item never saw may have outlived the movement it interrupted.
    if ((phase_ == Phase::Moving || phase_ == Phase::SlidingOut) && move_.state() != QAbstractAnimation::Running)
        phase_ = Phase::Idle;
}

void DismissibleItem::setExtent(double extent)
{
    // The content never moves the way the item does not allow.
    if (!swipeAllowed(direction_, extent, rtl()))
        extent = 0;
    // Progress is the share of the axis covered, capped at 1: extent -150 on 300 gives sign -1 and
    // progress 0.5.
    const double axis = axisExtent();
    sign_ = extent > 0 ? 1 : extent < 0 ? -1 : 0;
    setProgress(axis > 0 ? std::min(1.0, std::abs(extent) / axis) : 0);
}

void DismissibleItem::settle(QPointF v)
{
    tracker_.clear();
    // Content dragged back to rest just goes idle, with no animation.
    if (progress_ == 0 || sign_ == 0) {
        phase_ = Phase::Idle;
        return;
    }
    const double along = horizontal() ? v.x() : v.y(), across = horizontal() ? v.y() : v.x();
    const double threshold = thresholds_.of(currentDirection());
    // A fling needs enough speed along the axis and that much more along than across.
    const bool fling =
        std::abs(along) >= kMinFlingVelocity && std::abs(along) - std::abs(across) >= kMinFlingVelocityDelta;
    if (fling) {
        // Flung the way it was swiped: out, unless its threshold can never be reached; flung
        // back: back.
        const bool forward = (along > 0) == (sign_ > 0);
        // A threshold of 1 or more can never be passed, since progress stays at or below 1 and
        // accept needs it above the threshold.
        if (forward && threshold < 1.0)
            accept();
        else
            animateTo(0);
        return;
    }
    // Without a fling the threshold decides, strictly: threshold 0.4 with progress 0.5 dismisses,
    // while progress 0.4 slides back.
    if (progress_ > threshold)
        accept();
    else
        animateTo(0);
}

// ---- moving, confirming, collapsing -------------------------------------------------------------

void DismissibleItem::setProgress(double progress)
{
    // An unchanged value sends no "update".
    if (progress == progress_)
        return;
    progress_ = progress;
    placeContent();
    const DismissDirection d = currentDirection();
    const bool previous = reached_;
    // reached_ compares against the threshold of the current direction; previous_reached lets the
    // handler see the moment of crossing.
    reached_ = progress_ > thresholds_.of(d);
    if (Control *c = control(); c && hasEventHandler(*c, "update"))
        send(QStringLiteral("update"), ValueMap{{"direction", Value(directionName(d))},
                                                {"progress", progress_},
                                                {"reached", reached_},
                                                {"previous_reached", previous}});
}

void DismissibleItem::animateTo(double target)
{
    move_.stop();
    phase_ = target > 0 ? Phase::SlidingOut : Phase::Moving;
    // The whole way takes the movement duration; part of the way its share of it.
    const int ms = int(std::lround(movementMs_ * std::abs(target - progress_)));
    // With no time left the end is applied at once, without the animation.
    if (ms <= 0) {
        setProgress(target);
        moveFinished(target);
        return;
    }
    move_.setStartValue(progress_);
    move_.setEndValue(target);
    move_.setDuration(ms);
    move_.start();
}

void DismissibleItem::moveFinished(double target)
{
    // A press held on the moving content that has not swiped yet lets the movement end.
    if (phase_ == Phase::Tracking)
        abandon();
    // Only a full slide out goes on to collapse; a slide back, or an animation stopped short, goes
    // idle.
    if (phase_ == Phase::SlidingOut && target >= 1)
        slidOut();
    else if (phase_ == Phase::Moving || phase_ == Phase::SlidingOut)
        phase_ = Phase::Idle;
}

void DismissibleItem::accept()
{
    // Kept for both the confirm_dismiss and the dismiss events, since sign_ can change afterwards.
    dismissDirection_ = currentDirection();
    Control *c = control();
    // Without a confirm_dismiss handler the content slides straight out.
    if (!c || !hasEventHandler(*c, "confirm_dismiss")) {
        animateTo(1);
        return;
    }
    // The item waits where it was let go for the program's answer.
    phase_ = Phase::Confirming;
    // One counter shared by every item, so each request gets a new number; an answer carrying an
    // older number is ignored.
    static int64_t confirmations = 0;
    confirmation_ = ++confirmations;
    c->update(ValueMap{{"_completer", Value(confirmation_)}}, false);
    confirmTimeout_.start(confirmTimeoutMs);
    send(QStringLiteral("confirm_dismiss"), ValueMap{{"direction", Value(directionName(dismissDirection_))}});
}

void DismissibleItem::answer(bool dismiss)
{
    Control *c = control();
    if (!c)
        return;
    // Nothing pending, for example after the timeout has already answered: nothing happens.
    const Value pending = c->value("_completer");
    if (pending.isNull())
        return; // nothing asked: nothing to answer
    // The request is cleared before the check, so a stale answer also ends the wait.
    c->update(ValueMap{{"_completer", Value()}}, false);
    confirmTimeout_.stop();
    // Only an answer to the request still awaited moves the content.
    const bool current = phase_ == Phase::Confirming && pending.isInt() && pending.toInt() == confirmation_;
    confirmation_ = 0;
    if (!current)
        return;
    animateTo(dismiss ? 1 : 0);
}

void DismissibleItem::slidOut()
{
    phase_ = Phase::Collapsing;
    placeContent();
    send(QStringLiteral("dismiss"), ValueMap{{"direction", Value(directionName(dismissDirection_))}});
    // A zero resize duration collapses at once, with no "resize" events.
    if (resizeMs_ <= 0) {
        resizeFactor_ = 0;
        phase_ = Phase::Dismissed;
        invalidate();
        return;
    }
    resize_.setDuration(resizeMs_);
    resize_.start();
}

// ---- methods and events -------------------------------------------------------------------------

void DismissibleItem::invokeMethod(const QString &name, const Value &args, MethodReply reply)
{
    qCDebug(lcControls).noquote()
        << QStringLiteral("Dismissible.%1(%2)").arg(name, QString::fromStdString(args.toDebugString()));
    // confirm_dismiss is the only method; any other name is rejected.
    if (name != u"confirm_dismiss") {
        reply.reject(QStringLiteral("Unknown Dismissible method: ") + name);
        return;
    }
    // A missing or non-boolean "dismiss" counts as false, so the content slides back.
    const Value &dismiss = args.isMap() ? args["dismiss"] : Value();
    answer(dismiss.isBool() && dismiss.toBool());
    // The call resolves whether or not an answer was pending.
    reply.resolve();
}

bool DismissibleItem::send(const QString &name, const Value &data)
{
    Control *c = control();
    // Events go only to handlers the program set; the result tells whether one was sent.
    if (!c || !hasEventHandler(*c, name.toStdString()))
        return false;
    triggerEvent(*c, name, data);
    return true;
}

// ---- input -------------------------------------------------------------------------------------

bool DismissibleItem::childMouseEventFilter(QQuickItem *item, QEvent *event)
{
    (void)item;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        // Only a press of the left button alone starts tracking.
        if (e->button() == Qt::LeftButton && e->buttons() == Qt::LeftButton) {
            kind_ = pointerKindOf(e->pointingDevice());
            press(e->scenePosition(), qint64(e->timestamp()));
        }
        return false;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (!(e->buttons() & Qt::LeftButton) || !move(e->scenePosition(), qint64(e->timestamp())))
            return false;
        // The press became a swipe: the pointer is the item's from now on.
        grabMouse();
        setKeepMouseGrab(true);
        return true;
    }
    case QEvent::MouseButtonRelease:
        // A release before any swipe hands the press back to whatever it interrupted.
        if (phase_ == Phase::Tracking)
            abandon();
        return false;
    default: return false;
    }
}

void DismissibleItem::mousePressEvent(QMouseEvent *e)
{
    kind_ = pointerKindOf(e->pointingDevice());
    // A press on the item itself, outside any child.
    if (e->button() == Qt::LeftButton && press(e->scenePosition(), qint64(e->timestamp())))
        e->accept();
    else
        e->ignore();
}

void DismissibleItem::mouseMoveEvent(QMouseEvent *e)
{
    // Once a swipe starts, the grab is kept so that surrounding items cannot take the pointer.
    if (move(e->scenePosition(), qint64(e->timestamp())))
        setKeepMouseGrab(true);
}

void DismissibleItem::mouseReleaseEvent(QMouseEvent *e)
{
    setKeepMouseGrab(false);
    if (e->button() == Qt::LeftButton)
        release(e->scenePosition(), qint64(e->timestamp()));
}

void DismissibleItem::mouseUngrabEvent()
{
    // A lost grab ends the gesture: tracking is abandoned, and a drag settles with zero velocity,
    // so its threshold decides.
    setKeepMouseGrab(false);
    if (phase_ == Phase::Tracking)
        abandon();
    else if (phase_ == Phase::Dragging)
        settle({});
}
