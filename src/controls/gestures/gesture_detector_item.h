#pragma once

// "GestureDetector": turns the pointer, touch and wheel input over its content into the events
// the Python program subscribed to. Only the subscribed layers listen: a detector that wants no
// button event takes no press, so a tap goes on to what lies beneath it (an outer control).
//
// One press at a time is followed by the recogniser: its button names the event family
// ("", "secondary_", "tertiary_"); it is a tap until it moves beyond the slop or is held for the
// long-press time; moving beyond the drag slop makes it the drag of the first subscribed family
// that fits the direction (horizontal, vertical, then pan, then a one-pointer scale). Two touch
// points make a scale. Drag, pan, right-pan and hover updates are throttled per family
// (UpdateThrottle) against the session's clock.

#include "controls/gestures/gesture_subscriptions.h"
#include "controls/gestures/update_throttle.h"
#include "controls/gestures/velocity_tracker.h"
#include "render/event_payloads.h"
#include "render/single_child_host.h"

#include <QElapsedTimer>
#include <QTimer>

#include <optional>
#include <vector>

class QSinglePointEvent;

class GestureDetectorItem : public SingleChildHost {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GestureDetectorItem(QQuickItem *parent = nullptr);
    ~GestureDetectorItem() override;

    static constexpr int kLongPressMs = 500;
    static constexpr int kDoubleTapMs = 300;
    static constexpr int kMultiLongPressMs = 1000;

protected:
    void readProperties(const Control &control) override;
    bool readsKey(const QString &key) const override;
    QSizeF layoutBox(const BoxConstraints &constraints, bool place) override;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent *event) override;
    void touchUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverMoveEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;

private:
    enum class Phase { Idle, Possible, LongPress, Drag, Scale };
    enum class DragFamily { None, Horizontal, Vertical, Pan, Scale };

    // The recogniser's steps, shared by mouse and touch input.
    void press(TapButton button, Kind kind, QPointF local, QPointF global, qint64 stampMs);
    void move(QPointF local, QPointF global, qint64 stampMs);
    void release(QPointF local, QPointF global, qint64 stampMs);
    void cancel();
    void longPressTimeout();
    DragFamily claim(QPointF delta) const;
    void startDrag(DragFamily family, qint64 stampMs);
    void updateDrag(QPointF local, QPointF global, qint64 stampMs);

    // Scale with two touch points.
    void scaleWithTwo(const QTouchEvent &event);
    void endScale(int pointerCount);

    void rightPan(const QMouseEvent &event);
    void multiTouch(const QTouchEvent &event);
    void report(bool countReached);

    bool send(const QString &name, const Value &data = Value());
    bool subscribed(const QString &name) const;
    bool deviceAllowed(Kind kind) const;
    bool wantsDoubleTap() const;
    void applyLayers();
    qint64 now() const;
    PointerDetails pointerDetails(const QSinglePointEvent &event, std::optional<QPointF> reference) const;

    GestureLayers layers_;
    qint64 dragInterval_ = 0, hoverInterval_ = 0;
    int multiTapTouches_ = 0;
    bool cursorSet_ = false;
    std::optional<std::vector<PointerKind>> allowedDevices_;
    bool trackpadScrollCausesScale_ = false;
    bool clocksStarted_ = false;
    double nativeScale_ = 1, nativeRotation_ = 0;

    // The press the recogniser follows.
    Phase phase_ = Phase::Idle;
    DragFamily family_ = DragFamily::None;
    TapButton button_ = TapButton::Primary;
    Kind kind_;
    QPointF downLocal_, downGlobal_, lastLocal_, lastGlobal_;
    bool doubleTapPress_ = false;
    VelocityTracker tracker_;
    QTimer longPress_;
    std::optional<ValueMap> lastTapDown_;
    // The last tap's release, for double taps.
    std::optional<QPointF> lastTapUpGlobal_;
    QElapsedTimer lastTapUpAt_;

    // Scale.
    double scaleStartSpan_ = 0, scaleStartAngle_ = 0;
    QPointF scaleFocalGlobal_;
    int scalePointers_ = 0;

    // Throttled families.
    UpdateThrottle pan_, horizontal_, vertical_, hover_, rightPanThrottle_;
    bool rightPanActive_ = false;

    // Multi-touch.
    int touchCount_ = 0;
    QTimer multiLongPress_;
};
