/*
 * Turns the item's mouse, touch, hover, wheel and native gesture input into named events (taps,
 * double taps, long presses, horizontal and vertical drags, pans, scales, right-button pans,
 * hover, scrolls, multi-touch taps) that go to the control's handlers. readProperties reads the
 * settings, and applyLayers then picks the buttons, touch and hover the item accepts, based on
 * which handlers exist. A single press runs through phase_: press sets Possible, move either
 * waits, claims a drag family or gives the press up, the long-press timer turns it into LongPress,
 * and release or cancel returns it to Idle with the ending event for the phase it left. Two-finger
 * touch, trackpad scrolling and native pinches all drive Phase::Scale and share scaleFocalGlobal_
 * and tracker_.
 */
#include "controls/gestures/gesture_detector_item.h"

#include "backend/mivo_backend.h"
#include "models/control.h"
#include "render/child_at_origin.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "utils/mouse_cursor.h"

#include <QCursor>
#include <QDateTime>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Movement a tap or a long press tolerates before it is given up.
constexpr double kTapSlop = 18;
// Movement that makes a drag: a touch moves further by accident than a precise pointer.
double dragSlop(Kind kind, bool twoAxes)
{
    // A missing kind, Touch and Unknown all count as touch. For example, a mouse moved 1.5 px
    // sideways already passes the one-axis slop of 1, while a finger needs more than 18.
    const bool touch = !kind || *kind == PointerKind::Touch || *kind == PointerKind::Unknown;
    if (touch)
        return twoAxes ? 36 : 18;
    return twoAxes ? 2 : 1;
}
// Largest scene distance between the last tap-up and a new press for the two to pair as a double
// tap.
constexpr double kDoubleTapSlop = 100;
// A wheel notch (120 eighths of a degree) scrolls this many logical pixels.
constexpr double kWheelNotchPixels = 50;
// Velocities are measured over the movement of this last stretch of time.
QString familyName(int family)
{
    // Callers pass int(DragFamily). 1, 2 and 3 give the drag names, and any other value gives
    // "scale".
    switch (family) {
    case 1: return QStringLiteral("horizontal_drag");
    case 2: return QStringLiteral("vertical_drag");
    case 3: return QStringLiteral("pan");
    default: return QStringLiteral("scale");
    }
}

// True when any of the five phase handlers of the family exists, for example "pan_start" or
// "pan_end" for "pan".
bool anySubscribed(const Control &c, const char *family)
{
    for (const char *suffix : {"_down", "_start", "_update", "_end", "_cancel"})
        if (hasEventHandler(c, std::string(family) + suffix))
            return true;
    return false;
}

Qt::MouseButtons buttonsOf(TapButton b)
{
    // Any button other than Secondary or Tertiary maps to the left button.
    return b == TapButton::Secondary ? Qt::RightButton : b == TapButton::Tertiary ? Qt::MiddleButton : Qt::LeftButton;
}

std::optional<TapButton> tapButtonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return TapButton::Primary;
    case Qt::RightButton: return TapButton::Secondary;
    case Qt::MiddleButton: return TapButton::Tertiary;
    // Buttons other than left, right and middle give no tap button, so mousePressEvent never
    // starts the recogniser for them.
    default: return std::nullopt;
    }
}

double angleOf(QPointF a, QPointF b)
{
    // Radians, measured from a to b in scene coordinates with y pointing down.
    return std::atan2(b.y() - a.y(), b.x() - a.x());
}

} // namespace

GestureDetectorItem::GestureDetectorItem(QQuickItem *parent) : SingleChildHost(parent)
{
    // Both timers are single-shot: a long press fires once per press, and a multi long press fires
    // once per reached touch count.
    longPress_.setSingleShot(true);
    longPress_.setInterval(kLongPressMs);
    connect(&longPress_, &QTimer::timeout, this, &GestureDetectorItem::longPressTimeout);
    multiLongPress_.setSingleShot(true);
    multiLongPress_.setInterval(kMultiLongPressMs);
    connect(&multiLongPress_, &QTimer::timeout, this, [this] { send(QStringLiteral("multi_long_press")); });
}

// The timers stop with their members.
GestureDetectorItem::~GestureDetectorItem() = default;

void GestureDetectorItem::readProperties(const Control &c)
{
    // Throttles are seeded only on the first read, so later property updates do not reset their
    // timing.
    if (!clocksStarted_) {
        // Every family's clock starts at the element's creation.
        clocksStarted_ = true;
        const qint64 t = now();
        pan_ = horizontal_ = vertical_ = hover_ = rightPanThrottle_ = UpdateThrottle(t);
    }
    // Negative intervals are clamped to 0.
    dragInterval_ = std::max<int64_t>(0, getInt(c, "drag_interval", 0));
    hoverInterval_ = std::max<int64_t>(0, getInt(c, "hover_interval", 0));
    multiTapTouches_ = int(getInt(c, "multi_tap_touches", 0));
    trackpadScrollCausesScale_ = getBool(c, "trackpad_scroll_causes_scale", false);
    const std::optional<MouseCursor> cursor = parseMouseCursor(plainValue(c, "mouse_cursor"));
    cursorSet_ = cursor.has_value();
    if (cursor)
        setCursor(QCursor(toCursorShape(*cursor)));
    else
        unsetCursor();

    // Devices are re-read on every update. A missing or non-list value allows every kind. An empty
    // list allows none, and names that match no pointer kind are dropped.
    allowedDevices_.reset();
    const Value &devices = plainValue(c, "allowed_devices");
    if (devices.isList()) {
        allowedDevices_.emplace();
        for (const Value &name : devices.list())
            for (PointerKind k : {PointerKind::Touch, PointerKind::Mouse, PointerKind::Stylus,
                                  PointerKind::InvertedStylus, PointerKind::Trackpad, PointerKind::Unknown})
                if (name.isString() && name.toQString() == QLatin1String(pointerKindName(k)))
                    allowedDevices_->push_back(k);
    }
    // Layers are computed last, because they depend on cursorSet_ as well as on the handlers.
    applyLayers();
}

bool GestureDetectorItem::readsKey(const QString &key) const
{
    // Any "on_" key counts, so adding or removing a handler is among the keys this item reads.
    return key.startsWith(u"on_") || key == u"drag_interval" || key == u"hover_interval" ||
           key == u"multi_tap_touches" || key == u"mouse_cursor" || key == u"allowed_devices" ||
           key == u"trackpad_scroll_causes_scale";
}

void GestureDetectorItem::applyLayers()
{
    Control *c = control();
    if (!c)
        return;
    layers_ = gestureLayersOf(*c, cursorSet_);
    // With no layer, the item fails and returns before touching the accepted buttons, touch or
    // hover, so their previous settings stay.
    if (!layers_.any()) {
        if (widget())
            widget()->fail(QStringLiteral("GestureDetector should have at least one event handler defined"));
        return;
    }
    Qt::MouseButtons buttons;
    if (layers_.primary)
        buttons |= Qt::LeftButton;
    // The right button is also accepted for a right pan when the pointer layer is on and a
    // right_pan_start handler exists, even without a secondary layer.
    if (layers_.secondary || (layers_.pointer && subscribed(QStringLiteral("right_pan_start"))))
        buttons |= Qt::RightButton;
    if (layers_.tertiary)
        buttons |= Qt::MiddleButton;
    setAcceptedMouseButtons(buttons);
    setAcceptTouchEvents(layers_.recogniser || layers_.multiTouch);
    setAcceptHoverEvents(layers_.mouseRegion);
}

QSizeF GestureDetectorItem::layoutBox(const BoxConstraints &c, bool place)
{
    return layoutChildAtOrigin(child(), c, place);
}

// ---- sending ---------------------------------------------------------------------------------

bool GestureDetectorItem::subscribed(const QString &name) const
{
    Control *c = control();
    return c && hasEventHandler(*c, name.toStdString());
}

bool GestureDetectorItem::send(const QString &name, const Value &data)
{
    Control *c = control();
    // Returns whether a handler existed. wheelEvent uses this to decide whether the wheel event is
    // accepted.
    if (!c || !hasEventHandler(*c, name.toStdString()))
        return false;
    triggerEvent(*c, name, data);
    return true;
}

qint64 GestureDetectorItem::now() const
{
    Control *c = control();
    MivoBackend *backend = c ? backendOf(*c) : nullptr;
    // A clock supplied in the backend's options replaces wall-clock time for every throttle and
    // interval check.
    if (backend && backend->options().clock)
        return backend->options().clock();
    return QDateTime::currentMSecsSinceEpoch();
}

bool GestureDetectorItem::wantsDoubleTap() const
{
    // The same test arms the last tap-up in release and pairs the next press in press.
    return subscribed(QStringLiteral("double_tap")) || subscribed(QStringLiteral("double_tap_down")) ||
           subscribed(QStringLiteral("double_tap_cancel"));
}

bool GestureDetectorItem::deviceAllowed(Kind kind) const
{
    if (!allowedDevices_)
        return true;
    // A missing kind is treated as Unknown, so listing the "unknown" kind name admits it.
    const PointerKind k = kind.value_or(PointerKind::Unknown);
    return std::find(allowedDevices_->begin(), allowedDevices_->end(), k) != allowedDevices_->end();
}

PointerDetails GestureDetectorItem::pointerDetails(const QSinglePointEvent &e, std::optional<QPointF> reference) const
{
    PointerDetails d;
    d.kind = pointerKindOf(e.pointingDevice());
    d.local = e.position();
    d.global = e.scenePosition();
    // Qt timestamps are in milliseconds. The payload carries microseconds.
    d.timeStampMicros = qint64(e.timestamp()) * 1000;
    d.device = e.pointingDevice() ? e.pointingDevice()->systemId() : 0;
    if (!e.points().isEmpty()) {
        const QEventPoint &p = e.points().first();
        d.pressure = p.pressure();
        // The contact size is the larger ellipse diameter, and the radii are halves. For example,
        // a 10×6 ellipse gives size 10, radiusMajor 5 and radiusMinor 3.
        d.size = std::max(p.ellipseDiameters().width(), p.ellipseDiameters().height());
        d.radiusMajor = d.size / 2;
        d.radiusMinor = std::min(p.ellipseDiameters().width(), p.ellipseDiameters().height()) / 2;
        d.orientation = qDegreesToRadians(p.rotation());
    }
    d.reference = reference;
    return d;
}

// ---- the recogniser --------------------------------------------------------------------------

void GestureDetectorItem::press(TapButton button, Kind kind, QPointF local, QPointF global, qint64 stampMs)
{
    // Every press starts over from Possible with no drag family. The down point and last point
    // both start at the press position.
    phase_ = Phase::Possible;
    family_ = DragFamily::None;
    button_ = button;
    kind_ = kind;
    downLocal_ = lastLocal_ = local;
    downGlobal_ = lastGlobal_ = global;
    tracker_.restart(global, stampMs);
    const QString p = QLatin1String(tapPrefix(button));

    // Kept only for primary presses with a tap handler, and sent later with "tap" on release.
    if (button == TapButton::Primary && (subscribed(QStringLiteral("tap")) || subscribed(QStringLiteral("tap_down"))))
        lastTapDown_ = tapData(kind, local, global);
    send(p + QLatin1String("tap_down"), tapData(kind, local, global));

    doubleTapPress_ = false;
    // Pairs with a tap-up that happened within kDoubleTapMs and no more than kDoubleTapSlop scene
    // pixels away.
    if (button == TapButton::Primary && wantsDoubleTap() && lastTapUpGlobal_ && lastTapUpAt_.isValid() &&
        lastTapUpAt_.elapsed() <= kDoubleTapMs && QLineF(*lastTapUpGlobal_, global).length() <= kDoubleTapSlop) {
        doubleTapPress_ = true;
        send(QStringLiteral("double_tap_down"), tapData(kind, local, global));
    }
    // Each tap-up pairs at most once, so a third quick press cannot form a second double tap with
    // the same earlier tap.
    lastTapUpGlobal_.reset();

    Control *c = control();
    bool longPress = false;
    for (const char *name : {"long_press_down", "long_press", "long_press_cancel", "long_press_up", "long_press_start",
                             "long_press_move_update", "long_press_end"})
        longPress = longPress || subscribed(p + QLatin1String(name));
    // The timer is armed only if some long-press handler exists for this button's prefix.
    // Otherwise the press can never reach Phase::LongPress.
    if (longPress) {
        send(p + QLatin1String("long_press_down"), longPressDownData(local, global, kind));
        longPress_.start();
    }
    // The _down events of all three drag families go out for every primary press. send drops those
    // without a handler.
    if (button == TapButton::Primary && c) {
        for (const char *family : {"horizontal_drag", "vertical_drag", "pan"})
            send(QLatin1String(family) + QLatin1String("_down"), longPressStartData(local, global));
    }
}

GestureDetectorItem::DragFamily GestureDetectorItem::claim(QPointF d) const
{
    Control *c = control();
    // Only primary presses can become drags.
    if (!c || button_ != TapButton::Primary)
        return DragFamily::None;
    const double ax = std::abs(d.x()), ay = std::abs(d.y());
    // Horizontal wins a tie (ax >= ay), and vertical needs strictly more vertical movement. For
    // example, a mouse moved (3, 3) claims Horizontal when both families have handlers.
    if (anySubscribed(*c, "horizontal_drag") && ax > dragSlop(kind_, false) && ax >= ay)
        return DragFamily::Horizontal;
    if (anySubscribed(*c, "vertical_drag") && ay > dragSlop(kind_, false) && ay > ax)
        return DragFamily::Vertical;
    // Pan and scale compare the straight-line distance with the larger two-axis slop.
    const double distance = std::hypot(d.x(), d.y());
    if (anySubscribed(*c, "pan") && distance > dragSlop(kind_, true))
        return DragFamily::Pan;
    if (anySubscribed(*c, "scale") && distance > dragSlop(kind_, true))
        return DragFamily::Scale;
    return DragFamily::None;
}

void GestureDetectorItem::move(QPointF local, QPointF global, qint64 stampMs)
{
    // Moves after the press was released, cancelled or given up are ignored until the next press.
    if (phase_ == Phase::Idle)
        return;
    lastLocal_ = local;
    lastGlobal_ = global;
    tracker_.add(global, stampMs);
    const QString p = QLatin1String(tapPrefix(button_));

    switch (phase_) {
    case Phase::Possible: {
        // The movement is measured in scene coordinates from the down point, not from the previous
        // move.
        const DragFamily family = claim(global - downGlobal_);
        const bool tooFar = QLineF(downGlobal_, global).length() > kTapSlop;
        // Still within the tap slop and no family claimed: the press stays Possible and can still
        // become a tap or a long press.
        if (family == DragFamily::None && !tooFar)
            return;
        // The press is no longer a tap, a double tap or a long press.
        send(p + QLatin1String("tap_cancel"));
        if (doubleTapPress_)
            send(QStringLiteral("double_tap_cancel"));
        doubleTapPress_ = false;
        if (longPress_.isActive()) {
            longPress_.stop();
            send(p + QLatin1String("long_press_cancel"));
        }
        // Moved past the tap slop with no family to claim: the press is given up silently until
        // the next press.
        if (family == DragFamily::None) {
            phase_ = Phase::Idle;
            return;
        }
        startDrag(family, stampMs);
        // The first update is sent right away, so the movement that crossed the slop is reported.
        updateDrag(local, global, stampMs);
        return;
    }
    case Phase::LongPress:
        send(p + QLatin1String("long_press_move_update"),
             longPressMoveUpdateData(local, global, global - downGlobal_, local - downLocal_));
        return;
    case Phase::Drag: updateDrag(local, global, stampMs); return;
    default: return;
    }
}

void GestureDetectorItem::startDrag(DragFamily family, qint64 stampMs)
{
    // A one-pointer scale starts at the down point with one pointer, unlike the two-finger start
    // in scaleWithTwo.
    phase_ = Phase::Drag;
    family_ = family;
    if (family == DragFamily::Scale) {
        scalePointers_ = 1;
        send(QStringLiteral("scale_start"), scaleStartData(downGlobal_, downLocal_, 1, stampMs * 1000));
        return;
    }
    UpdateThrottle &t = family == DragFamily::Horizontal ? horizontal_
                        : family == DragFamily::Vertical ? vertical_
                                                         : pan_;
    // Seeding the throttle with the down point makes the first update's delta cover the whole
    // movement since the press.
    t.setPrevious(downLocal_, downGlobal_);
    send(familyName(int(family)) + QLatin1String("_start"),
         dragStartData(kind_, downLocal_, downGlobal_, stampMs * 1000));
}

void GestureDetectorItem::updateDrag(QPointF local, QPointF global, qint64 stampMs)
{
    // The one-pointer scale reports only focal movement. Scale and rotation keep the ScaleUpdate
    // defaults.
    if (family_ == DragFamily::Scale) {
        ScaleUpdate u;
        u.globalFocalPoint = global;
        u.localFocalPoint = local;
        u.focalPointDelta = global - tracker_.previous().value_or(downGlobal_);
        u.pointerCount = 1;
        u.timeStampMicros = stampMs * 1000;
        send(QStringLiteral("scale_update"), scaleUpdateData(u));
        return;
    }
    const QString name = familyName(int(family_)) + QLatin1String("_update");
    // Without an update handler the throttle's previous point stays at the start point.
    if (!subscribed(name))
        return;
    UpdateThrottle &t = family_ == DragFamily::Horizontal ? horizontal_
                        : family_ == DragFamily::Vertical ? vertical_
                                                          : pan_;
    // A move refused by the throttle leaves the previous point unchanged, so the next admitted
    // update's delta covers the skipped moves.
    if (!t.admit(now(), dragInterval_))
        return;
    std::optional<double> primary;
    // For example, a horizontal drag whose previous x was 10 and now is 25 sends a primary delta
    // of 15. A pan has no primary delta.
    if (family_ == DragFamily::Horizontal)
        primary = local.x() - t.previousLocal().x();
    else if (family_ == DragFamily::Vertical)
        primary = local.y() - t.previousLocal().y();
    send(name, dragUpdateData(local, global, t.previousLocal(), t.previousGlobal(), primary, stampMs * 1000));
    t.setPrevious(local, global);
}

void GestureDetectorItem::release(QPointF local, QPointF global, qint64 stampMs)
{
    // phase_ is cleared before any event goes out, and the saved phase chooses which ending to
    // send.
    const Phase phase = phase_;
    phase_ = Phase::Idle;
    longPress_.stop();
    const QString p = QLatin1String(tapPrefix(button_));
    switch (phase) {
    case Phase::Possible:
        // The second press of a double tap ends with "double_tap" only. No tap_up or tap is sent,
        // and no new tap-up is armed.
        if (doubleTapPress_) {
            doubleTapPress_ = false;
            send(QStringLiteral("double_tap"));
            return;
        }
        send(p + QLatin1String("tap_up"), tapData(kind_, local, global));
        if (button_ == TapButton::Primary) {
            // "tap" carries the data saved at the tap-down, or an empty value when none was saved.
            send(QStringLiteral("tap"), lastTapDown_ ? Value(*lastTapDown_) : Value());
            if (wantsDoubleTap()) {
                lastTapUpGlobal_ = global;
                lastTapUpAt_.start();
            }
        } else if (button_ == TapButton::Secondary) {
            // The secondary tap carries no data and no prefix, unlike the secondary tap_up before
            // it.
            send(QStringLiteral("secondary_tap"));
        }
        return;
    case Phase::LongPress:
        send(p + QLatin1String("long_press_end"), longPressEndData(local, global, tracker_.velocity()));
        send(p + QLatin1String("long_press_up"));
        return;
    case Phase::Drag: {
        // The release point joins the tracker before the velocity is taken, so the last movement
        // counts.
        tracker_.add(global, stampMs);
        const QPointF v = tracker_.velocity();
        if (family_ == DragFamily::Scale) {
            send(QStringLiteral("scale_end"), scaleEndData(0, v));
            return;
        }
        std::optional<double> pv;
        // Only the axis of a horizontal or vertical drag gets a primary velocity. Pan leaves it
        // empty.
        if (family_ == DragFamily::Horizontal)
            pv = v.x();
        else if (family_ == DragFamily::Vertical)
            pv = v.y();
        send(familyName(int(family_)) + QLatin1String("_end"), dragEndData(local, global, v, pv));
        return;
    }
    default: return;
    }
}

void GestureDetectorItem::cancel()
{
    const Phase phase = phase_;
    phase_ = Phase::Idle;
    const QString p = QLatin1String(tapPrefix(button_));
    if (phase == Phase::Possible) {
        send(p + QLatin1String("tap_cancel"));
        if (doubleTapPress_)
            send(QStringLiteral("double_tap_cancel"));
        // Checked before the stop below, so long_press_cancel goes out only while a long press was
        // still pending.
        if (longPress_.isActive())
            send(p + QLatin1String("long_press_cancel"));
    } else if (phase == Phase::LongPress) {
        send(p + QLatin1String("long_press_cancel"));
    } else if (phase == Phase::Drag) {
        // A cancelled one-pointer scale still ends with scale_end, with zero pointers and an empty
        // velocity.
        if (family_ == DragFamily::Scale)
            send(QStringLiteral("scale_end"), scaleEndData(0, {}));
        else
            send(familyName(int(family_)) + QLatin1String("_cancel"));
    } else if (phase == Phase::Scale) {
        // endScale sends scale_end with the tracker's velocity.
        endScale(0);
    }
    doubleTapPress_ = false;
    longPress_.stop();
}

void GestureDetectorItem::longPressTimeout()
{
    // Only a press still Possible turns into a long press. A press that became a drag or was
    // released does not.
    if (phase_ != Phase::Possible)
        return;
    phase_ = Phase::LongPress;
    const QString p = QLatin1String(tapPrefix(button_));
    // A held press is no longer a tap.
    send(p + QLatin1String("tap_cancel"));
    if (doubleTapPress_)
        send(QStringLiteral("double_tap_cancel"));
    doubleTapPress_ = false;
    // The start uses the latest position, which can lie up to kTapSlop away from the down point.
    send(p + QLatin1String("long_press_start"), longPressStartData(lastLocal_, lastGlobal_));
    send(p + QLatin1String("long_press"));
}

// ---- two-finger scale --------------------------------------------------------------------------

void GestureDetectorItem::scaleWithTwo(const QTouchEvent &e)
{
    // Only the first two touch points take part, even when more are down.
    const QEventPoint &a = e.points().at(0), &b = e.points().at(1);
    const double span = QLineF(a.scenePosition(), b.scenePosition()).length();
    const double angle = angleOf(a.scenePosition(), b.scenePosition());
    const QPointF focal = (a.scenePosition() + b.scenePosition()) / 2;
    const QPointF localFocal = mapFromScene(focal);
    const qint64 stampMicros = qint64(e.timestamp()) * 1000;
    if (phase_ != Phase::Scale) {
        // A second finger turns whatever the first one started into a scale.
        if (phase_ != Phase::Idle)
            cancel();
        phase_ = Phase::Scale;
        scaleStartSpan_ = span;
        scaleStartAngle_ = angle;
        scaleFocalGlobal_ = focal;
        scalePointers_ = 2;
        // The tracker takes milliseconds here, while the payloads take microseconds.
        tracker_.restart(focal, qint64(e.timestamp()));
        send(QStringLiteral("scale_start"), scaleStartData(focal, localFocal, 2, stampMicros));
        return;
    }
    tracker_.add(focal, qint64(e.timestamp()));
    ScaleUpdate u;
    u.globalFocalPoint = focal;
    u.localFocalPoint = localFocal;
    // The focal delta runs from the previous touch event, not from the scale start.
    u.focalPointDelta = focal - scaleFocalGlobal_;
    scaleFocalGlobal_ = focal;
    u.pointerCount = 2;
    // Scale is relative to the starting span. For example, fingers 100 px apart at the start and
    // 150 px now give 1.5. A zero starting span gives 1.
    const double s = scaleStartSpan_ > 0 ? span / scaleStartSpan_ : 1;
    u.scale = u.horizontalScale = u.verticalScale = s;
    // Rotation is the change in the finger-to-finger angle since the start, in radians.
    u.rotation = angle - scaleStartAngle_;
    u.timeStampMicros = stampMicros;
    send(QStringLiteral("scale_update"), scaleUpdateData(u));
}

void GestureDetectorItem::endScale(int pointerCount)
{
    phase_ = Phase::Idle;
    // pointerCount is the number of fingers still down when the scale ends.
    send(QStringLiteral("scale_end"), scaleEndData(pointerCount, tracker_.velocity()));
}

// ---- input events ------------------------------------------------------------------------------

void GestureDetectorItem::mousePressEvent(QMouseEvent *e)
{
    const Kind kind = pointerKindOf(e->pointingDevice());
    const std::optional<TapButton> button = tapButtonOf(e->button());
    bool taken = false;
    // A right pan needs the right button alone on a mouse. It does not block the recogniser, so
    // one right press can start both.
    if (layers_.pointer && e->buttons() == Qt::RightButton && kind == PointerKind::Mouse &&
        subscribed(QStringLiteral("right_pan_start"))) {
        rightPanActive_ = true;
        rightPanThrottle_.setPrevious(e->position());
        send(QStringLiteral("right_pan_start"), pointerEventData(pointerDetails(*e, std::nullopt)));
        taken = true;
    }
    const bool wanted = button && ((*button == TapButton::Primary && layers_.primary) ||
                                   (*button == TapButton::Secondary && layers_.secondary) ||
                                   (*button == TapButton::Tertiary && layers_.tertiary));
    // A second button pressed while a press is active does not restart the recogniser.
    if (wanted && phase_ == Phase::Idle && deviceAllowed(kind)) {
        press(*button, kind, e->position(), e->scenePosition(), qint64(e->timestamp()));
        taken = true;
    }
    // Ignoring the event when nothing took it lets the press go to other items.
    if (taken)
        e->accept();
    else
        e->ignore();
}

void GestureDetectorItem::mouseMoveEvent(QMouseEvent *e)
{
    rightPan(*e);
    // A move counts only while the button that began the press is still held.
    if (phase_ != Phase::Idle && (e->buttons() & buttonsOf(button_)))
        move(e->position(), e->scenePosition(), qint64(e->timestamp()));
}

void GestureDetectorItem::mouseReleaseEvent(QMouseEvent *e)
{
    // e->button() is the button just released, unlike e->buttons() in the move handler.
    if (rightPanActive_ && e->button() == Qt::RightButton) {
        rightPanActive_ = false;
        send(QStringLiteral("right_pan_end"), pointerEventData(pointerDetails(*e, rightPanThrottle_.previousLocal())));
    }
    if (phase_ != Phase::Idle && (e->button() & buttonsOf(button_)))
        release(e->position(), e->scenePosition(), qint64(e->timestamp()));
}

void GestureDetectorItem::rightPan(const QMouseEvent &e)
{
    // The pan stops updating as soon as any other button joins the right one.
    if (!rightPanActive_ || e.buttons() != Qt::RightButton)
        return;
    if (!subscribed(QStringLiteral("right_pan_update")) || !rightPanThrottle_.admit(now(), dragInterval_))
        return;
    send(QStringLiteral("right_pan_update"), pointerEventData(pointerDetails(e, rightPanThrottle_.previousLocal())));
    // The previous point advances only when an update is sent, so each update's reference is the
    // last reported position.
    rightPanThrottle_.setPrevious(e.position());
}

void GestureDetectorItem::mouseUngrabEvent()
{
    // Losing the grab ends a right pan without sending right_pan_end.
    rightPanActive_ = false;
    if (phase_ != Phase::Idle)
        cancel();
}

void GestureDetectorItem::touchEvent(QTouchEvent *e)
{
    // Multi-touch counting runs before the recogniser checks, so it also sees touches from devices
    // that allowed_devices excludes.
    if (layers_.multiTouch)
        multiTouch(*e);
    if (!layers_.recogniser) {
        e->accept();
        return;
    }
    const Kind kind = pointerKindOf(e->pointingDevice());
    if (!deviceAllowed(kind)) {
        e->ignore();
        return;
    }
    const QList<QEventPoint> &points = e->points();
    const bool scaling = layers_.primary && control() && anySubscribed(*control(), "scale");
    // Two or more points drive the two-finger scale, except on TouchEnd, when all fingers have
    // lifted.
    if (scaling && points.size() >= 2 && e->type() != QEvent::TouchEnd) {
        scaleWithTwo(*e);
    } else if (phase_ == Phase::Scale) {
        // A finger lifted ends the scale; the one left starts nothing new.
        bool lifted = false;
        for (const QEventPoint &p : points)
            lifted = lifted || p.state() == QEventPoint::Released;
        // For example, a scale with two fingers where one lifts ends with a pointer count of 1,
        // and the remaining finger starts nothing.
        if (lifted)
            endScale(int(std::count_if(points.begin(), points.end(),
                                       [](const QEventPoint &p) { return p.state() != QEventPoint::Released; })));
    } else if (!points.isEmpty() && layers_.primary) {
        const QEventPoint &p = points.first();
        const qint64 stamp = qint64(e->timestamp());
        // Only the first point is followed, and a press starts the recogniser only when that point
        // is the only one down.
        if (p.state() == QEventPoint::Pressed && phase_ == Phase::Idle && points.size() == 1)
            press(TapButton::Primary, kind, p.position(), p.scenePosition(), stamp);
        else if (p.state() == QEventPoint::Updated)
            move(p.position(), p.scenePosition(), stamp);
        else if (p.state() == QEventPoint::Released)
            release(p.position(), p.scenePosition(), stamp);
    }
    e->accept();
}

void GestureDetectorItem::touchUngrabEvent()
{
    // A pending multi-touch count is closed with a not-reached report, which also stops the multi
    // long press timer.
    if (layers_.multiTouch && touchCount_ > 0)
        report(false);
    if (phase_ != Phase::Idle)
        cancel();
}

void GestureDetectorItem::multiTouch(const QTouchEvent &e)
{
    for (const QEventPoint &p : e.points()) {
        if (p.state() == QEventPoint::Pressed) {
            ++touchCount_;
            // For example, with multi_tap_touches 3 the third press reports a reached count and
            // starts the multi long press timer. A value of 0 or less never reports a reached
            // count.
            if (multiTapTouches_ > 0 && touchCount_ == multiTapTouches_) {
                touchCount_ = 0;
                report(true);
            }
        } else if (p.state() == QEventPoint::Released) {
            // Any finger lifting resets the count and reports it as not reached.
            touchCount_ = 0;
            report(false);
        }
    }
}

void GestureDetectorItem::report(bool countReached)
{
    touchCount_ = 0;
    send(QStringLiteral("multi_tap"), ValueMap{{"ct", countReached}});
    if (!subscribed(QStringLiteral("multi_long_press")))
        return;
    // A not-reached report stops a pending multi long press, so lifting a finger before the timer
    // fires cancels it.
    if (countReached)
        multiLongPress_.start();
    else
        multiLongPress_.stop();
}

void GestureDetectorItem::hoverEnterEvent(QHoverEvent *e)
{
    // Enter seeds the hover throttle, so the first hover update's reference is the point of entry.
    hover_.setPrevious(e->position());
    send(QStringLiteral("enter"), pointerEventData(pointerDetails(*e, std::nullopt)));
    // Hover events are left unaccepted.
    e->ignore();
}

void GestureDetectorItem::hoverMoveEvent(QHoverEvent *e)
{
    e->ignore();
    // Hover moves are throttled by hover_interval, and the reference point advances only when an
    // update is sent.
    if (!subscribed(QStringLiteral("hover")) || !hover_.admit(now(), hoverInterval_))
        return;
    send(QStringLiteral("hover"), pointerEventData(pointerDetails(*e, hover_.previousLocal())));
    hover_.setPrevious(e->position());
}

void GestureDetectorItem::hoverLeaveEvent(QHoverEvent *e)
{
    send(QStringLiteral("exit"), pointerEventData(pointerDetails(*e, std::nullopt)));
    e->ignore();
}

void GestureDetectorItem::wheelEvent(QWheelEvent *e)
{
    const Kind kind = pointerKindOf(e->pointingDevice());
    const QPointF local = e->position(), global = e->scenePosition();
    const QPointF pixels =
        !e->pixelDelta().isNull() ? QPointF(e->pixelDelta()) : QPointF(e->angleDelta()) * (kWheelNotchPixels / 120.0);
    // A trackpad's two-finger scroll reported as a scale: the scroll moves the focal point.
    if (trackpadScrollCausesScale_ && kind == PointerKind::Trackpad && layers_.primary &&
        anySubscribed(*control(), "scale")) {
        const qint64 stamp = qint64(e->timestamp()) * 1000;
        // A scale starts on ScrollBegin, or on the first non-end scroll phase seen while not
        // scaling. The event that starts the scale sends no update.
        if (e->phase() == Qt::ScrollBegin || (phase_ != Phase::Scale && e->phase() != Qt::ScrollEnd)) {
            phase_ = Phase::Scale;
            scaleFocalGlobal_ = global;
            tracker_.restart(global, qint64(e->timestamp()));
            send(QStringLiteral("scale_start"), scaleStartData(global, local, 2, stamp));
        }
        if (e->phase() == Qt::ScrollEnd) {
            if (phase_ == Phase::Scale)
                endScale(0);
        } else if (e->phase() != Qt::ScrollBegin) {
            // The focal point is moved by the scroll amount itself, accumulating from where the
            // gesture began.
            scaleFocalGlobal_ += pixels;
            ScaleUpdate u;
            u.globalFocalPoint = scaleFocalGlobal_;
            u.localFocalPoint = mapFromScene(scaleFocalGlobal_);
            u.focalPointDelta = pixels;
            u.pointerCount = 2;
            u.timeStampMicros = stamp;
            tracker_.add(scaleFocalGlobal_, qint64(e->timestamp()));
            send(QStringLiteral("scale_update"), scaleUpdateData(u));
        }
        e->accept();
        return;
    }
    // Scrolling down or right is a positive delta.
    if (layers_.pointer && send(QStringLiteral("scroll"), pointerScrollData(local, global, -pixels)))
        e->accept();
    else
        e->ignore();
}

bool GestureDetectorItem::event(QEvent *e)
{
    // Native gestures are handled only when the primary layer is on and some scale handler exists.
    // Everything else goes to the base class.
    if (e->type() != QEvent::NativeGesture || !layers_.primary || !control() || !anySubscribed(*control(), "scale"))
        return SingleChildHost::event(e);
    // A touchpad's pinch and rotation, as the platform recognised them.
    auto *g = static_cast<QNativeGestureEvent *>(e);
    const QPointF local = g->position(), global = g->scenePosition();
    const qint64 stamp = qint64(g->timestamp()) * 1000;
    switch (g->gestureType()) {
    case Qt::BeginNativeGesture:
        phase_ = Phase::Scale;
        nativeScale_ = 1;
        nativeRotation_ = 0;
        scaleFocalGlobal_ = global;
        tracker_.restart(global, qint64(g->timestamp()));
        send(QStringLiteral("scale_start"), scaleStartData(global, local, 2, stamp));
        break;
    case Qt::ZoomNativeGesture:
    case Qt::RotateNativeGesture: {
        if (g->gestureType() == Qt::ZoomNativeGesture)
            nativeScale_ *= 1 + g->value();
        else
            nativeRotation_ += qDegreesToRadians(g->value());
        ScaleUpdate u;
        u.globalFocalPoint = global;
        u.localFocalPoint = local;
        u.focalPointDelta = global - scaleFocalGlobal_;
        scaleFocalGlobal_ = global;
        u.pointerCount = 2;
        u.scale = u.horizontalScale = u.verticalScale = nativeScale_;
        u.rotation = nativeRotation_;
        u.timeStampMicros = stamp;
        send(QStringLiteral("scale_update"), scaleUpdateData(u));
        break;
    }
    case Qt::EndNativeGesture:
        if (phase_ == Phase::Scale)
            endScale(0);
        break;
    // Other native gesture types go to the base class without being accepted here.
    default: return SingleChildHost::event(e);
    }
    e->accept();
    return true;
}
