#pragma once

// "InteractiveViewer": pans and zooms its content. The view is one matrix (ViewerMatrix) set on
// the content's ControlWidget as an item transform, so the content is laid out once and hit
// tests follow the view. Every change of the view, by gesture or by the program's "zoom" and
// "pan" calls, goes through the clamping rules of viewer_transform.h; with an alignment the
// matrix acts about that point of the content's box.
//
// Input: dragging with the mouse or one finger pans (and glides on under friction when flung),
// two fingers pinch (zoom about their midpoint, which stays on the same content point), the
// mouse wheel zooms about the pointer ("scale_factor" wheel pixels per doubling), a trackpad's
// scroll pans unless "trackpad_scroll_causes_scale", and the platform's zoom and pan gestures
// (QNativeGestureEvent) do what a pinch does. The content keeps its own clicks and taps: a
// press on it that moves beyond the slop is taken over as a pan (childMouseEventFilter), unless
// the item holding it keeps its grab, as a slider's thumb does. Each gesture is reported as "interaction_start",
// throttled "interaction_update" (against the session clock) and "interaction_end", except
// while the control is disabled; the gestures work either way.

#include "controls/gestures/update_throttle.h"
#include "controls/gestures/velocity_tracker.h"
#include "controls/gestures/viewer_transform.h"
#include "render/event_payloads.h"
#include "render/single_child_host.h"
#include "utils/control_enums.h"
#include "utils/durations.h"
#include "utils/geometry.h"

#include <QPointer>
#include <QVariantAnimation>

#include <map>
#include <optional>
#include <vector>

class MethodReply;
class QNativeGestureEvent;
class QSinglePointEvent;
class ViewerItemTransform;

class InteractiveViewerItem : public SingleChildHost {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit InteractiveViewerItem(QQuickItem *parent = nullptr);
    ~InteractiveViewerItem() override;

    // The controller's matrix (before the alignment is applied).
    const ViewerMatrix &matrix() const { return matrix_; }
    bool animating() const { return animation_.state() == QAbstractAnimation::Running; }

    // Wheel pixels of one notch (120 eighths of a degree).
    static constexpr double kWheelNotchPixels = 50;

protected:
    void readProperties(const Control &control) override;
    bool readsKey(const QString &key) const override;
    QSizeF layoutBox(const BoxConstraints &constraints, bool place) override;
    void contentChanged() override;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent *event) override;
    void touchUngrabEvent() override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;
    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;

private:
    enum class Phase { Idle, Possible, Pan, Scale };
    enum class Animation { None, Reset, Glide };

    // ---- the view ----
    ViewerBounds bounds() const;
    // The matrix about the alignment point, as the content is drawn.
    ViewerMatrix effective() const;
    QPointF alignmentPoint() const;
    QPointF toScene(QPointF local) const;
    void setMatrix(const ViewerMatrix &matrix);
    // Sets the matrix as drawn (with the alignment applied).
    void setEffective(const ViewerMatrix &matrix);
    // Scales the view by `factor` about the alignment point, clamped, and brings a view that a
    // zoom out left beyond the boundary back within it.
    void zoomBy(double factor);
    // Translates the view by `delta` in content coordinates, clamped.
    void panBy(QPointF delta);
    // Scales the view by `factor`, clamped, keeping `reference` (content coordinates) under
    // `local`.
    void zoomAbout(double factor, QPointF local, QPointF reference);
    // Moves the content by `delta` in the viewer's coordinates.
    void moveContent(QPointF local, QPointF delta);

    // ---- gestures ----
    // A press (of the mouse or one finger) that may become a pan, and its moves; true when the
    // move panned.
    void pressAt(QPointF scene, Kind kind);
    bool moveTo(QPointF scene, qint64 stampMs);
    void touch(const QTouchEvent &event);
    bool filterTouch(QQuickItem *item, const QTouchEvent &event);
    void start(QPointF local, QPointF global, int pointers, qint64 stampMs);
    void panTo(QPointF local, QPointF global, qint64 stampMs);
    void scaleTo(double scale, QPointF local, QPointF global, int pointers, qint64 stampMs);
    void finish(int pointers, bool glide);
    void sendUpdate(const ScaleUpdate &update);
    void sample(QPointF local, qint64 ms);
    void twoFingers(const QTouchEvent &event);
    bool nativeGesture(QNativeGestureEvent *event);

    // ---- events and methods ----
    bool reporting() const;
    void report(const QString &name, const Value &data);
    qint64 now() const;
    void registerMethods(Control *control);
    void handleMethod(const QString &name, const Value &args, const MethodReply &reply);
    void reset(Micros duration);
    void glide(QPointF velocity);
    void stopAnimation();
    void onAnimationStep(const QVariant &value);

    // Properties.
    bool panEnabled_ = true, scaleEnabled_ = true, trackpadScrollCausesScale_ = false, constrained_ = true;
    double minScale_ = 0.8, maxScale_ = 2.5, friction_ = 0.0000135, scaleFactor_ = 200;
    EdgeInsets boundaryMargin_;
    std::optional<Alignment> alignment_;
    ClipBehavior clip_ = ClipBehavior::HardEdge;
    qint64 updateInterval_ = 200;

    // The view.
    ViewerMatrix matrix_;
    std::optional<ViewerMatrix> saved_;
    ViewerItemTransform *transform_ = nullptr;
    QPointer<ControlWidget> transformed_;
    QSizeF contentSize_;
    bool laidOut_ = false;

    // The gesture in progress.
    Phase phase_ = Phase::Idle;
    Kind kind_;
    QPointF downLocal_, downGlobal_, lastGlobal_;
    QPointF reference_; // the content point kept under the focal point
    double scaleStart_ = 1, spanStart_ = 0, nativeScale_ = 1;
    int pointers_ = 0;
    bool native_ = false;
    VelocityTracker tracker_;
    // Where the fingers on the content went down (scene coordinates), by point id.
    std::map<int, QPointF> touchDown_;

    // Events.
    UpdateThrottle throttle_;
    bool clockStarted_ = false;
    QPointer<Control> methodControl_;
    int methodHandle_ = -1;

    // Animated reset and glide.
    QVariantAnimation animation_;
    Animation animationKind_ = Animation::None;
    ViewerMatrix animationFrom_;
    QPointF glideFrom_, glideDistance_;
};
