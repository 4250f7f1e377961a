/*
 * Hosts one content child and moves and zooms it through an item transform, driven by mouse drags,
 * touch, the wheel, native gestures and methods called on the control. A press is Possible until
 * it passes the slop, then becomes a Pan; two fingers or a native gesture make a Scale, and finish
 * reports the end and may start a glide. The view is kept in matrix_ and drawn through
 * effective(), which wraps it around the alignment point, while panBy and zoomBy clamp it against
 * bounds(). interaction_update reports share one throttle and the update interval, and no report
 * is sent while the widget is disabled.
 */
#include "controls/gestures/interactive_viewer_item.h"

#include "backend/mivo_backend.h"
#include "models/control.h"
#include "models/method_call.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "utils/enums.h"
#include "utils/log.h"

#include <QDateTime>
#include <QEasingCurve>
#include <QLineF>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QQuickTransform>
#include <QTouchEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

// The view as an item transform of the content.
class ViewerItemTransform : public QQuickTransform {
public:
    using QQuickTransform::QQuickTransform;

    // update() is requested only when the matrix really changes, so setting the same view again
    // asks for no repaint.
    void set(const QMatrix4x4 &m)
    {
        if (m == matrix_)
            return;
        matrix_ = m;
        update();
    }
    // Multiplies the incoming matrix on the right by the stored view.
    void applyTo(QMatrix4x4 *matrix) const override { *matrix *= matrix_; }

private:
    QMatrix4x4 matrix_;
};

namespace {

// Movement of a press before it pans: a finger moves further by accident than a mouse.
double panSlop(Kind kind)
{
    // A mouse must move more than 2 pixels, and any other kind more than 18; callers compare with
    // <=, so a move of exactly the slop still counts as a press that has not panned.
    return kind == PointerKind::Mouse ? 2 : 18;
}
// Velocities are measured over the movement of this last stretch of time.
QPointF midpoint(QPointF a, QPointF b)
{
    // The centre of two points, used as the focal point of a two-finger scale.
    return (a + b) / 2;
}

// The pressed or moved touch points (released ones left out), in the event's order.
QList<QEventPoint> heldPoints(const QTouchEvent &e)
{
    QList<QEventPoint> out;
    for (const QEventPoint &p : e.points())
        if (p.state() != QEventPoint::Released)
            out.push_back(p);
    return out;
}

// A method argument that must be a number; none when absent or of another kind.
std::optional<double> numberArg(const Value &args, const char *key)
{
    // Non-map arguments, and keys holding neither an int nor a double, give none; the method call
    // then does nothing but is still resolved.
    if (!args.isMap())
        return std::nullopt;
    const Value &v = args[key];
    if (v.isInt())
        return double(v.toInt());
    if (v.isDouble())
        return v.toDouble();
    return std::nullopt;
}

} // namespace

InteractiveViewerItem::InteractiveViewerItem(QQuickItem *parent)
    : SingleChildHost(parent), transform_(new ViewerItemTransform(this))
{
    // Only left-button presses reach the item. Touch is taken directly, and the content's mouse
    // and touch events pass through childMouseEventFilter first, so a press on the content can
    // become a pan.
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    setFiltersChildMouseEvents(true);
    setClip(true);
    // The animation only runs a value from 0 to 1; onAnimationStep turns it into a reset or glide
    // step according to animationKind_.
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    connect(&animation_, &QVariantAnimation::valueChanged, this, &InteractiveViewerItem::onAnimationStep);
}

InteractiveViewerItem::~InteractiveViewerItem()
{
    // Stops the animation and drops the method listener from the control before the members are
    // destroyed.
    animation_.stop();
    registerMethods(nullptr);
}

// ---- properties and layout ---------------------------------------------------------------------

void InteractiveViewerItem::readProperties(const Control &c)
{
    if (!clockStarted_) {
        // The update clock starts at the element's creation.
        clockStarted_ = true;
        // Guarded by clockStarted_, so later property reads do not rebuild the throttle.
        throttle_ = UpdateThrottle(now());
    }
    panEnabled_ = getBool(c, "pan_enabled", true);
    scaleEnabled_ = getBool(c, "scale_enabled", true);
    trackpadScrollCausesScale_ = getBool(c, "trackpad_scroll_causes_scale", false);
    constrained_ = getBool(c, "constrained", true);
    minScale_ = getDouble(c, "min_scale", 0.8);
    maxScale_ = getDouble(c, "max_scale", 2.5);
    friction_ = getDouble(c, "interaction_end_friction_coefficient", 0.0000135);
    scaleFactor_ = getDouble(c, "scale_factor", 200.0);
    boundaryMargin_ = parseEdgeInsets(plainValue(c, "boundary_margin"), EdgeInsets{});
    alignment_ = parseAlignment(plainValue(c, "alignment"));
    clip_ = parseEnum<ClipBehavior>(plainValue(c, "clip_behavior")).value_or(ClipBehavior::HardEdge);
    // Negative intervals are raised to 0.
    updateInterval_ = std::max<int64_t>(0, getInt(c, "interaction_update_interval", 200));
    setClip(clip_ != ClipBehavior::None);
    // registerMethods returns early when it already listens on this control, so re-reading
    // properties adds no second listener.
    registerMethods(const_cast<Control *>(&c));
    setMatrix(matrix_); // the alignment may have changed
}

bool InteractiveViewerItem::readsKey(const QString &key) const
{
    static const QStringList keys{QStringLiteral("pan_enabled"),
                                  QStringLiteral("scale_enabled"),
                                  QStringLiteral("trackpad_scroll_causes_scale"),
                                  QStringLiteral("constrained"),
                                  QStringLiteral("min_scale"),
                                  QStringLiteral("max_scale"),
                                  QStringLiteral("interaction_end_friction_coefficient"),
                                  QStringLiteral("scale_factor"),
                                  QStringLiteral("boundary_margin"),
                                  QStringLiteral("alignment"),
                                  QStringLiteral("clip_behavior"),
                                  QStringLiteral("interaction_update_interval")};
    return keys.contains(key);
}

void InteractiveViewerItem::contentChanged()
{
    ControlWidget *content = child();
    // Without a child, layout is marked undone and the widget, when one is attached, is failed
    // with a message.
    if (!content) {
        laidOut_ = false;
        if (widget() && control())
            widget()->fail(QStringLiteral("InteractiveViewer.content must be provided and visible"));
        return;
    }
    // The transform is appended once per content item, so meeting the same child again does not
    // apply the view twice.
    if (content != transformed_) {
        transformed_ = content;
        transform_->appendToItem(content);
    }
}

QSizeF InteractiveViewerItem::layoutBox(const BoxConstraints &c, bool place)
{
    ControlWidget *content = child();
    // Absent content, or content that takes no space, gives the smallest size the constraints
    // allow.
    if (!content || !content->takesSpace())
        return c.constrain({0, 0});
    QSizeF s, own;
    if (constrained_) {
        // The content is laid out within the viewer's limits and the viewer takes its size.
        s = content->measure(c);
        own = c.constrain(s);
    } else {
        // The content takes the size it likes; the viewer takes all the room it is given.
        s = content->measure(box::unbounded());
        // An unbounded direction falls back to the content's size: a maximum width of 300,
        // unbounded height and content of 800x500 give 300x500 before constraining.
        own = c.constrain({std::isfinite(c.maxWidth) ? c.maxWidth : s.width(),
                           std::isfinite(c.maxHeight) ? c.maxHeight : s.height()});
    }
    // Only a placing pass records contentSize_ and sets laidOut_; setMatrix then reapplies the
    // view because the alignment point depends on contentSize_.
    if (place) {
        content->setPosition({0, 0});
        content->setSize(s);
        contentSize_ = s;
        laidOut_ = true;
        setMatrix(matrix_);
    }
    return own;
}

// ---- the view -------------------------------------------------------------------------------------

ViewerBounds InteractiveViewerItem::bounds() const
{
    // Before the first placing layout, viewport and boundary keep their defaults, so the clamping
    // rules get only the scale limits.
    ViewerBounds b;
    b.minScale = minScale_;
    b.maxScale = maxScale_;
    if (laidOut_ && child()) {
        b.viewport = QRectF(QPointF(0, 0), size());
        // The boundary is the content rectangle grown by the margin: content of 400x300 with a
        // margin of 20 on every side gives a boundary from (-20,-20) to (420,320).
        b.boundary =
            QRectF(QPointF(0, 0), contentSize_)
                .adjusted(-boundaryMargin_.left, -boundaryMargin_.top, boundaryMargin_.right, boundaryMargin_.bottom);
    }
    return b;
}

QPointF InteractiveViewerItem::alignmentPoint() const
{
    // Without an alignment the point is the origin, which effective() treats as nothing to wrap.
    return alignment_ ? alignment_->pointIn(contentSize_) : QPointF();
}

ViewerMatrix InteractiveViewerItem::effective() const
{
    const QPointF a = alignmentPoint();
    if (a.isNull())
        return matrix_;
    // Conjugating by the alignment point makes scaling and rotation of matrix_ happen about that
    // point instead of the origin.
    return ViewerMatrix::translation(a.x(), a.y()) * matrix_ * ViewerMatrix::translation(-a.x(), -a.y());
}

QPointF InteractiveViewerItem::toScene(QPointF local) const
{
    // A view with no inverse, such as a zero scale, leaves the point unchanged.
    const std::optional<ViewerMatrix> inverse = effective().inverted();
    return inverse ? inverse->map(local) : local;
}

void InteractiveViewerItem::setMatrix(const ViewerMatrix &m)
{
    matrix_ = m;
    transform_->set(effective().toQMatrix());
}

void InteractiveViewerItem::setEffective(const ViewerMatrix &m)
{
    const QPointF a = alignmentPoint();
    // The reverse of effective(): unwraps a matrix given as drawn into matrix_, so effective()
    // afterwards equals m.
    setMatrix(a.isNull() ? m : ViewerMatrix::translation(-a.x(), -a.y()) * m * ViewerMatrix::translation(a.x(), a.y()));
}

void InteractiveViewerItem::panBy(QPointF delta)
{
    // The rule works on the matrix as drawn; a translation after it commutes with the alignment.
    setEffective(viewer::panned(effective(), delta, bounds()));
}

void InteractiveViewerItem::zoomBy(double factor)
{
    // The stored matrix is zoomed within the scale limits, then the drawn result is fitted with
    // viewer::fitted against the same bounds.
    setMatrix(viewer::zoomed(matrix_, factor, bounds()));
    setEffective(viewer::fitted(effective(), bounds()));
}

void InteractiveViewerItem::zoomAbout(double factor, QPointF local, QPointF reference)
{
    // The content point under local is then panned back onto reference; a caller that passes
    // toScene(local) taken before the zoom keeps the point under the pointer fixed.
    zoomBy(factor);
    panBy(toScene(local) - reference);
}

void InteractiveViewerItem::moveContent(QPointF local, QPointF delta)
{
    // Both ends go through toScene, so panBy gets the delta in content units: at scale 2 a
    // 10-pixel step becomes 5.
    panBy(toScene(local + delta) - toScene(local));
}

// ---- gestures ------------------------------------------------------------------------------------

void InteractiveViewerItem::sample(QPointF local, qint64 ms)
{
    tracker_.add(local, ms);
}

void InteractiveViewerItem::start(QPointF local, QPointF global, int pointers, qint64 stampMs)
{
    // A new interaction stops any reset or glide that is running.
    stopAnimation();
    pointers_ = pointers;
    lastGlobal_ = global;
    // The content point under the start position, which later pan steps keep under the pointer.
    reference_ = toScene(local);
    // The scale at the start, so scaleTo can treat the gesture's scale as relative to it.
    scaleStart_ = matrix_.maxScaleOnAxis();
    tracker_.restart(local, stampMs);
    // Timestamps are milliseconds and are reported in microseconds.
    report(QStringLiteral("interaction_start"), scaleStartData(global, local, pointers, stampMs * 1000));
}

void InteractiveViewerItem::panTo(QPointF local, QPointF global, qint64 stampMs)
{
    sample(local, stampMs);
    if (panEnabled_) {
        // The content point that was under the pointer stays under it.
        panBy(toScene(local) - reference_);
        reference_ = toScene(local);
    }
    ScaleUpdate u;
    u.globalFocalPoint = global;
    u.localFocalPoint = local;
    // lastGlobal_ moves on even when the throttle drops this update, so each delta covers only the
    // step since the previous call.
    u.focalPointDelta = global - lastGlobal_;
    u.pointerCount = pointers_;
    u.timeStampMicros = stampMs * 1000;
    lastGlobal_ = global;
    sendUpdate(u);
}

void InteractiveViewerItem::scaleTo(double scale, QPointF local, QPointF global, int pointers, qint64 stampMs)
{
    sample(local, stampMs);
    if (scaleEnabled_) {
        const double current = matrix_.maxScaleOnAxis();
        // The factor asked for is target over current: with scaleStart_ 1, a gesture scale of 1.5
        // and a current scale of 1.2, it zooms by 1.25 to land on 1.5; a non-positive current
        // scale skips the zoom.
        if (current > 0)
            zoomAbout(scaleStart_ * scale / current, local, reference_);
        // Against a boundary the focal point slides over the content: follow it from there.
        const QPointF check = toScene(local);
        if (QLineF(check, reference_).length() > 1e-9)
            reference_ = check;
    } else if (panEnabled_) {
        panBy(toScene(local) - reference_);
        reference_ = toScene(local);
    }
    ScaleUpdate u;
    u.globalFocalPoint = global;
    u.localFocalPoint = local;
    u.focalPointDelta = global - lastGlobal_;
    u.pointerCount = pointers;
    // All three scales carry the same ratio, since the two-finger scale is uniform.
    u.scale = u.horizontalScale = u.verticalScale = scale;
    u.timeStampMicros = stampMs * 1000;
    lastGlobal_ = global;
    sendUpdate(u);
}

void InteractiveViewerItem::sendUpdate(const ScaleUpdate &u)
{
    // An update is sent only while reporting and when the throttle admits the current moment;
    // otherwise it is dropped here.
    if (!reporting() || !throttle_.admit(now(), updateInterval_))
        return;
    report(QStringLiteral("interaction_update"), scaleUpdateData(u));
}

void InteractiveViewerItem::finish(int pointers, bool fling)
{
    const Phase phase = phase_;
    // The phase goes to Idle and native_ clears before anything is reported, so a second finish in
    // a row reports nothing.
    phase_ = Phase::Idle;
    native_ = false;
    // A press that never passed the slop ends without an interaction_end.
    if (phase != Phase::Pan && phase != Phase::Scale)
        return;
    const QPointF v = tracker_.velocity();
    report(QStringLiteral("interaction_end"), scaleEndData(pointers, v));
    // Only a released pan glides; scales, and ends from an ungrab, stop where they are.
    if (fling && phase == Phase::Pan && panEnabled_)
        glide(v);
}

// ---- mouse ---------------------------------------------------------------------------------------

void InteractiveViewerItem::mousePressEvent(QMouseEvent *e)
{
    // Possible: the press was seen on its way to the content, which did not take it.
    if (e->button() != Qt::LeftButton || (phase_ != Phase::Idle && phase_ != Phase::Possible)) {
        // Other buttons, and presses during a pan or scale, are passed on.
        e->ignore();
        return;
    }
    pressAt(e->scenePosition(), pointerKindOf(e->pointingDevice()));
    e->accept();
}

void InteractiveViewerItem::pressAt(QPointF scene, Kind kind)
{
    stopAnimation();
    // Records the press in both frames; nothing is reported until moveTo sees the slop passed.
    phase_ = Phase::Possible;
    kind_ = kind;
    downLocal_ = mapFromScene(scene);
    downGlobal_ = scene;
}

bool InteractiveViewerItem::moveTo(QPointF scene, qint64 stamp)
{
    const QPointF local = mapFromScene(scene);
    if (phase_ == Phase::Possible) {
        // Distance from the press point in local coordinates.
        if (QLineF(downLocal_, local).length() <= panSlop(kind_))
            return false;
        phase_ = Phase::Pan;
        // The interaction starts at the press point, not the current one, so the first pan step
        // already covers the movement past the slop.
        start(downLocal_, downGlobal_, 1, stamp);
    }
    if (phase_ != Phase::Pan)
        return false;
    // Returns true only for moves handled as a pan, which childMouseEventFilter uses to keep the
    // event from the content.
    panTo(local, scene, stamp);
    return true;
}

void InteractiveViewerItem::mouseMoveEvent(QMouseEvent *e)
{
    // Moves without the left button held are ignored.
    if (e->buttons() & Qt::LeftButton)
        moveTo(e->scenePosition(), qint64(e->timestamp()));
}

void InteractiveViewerItem::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // A last sample at the release position, so the fling velocity includes the final movement.
    if (phase_ == Phase::Pan)
        sample(mapFromScene(e->scenePosition()), qint64(e->timestamp()));
    finish(0, true);
}

void InteractiveViewerItem::mouseUngrabEvent()
{
    // While a native gesture runs, losing the mouse grab does not end it; EndNativeGesture does.
    if (!native_)
        finish(0, false);
}

// ---- presses on the content --------------------------------------------------------------------------

bool InteractiveViewerItem::childMouseEventFilter(QQuickItem *item, QEvent *event)
{
    // The content keeps its clicks and taps; a press that moves beyond the slop becomes a pan of
    // the viewer, unless the item that has it keeps its grab (a slider's thumb).
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        // The press is recorded but false is returned, so the content still gets it and can treat
        // it as a click.
        if (e->button() == Qt::LeftButton && phase_ == Phase::Idle)
            pressAt(e->scenePosition(), pointerKindOf(e->pointingDevice()));
        return false;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        // Only a Possible left-button press is considered, and never while the item holding the
        // mouse keeps its grab.
        if (phase_ != Phase::Possible || !(e->buttons() & Qt::LeftButton) || item->keepMouseGrab())
            return false;
        if (QLineF(downLocal_, mapFromScene(e->scenePosition())).length() <= panSlop(kind_))
            return false;
        // Taking the grab moves the mouse away from the content; later moves come to
        // mouseMoveEvent.
        grabMouse();
        return moveTo(e->scenePosition(), qint64(e->timestamp()));
    }
    case QEvent::MouseButtonRelease:
        // A release still Possible was a click on the content, so the viewer drops its press.
        if (phase_ == Phase::Possible)
            phase_ = Phase::Idle;
        return false;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: return filterTouch(item, *static_cast<QTouchEvent *>(event));
    default: return false;
    }
}

bool InteractiveViewerItem::filterTouch(QQuickItem *item, const QTouchEvent &e)
{
    QList<int> ids;
    std::optional<QPointF> moved;
    for (const QEventPoint &p : e.points()) {
        // Each newly pressed point records its scene start, against which the slop is measured.
        if (p.state() == QEventPoint::Pressed)
            touchDown_[p.id()] = p.scenePosition();
        if (p.state() == QEventPoint::Released) {
            // Released points are forgotten and left out of the held ids.
            touchDown_.erase(p.id());
            continue;
        }
        ids.push_back(p.id());
        // When several points have passed the slop, the last one in event order gives the press
        // position.
        if (const auto down = touchDown_.find(p.id());
            down != touchDown_.end() &&
            QLineF(down->second, p.scenePosition()).length() > panSlop(pointerKindOf(e.pointingDevice())))
            moved = down->second;
    }
    // A touch end clears every recorded start.
    if (e.type() == QEvent::TouchEnd)
        touchDown_.clear();
    // Not taken while an interaction runs, while the item keeps its grab, when nothing is held, or
    // for a single finger still within the slop.
    if (phase_ != Phase::Idle || item->keepTouchGrab() || ids.isEmpty() || (ids.size() < 2 && !moved))
        return false;
    // Two fingers, or one that moved on: the viewer takes them over from the content.
    grabTouchPoints(ids);
    if (ids.size() == 1)
        pressAt(*moved, pointerKindOf(e.pointingDevice()));
    touch(e);
    // Returning true keeps the event from the content.
    return true;
}

// ---- touch ---------------------------------------------------------------------------------------

void InteractiveViewerItem::touchEvent(QTouchEvent *e)
{
    touch(*e);
    e->accept();
}

void InteractiveViewerItem::touch(const QTouchEvent &e)
{
    const QList<QEventPoint> held = heldPoints(e);
    const qint64 stamp = qint64(e.timestamp());
    // Two or more held points always go to the two-finger path.
    if (held.size() >= 2) {
        twoFingers(e);
    } else if (phase_ == Phase::Scale) {
        // A finger lifted: the scale ends and the finger left pans on.
        finish(int(held.size()), false);
        // The remaining finger starts a fresh pan from where it is now, with its own reference
        // point.
        if (held.size() == 1) {
            phase_ = Phase::Pan;
            kind_ = pointerKindOf(e.pointingDevice());
            start(mapFromScene(held.first().scenePosition()), held.first().scenePosition(), 1, stamp);
        }
    } else if (held.size() == 1) {
        const QEventPoint &p = held.first();
        // The first finger only presses; later moves go to moveTo, and points that stayed still
        // are ignored.
        if (phase_ == Phase::Idle)
            pressAt(p.scenePosition(), pointerKindOf(e.pointingDevice()));
        else if (p.state() == QEventPoint::Updated)
            moveTo(p.scenePosition(), stamp);
    } else {
        // With no finger held, the first point of the event is sampled before a fling-enabled
        // finish.
        if (phase_ == Phase::Pan && !e.points().isEmpty())
            sample(mapFromScene(e.points().first().scenePosition()), stamp);
        finish(0, true);
    }
}

void InteractiveViewerItem::twoFingers(const QTouchEvent &e)
{
    const QList<QEventPoint> held = heldPoints(e);
    // Only the first two held points set the focal point and span; further fingers count in the
    // pointer number.
    const QEventPoint &a = held.at(0), &b = held.at(1);
    const QPointF global = midpoint(a.scenePosition(), b.scenePosition());
    const QPointF local = mapFromScene(global);
    const double span = QLineF(a.scenePosition(), b.scenePosition()).length();
    const qint64 stamp = qint64(e.timestamp());
    const bool fingersChanged = std::any_of(e.points().begin(), e.points().end(), [](const QEventPoint &p) {
        return p.state() == QEventPoint::Pressed || p.state() == QEventPoint::Released;
    });
    // The first two-finger event, and any press or release, restarts the scale at the current span
    // so the ratio does not jump.
    if (phase_ != Phase::Scale || fingersChanged) {
        // A finger more or less ends what the others did and starts a scale with those held.
        finish(int(held.size()), false);
        phase_ = Phase::Scale;
        kind_ = pointerKindOf(e.pointingDevice());
        spanStart_ = span;
        start(local, global, int(held.size()), stamp);
        return;
    }
    // The span over the starting span: fingers 100 apart spreading to 150 give 1.5; a zero
    // starting span gives 1.
    scaleTo(spanStart_ > 0 ? span / spanStart_ : 1.0, local, global, int(held.size()), stamp);
}

void InteractiveViewerItem::touchUngrabEvent()
{
    finish(0, false);
}

// ---- wheel and platform gestures -----------------------------------------------------------------

void InteractiveViewerItem::wheelEvent(QWheelEvent *e)
{
    const Kind kind = pointerKindOf(e->pointingDevice());
    // Pixels the content moves: down and right are positive.
    const QPointF pixels =
        !e->pixelDelta().isNull() ? QPointF(e->pixelDelta()) : QPointF(e->angleDelta()) * (kWheelNotchPixels / 120.0);
    const QPointF local = e->position(), global = e->scenePosition();
    const qint64 stamp = qint64(e->timestamp());
    // Either a trackpad device or an event carrying a scroll phase is treated as a trackpad.
    const bool trackpad = kind == PointerKind::Trackpad || e->phase() != Qt::NoScrollPhase;
    // During another interaction, or with no movement, the wheel event is passed on.
    if (phase_ != Phase::Idle || pixels.isNull()) {
        e->ignore();
        return;
    }
    if (trackpad && !trackpadScrollCausesScale_) {
        // A two-finger scroll pans.
        start(local, global, 1, stamp);
        if (panEnabled_)
            moveContent(local, pixels);
        ScaleUpdate u;
        // The focal point is reported shifted by the scroll.
        u.globalFocalPoint = global + pixels;
        u.localFocalPoint = local + pixels;
        u.focalPointDelta = pixels;
        u.pointerCount = 1;
        u.timeStampMicros = stamp * 1000;
        sendUpdate(u);
        report(QStringLiteral("interaction_end"), scaleEndData(0, {}));
        e->accept();
        return;
    }
    // The wheel zooms about the pointer; turning it sideways does nothing.
    if (pixels.y() == 0 || !(scaleFactor_ > 0)) {
        e->ignore();
        return;
    }
    // Every scaleFactor_ pixels of vertical scroll doubles or halves the scale: with the default
    // 200, a 100-pixel step gives 2^0.5, about 1.414, and a negative step zooms out.
    const double change = std::pow(2.0, pixels.y() / scaleFactor_);
    start(local, global, 1, stamp);
    if (scaleEnabled_)
        zoomAbout(change, local, toScene(local));
    ScaleUpdate u;
    u.globalFocalPoint = global;
    u.localFocalPoint = local;
    u.pointerCount = 1;
    u.scale = u.horizontalScale = u.verticalScale = change;
    u.timeStampMicros = stamp * 1000;
    sendUpdate(u);
    report(QStringLiteral("interaction_end"), scaleEndData(0, {}));
    e->accept();
}

bool InteractiveViewerItem::event(QEvent *e)
{
    // Native gestures this item accepts stop here; all other events go to the base class.
    if (e->type() == QEvent::NativeGesture && nativeGesture(static_cast<QNativeGestureEvent *>(e)))
        return true;
    return SingleChildHost::event(e);
}

bool InteractiveViewerItem::nativeGesture(QNativeGestureEvent *g)
{
    const QPointF local = g->position(), global = g->scenePosition();
    const qint64 stamp = qint64(g->timestamp());
    // Marks the gesture as native and starts a two-pointer scale with an accumulated scale of 1.
    const auto begin = [&] {
        phase_ = Phase::Scale;
        native_ = true;
        nativeScale_ = 1;
        kind_ = pointerKindOf(g->pointingDevice());
        start(local, global, 2, stamp);
    };
    switch (g->gestureType()) {
    case Qt::BeginNativeGesture:
        // A press, pan or scale from other input is ended without a glide first.
        if (phase_ != Phase::Idle)
            finish(0, false);
        begin();
        break;
    case Qt::ZoomNativeGesture:
        // Some platforms send no begin.
        if (!native_) {
            if (phase_ != Phase::Idle)
                finish(0, false);
            begin();
        }
        // Zoom values build up multiplicatively: two steps of 0.1 give 1.21, which scaleTo treats
        // as relative to the scale at the start.
        nativeScale_ *= 1 + g->value();
        scaleTo(nativeScale_, local, global, 2, stamp);
        break;
    case Qt::PanNativeGesture: {
        if (!native_) {
            if (phase_ != Phase::Idle)
                finish(0, false);
            begin();
        }
        if (panEnabled_) {
            moveContent(local, g->delta());
            // The reference is reset after the pan so a following zoom step does not pull the
            // content back.
            reference_ = toScene(local);
        }
        ScaleUpdate u;
        u.globalFocalPoint = global;
        u.localFocalPoint = local;
        u.focalPointDelta = g->delta();
        u.pointerCount = 2;
        u.scale = u.horizontalScale = u.verticalScale = nativeScale_;
        u.timeStampMicros = stamp * 1000;
        sendUpdate(u);
        break;
    }
    case Qt::EndNativeGesture:
        // An end without a native begin leaves any other interaction alone.
        if (native_)
            finish(0, false);
        break;
    // Other gesture types are not accepted and reach the base class.
    default: return false;
    }
    g->accept();
    return true;
}

// ---- events --------------------------------------------------------------------------------------

bool InteractiveViewerItem::reporting() const
{
    // A disabled viewer still pans and zooms; it only keeps quiet.
    return control() && !(widget() && widget()->isDisabled());
}

void InteractiveViewerItem::report(const QString &name, const Value &data)
{
    if (reporting())
        triggerEvent(*control(), name, data);
}

qint64 InteractiveViewerItem::now() const
{
    Control *c = control();
    MivoBackend *backend = c ? backendOf(*c) : nullptr;
    // A clock set in the backend options takes precedence over wall-clock milliseconds.
    if (backend && backend->options().clock)
        return backend->options().clock();
    return QDateTime::currentMSecsSinceEpoch();
}

// ---- methods -------------------------------------------------------------------------------------

void InteractiveViewerItem::registerMethods(Control *c)
{
    // Nothing to do when this control already has the listener, or when both the old and new
    // controls are null.
    if (c == methodControl_ && (c == nullptr || methodHandle_ >= 0))
        return;
    if (methodControl_ && methodHandle_ >= 0)
        methodControl_->removeInvokeMethodListener(methodHandle_);
    methodHandle_ = -1;
    methodControl_ = c;
    if (!c)
        return;
    // The listener holds a QPointer, so a call arriving after the item is gone only resolves the
    // reply.
    QPointer<InteractiveViewerItem> self(this);
    methodHandle_ = c->addInvokeMethodListener([self](const QString &name, const Value &args, MethodReply reply) {
        if (!self) {
            reply.resolve();
            return;
        }
        self->handleMethod(name, args, reply);
    });
}

void InteractiveViewerItem::handleMethod(const QString &name, const Value &args, const MethodReply &reply)
{
    qCDebug(lcControls).noquote().nospace()
        << "InteractiveViewer." << name << "(" << QString::fromStdString(args.toDebugString()) << ")";
    if (name == u"zoom") {
        if (const std::optional<double> factor = numberArg(args, "factor")) {
            stopAnimation();
            // The factor is relative to the current scale and is clamped by zoomBy.
            zoomBy(*factor);
        }
    } else if (name == u"pan") {
        if (const std::optional<double> dx = numberArg(args, "dx")) {
            stopAnimation();
            // dx is required for a pan; dy defaults to 0.
            panBy({*dx, numberArg(args, "dy").value_or(0)});
            // A non-zero, finite dz moves the stored matrix along z directly, outside the pan
            // clamp.
            if (const double dz = numberArg(args, "dz").value_or(0); dz != 0 && std::isfinite(dz))
                setMatrix(matrix_.translated(0, 0, dz));
        }
    } else if (name == u"reset") {
        // Without a map argument, or without animation_duration, the reset is immediate.
        reset(args.isMap() ? parseDuration(args["animation_duration"], Micros(0)) : Micros(0));
    } else if (name == u"save_state") {
        // Saves the stored matrix, not the drawn one, so a restore under a changed alignment is
        // wrapped anew.
        saved_ = matrix_;
    } else if (name == u"restore_state") {
        // Restoring with nothing saved does nothing but still resolves.
        if (saved_) {
            stopAnimation();
            setMatrix(*saved_);
        }
    } else {
        // Unknown methods are rejected and are not resolved.
        reply.reject(QStringLiteral("Unknown InteractiveViewer method: ") + name);
        return;
    }
    reply.resolve();
}

// ---- animations ----------------------------------------------------------------------------------

void InteractiveViewerItem::stopAnimation()
{
    animation_.stop();
    animationKind_ = Animation::None;
}

void InteractiveViewerItem::reset(Micros duration)
{
    stopAnimation();
    const qint64 ms = std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
    // A non-positive duration, or a view that is already the identity, is set at once without
    // animating.
    if (ms <= 0 || matrix_.isIdentity()) {
        setMatrix(ViewerMatrix());
        return;
    }
    animationKind_ = Animation::Reset;
    animationFrom_ = matrix_;
    // The duration is capped at the largest int the animation accepts.
    animation_.setDuration(int(std::min<qint64>(ms, std::numeric_limits<int>::max())));
    animation_.setEasingCurve(QEasingCurve::Linear);
    animation_.start();
}

void InteractiveViewerItem::glide(QPointF v)
{
    const std::optional<viewer::Glide> g = viewer::glideOf(v, friction_);
    // The glide's length is capped at 60 seconds; no glide, or one that rounds to 0 milliseconds,
    // does nothing.
    const int ms = g ? int(std::lround(std::min(g->seconds, 60.0) * 1000)) : 0;
    if (ms <= 0)
        return;
    animationKind_ = Animation::Glide;
    // The drawn translation at the start, from which each step's target is measured.
    glideFrom_ = effective().translation();
    glideDistance_ = g->distance;
    animation_.setDuration(ms);
    // The glide slows down to a stop.
    animation_.setEasingCurve(QEasingCurve::OutQuad);
    animation_.start();
}

void InteractiveViewerItem::onAnimationStep(const QVariant &value)
{
    const double t = value.toDouble();
    switch (animationKind_) {
    // Linear steps from the matrix at the start to the identity.
    case Animation::Reset: setMatrix(ViewerMatrix::lerp(animationFrom_, ViewerMatrix(), t)); break;
    case Animation::Glide: {
        // Where the translation should be now, reached through the clamped pan.
        const QPointF target = glideFrom_ + glideDistance_ * t;
        const QPointF current = effective().translation();
        // Each step pans by the gap to the target through panBy, so the clamp can hold the content
        // at a boundary while later steps keep aiming past it.
        panBy(toScene(target) - toScene(current));
        break;
    }
    case Animation::None: break;
    }
}
