#pragma once

// One drag of a Draggable's data, from the moment the pointer moved far enough to the drop or the
// cancel. The session shows the feedback in a layer above everything else in the window, with the
// pointer where it grabbed the content (the grab offset), and finds the DragTargets under the
// pointer as it moves:
//   - the targets under the pointer, innermost first, are "entered" together; entering asks each
//     in turn whether it takes the data ("will_accept"), and the first that does becomes the
//     active target (the others entered with it do not get asked);
//   - while the same targets stay under the pointer, the accepting ones hear of every move;
//   - when the set changes, every entered target is left ("leave") and the new set entered;
//   - a drop gives the data to the active target ("accept") and leaves the rest; a cancel
//     (Escape, a lost pointer) leaves them all.
// The feedback moves along the draggable's axis only when it has one; the pointer position that
// finds the targets moves with it.

#include "controls/gestures/drag_target_item.h"
#include "utils/control_enums.h"

#include <QPointF>
#include <QPointer>
#include <QQuickItem>

#include <optional>
#include <vector>

class Control;
class ControlWidget;
class DragFeedbackLayer;

class DragSession {
public:
    struct Feedback {
        Control *control = nullptr; // what the feedback shows
        bool dimmed = false;        // the content itself, at half opacity
        QSizeF size;                // with `dimmed`: the content's size, which the copy takes too
    };

    // `pointer` and `grabOffset` in scene coordinates: where the drag starts and where the
    // pointer is over the content's top-left corner.
    DragSession(QQuickItem *source, DraggableData data, QPointF pointer, QPointF grabOffset, std::optional<Axis> axis,
                const Feedback &feedback);
    ~DragSession();
    DragSession(const DragSession &) = delete;
    DragSession &operator=(const DragSession &) = delete;

    const DraggableData &data() const { return data_; }
    // The pointer moved to `pointer` (scene coordinates).
    void update(QPointF pointer);
    // Dropped where the pointer is: whether a target took the data.
    bool drop();
    // Given up: every entered target is left.
    void cancel();
    // The feedback's top-left corner in scene coordinates.
    QPointF feedbackTopLeft() const { return position_ - grabOffset_; }
    QQuickItem *feedbackItem() const;

private:
    struct Entered {
        QPointer<DragTargetItem> target;
        bool accepted = false;
    };
    void leaveAll(const DragTargetItem *except = nullptr);
    void finish();

    QPointer<QQuickItem> source_;
    DraggableData data_;
    QPointF start_, position_, grabOffset_;
    std::optional<Axis> axis_;
    std::vector<Entered> entered_;
    QPointer<DragTargetItem> active_;
    QPointer<DragFeedbackLayer> layer_;
    bool finished_ = false;
};
