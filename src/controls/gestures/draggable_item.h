#pragma once

// "Draggable": its content can be picked up and dropped on a DragTarget of the same group. A
// press that moves beyond the slop (along "affinity" when set; moving across it first gives the
// press up, to a scroll view around) starts a drag session (drag_session.h) that carries the
// control's id and group: "drag_start" goes out, the feedback ("content_feedback", or a copy of
// the content at half opacity) follows the pointer above the page, keeping the point where the
// content was grabbed under it, and "content_when_dragging", when set, takes the content's place
// meanwhile. A drop that a target accepts sends "drag_complete" with the group. Escape or a lost
// pointer cancels. Mouse and touch alike; every touch point may drag a feedback of its own, up to
// "max_simultaneous_drags". The content shows the "grab" cursor.

#include "controls/gestures/drag_session.h"
#include "render/event_payloads.h"
#include "render/single_child_host.h"
#include "utils/control_enums.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

class QQuickWindow;

class DraggableItem : public SingleChildHost {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DraggableItem(QQuickItem *parent = nullptr);
    ~DraggableItem() override;

    // The pointer id of the mouse among the touch points.
    static constexpr int kMousePointer = -1;

    int activeDrags() const;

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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A pointer that went down on the content, and its drag once it started.
    struct Press {
        int pointer = kMousePointer;
        Kind kind;
        QPointF startLocal, startScene;
        std::unique_ptr<DragSession> drag;
    };

    bool press(int pointer, Kind kind, QPointF local, QPointF scene);
    // False when the press was given up.
    bool move(int pointer, QPointF scene);
    void release(int pointer);
    void cancel(int pointer);
    void cancelAll();
    void startDrag(Press &press, QPointF scene);
    Press *find(int pointer);
    void forget(int pointer);
    void draggingChanged();
    void watchEscape(bool on);

    QString group_ = QStringLiteral("default");
    std::optional<Axis> axis_, affinity_;
    std::optional<int64_t> maxDrags_;
    std::vector<Press> presses_;
    // "content_when_dragging", shown instead of the content while a drag is on.
    ControlWidget *whenDragging_ = nullptr;
    QPointer<QQuickWindow> watched_;
};
