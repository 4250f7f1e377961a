#pragma once

// "Dismissible": its content follows a swipe along the allowed axis over a background (the
// "background" for a swipe towards the end or down, the "secondary_background" the other way),
// clipped to the part the content uncovers. Released past its direction's threshold, or flung
// fast enough the same way, the content slides out, "dismiss" goes out and the item collapses
// across the swipe's axis to nothing ("resize" on each step); released short of it, the content
// slides back. "update" reports the progress of every move.
//
// With "confirm_dismiss" subscribed a dismissal waits for the program: the item stays where it
// was released, its control holds the pending answer in the local property "_completer" (never
// sent), and the method "confirm_dismiss" {"dismiss": bool} lets it go on (true) or slides it
// back (false); no answer within the confirmation time-out counts as false.
//
// The swipe is taken from whatever inside the item first took the press once it moves beyond the
// slop along the axis (a tap on the content stays the content's); a swipe in a direction the item
// does not allow is left to the items around it (a list's scrolling).

#include "controls/gestures/velocity_tracker.h"
#include "render/event_payloads.h"
#include "render/single_child_host.h"
#include "utils/dismiss_direction.h"

#include "models/method_call.h"

#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>

#include <vector>

class DismissibleItem : public SingleChildHost {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DismissibleItem(QQuickItem *parent = nullptr);
    ~DismissibleItem() override;

    static constexpr int kDefaultMovementMs = 200;
    static constexpr int kDefaultResizeMs = 300;
    static constexpr int kConfirmTimeoutMs = 300'000;
    // A release at least this fast along the axis (logical pixels per second), and this much
    // faster along it than across, is a fling.
    static constexpr double kMinFlingVelocity = 700;
    static constexpr double kMinFlingVelocityDelta = 400;

    // Tests shorten the confirmation time-out; 0 restores the default.
    static void setConfirmTimeoutForTesting(int ms);

    // The share of the axis the content has moved (0 to 1) and where the item stands.
    double progress() const { return progress_; }
    bool confirming() const { return phase_ == Phase::Confirming; }
    // Slid out: collapsing or collapsed.
    bool dismissed() const { return phase_ == Phase::Collapsing || phase_ == Phase::Dismissed; }
    // The collapsing size's share of the full size (1 until dismissed, 0 at the end).
    double resizeFactor() const { return resizeFactor_; }

protected:
    void readProperties(const Control &control) override;
    bool readsKey(const QString &key) const override;
    QSizeF layoutBox(const BoxConstraints &constraints, bool place) override;
    void contentChanged() override;
    void widgetRtlChanged() override;

    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    enum class Phase { Idle, Tracking, Dragging, Moving, Confirming, SlidingOut, Collapsing, Dismissed };

    bool horizontal() const { return !isVerticalDismiss(direction_); }
    bool rtl() const;
    double axisExtent() const;
    DismissDirection currentDirection() const;
    void attach(Control *control);
    void reset();
    void updateBackground(const Control &control, const char *name, ControlWidget *&slot);

    // The swipe, shared by the item's own presses and those it watches inside.
    bool press(QPointF scene, qint64 ms);
    // True when this move made the press a swipe (the caller takes the pointer).
    bool move(QPointF scene, qint64 ms);
    void release(QPointF scene, qint64 ms);
    void abandon();
    void setExtent(double extent);
    void settle(QPointF velocity);

    void setProgress(double progress);
    void animateTo(double target);
    void moveFinished(double target);
    void accept();
    void answer(bool dismiss);
    void slidOut();

    void placeContent();
    void invokeMethod(const QString &name, const Value &args, MethodReply reply);
    bool send(const QString &name, const Value &data = Value());

    QPointer<Control> control_;
    int methodListener_ = -1;

    DismissDirection direction_ = DismissDirection::Horizontal;
    DismissThresholds thresholds_;
    int movementMs_ = kDefaultMovementMs, resizeMs_ = kDefaultResizeMs;
    double crossAxisEndOffset_ = 0;

    ControlWidget *background_ = nullptr, *secondaryBackground_ = nullptr;
    // Shows the background only where the content has moved away from.
    QQuickItem *backgroundClip_ = nullptr;
    QSizeF contentSize_;

    Phase phase_ = Phase::Idle;
    // The phase a press interrupted without taking over (an animation that goes on).
    Phase pressedDuring_ = Phase::Idle;
    // The content's offset is sign_ * progress_ of the axis; sign_ is 0 before any swipe.
    double progress_ = 0;
    int sign_ = 0;
    bool reached_ = false;
    DismissDirection dismissDirection_ = DismissDirection::None;

    Kind kind_;
    QPointF pressLocal_;
    double startExtent_ = 0;
    VelocityTracker tracker_;

    QVariantAnimation move_, resize_;
    double resizeFactor_ = 1;

    QTimer confirmTimeout_;
    int64_t confirmation_ = 0; // the pending answer's number, as "_completer" holds it
};
