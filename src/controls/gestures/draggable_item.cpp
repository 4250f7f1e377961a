/*
 * Tracks each press, the mouse or a touch point keyed by its id, as a Press in presses_, and turns
 * it into a DragSession once it moves beyond the slop, along the affinity axis when one is set.
 * Starting a drag keeps the pointer grab, sends "drag_start", swaps in "content_when_dragging" and
 * starts watching the window for Escape. A release drops the session and sends "drag_complete"
 * only when a target took the data. Cancels, ungrabs and Escape all go through forget, and
 * draggingChanged undoes the drag state once no session is left.
 */
#include "controls/gestures/draggable_item.h"

#include "models/control.h"
#include "render/child_at_origin.h"
#include "render/control_access.h"
#include "render/control_widget.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>

namespace {

// Movement that starts a drag: a finger moves further by accident than a mouse.
double dragSlop(Kind kind)
{
    // Every other kind, touch included, gets the wider slop of 18.
    return kind == PointerKind::Mouse || kind == PointerKind::Stylus || kind == PointerKind::InvertedStylus ? 2 : 18;
}

double along(QPointF delta, Axis axis)
{
    // The absolute component on that axis: a delta of (-5, 3) gives 5 for Horizontal and 3 for
    // Vertical.
    return std::abs(axis == Axis::Horizontal ? delta.x() : delta.y());
}

} // namespace

DraggableItem::DraggableItem(QQuickItem *parent) : SingleChildHost(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    setCursor(QCursor(Qt::OpenHandCursor));
}

DraggableItem::~DraggableItem()
{
    watchEscape(false);
    // Sessions leave their targets as they go.
    presses_.clear();
}

int DraggableItem::activeDrags() const
{
    // Presses still within the slop have no session and do not count against the limit.
    return int(std::count_if(presses_.begin(), presses_.end(), [](const Press &p) { return p.drag != nullptr; }));
}

void DraggableItem::readProperties(const Control &c)
{
    group_ = getString(c, "group", QStringLiteral("default"));
    axis_ = parseEnum<Axis>(plainValue(c, "axis"));
    affinity_ = parseEnum<Axis>(plainValue(c, "affinity"));
    // Optional: when it is absent, press and startDrag allow any number of drags.
    maxDrags_ = getInt(c, "max_simultaneous_drags");
    // "content_when_dragging" is made when a drag starts; a change meanwhile shows at once.
    if (whenDragging_) {
        Control *when = childControl(c, "content_when_dragging");
        if (when)
            whenDragging_->setControl(when);
        else {
            whenDragging_->retire();
            whenDragging_ = nullptr;
            draggingChanged();
        }
    }
}

bool DraggableItem::readsKey(const QString &key) const
{
    return key == u"group" || key == u"axis" || key == u"affinity" || key == u"max_simultaneous_drags" ||
           key == u"content_when_dragging";
}

void DraggableItem::contentChanged()
{
    if (!child() && widget() && control())
        widget()->fail(QStringLiteral("Draggable.content must be visible"));
}

QSizeF DraggableItem::layoutBox(const BoxConstraints &c, bool place)
{
    // While dragged, "content_when_dragging" stands in the content's place.
    ControlWidget *shown = whenDragging_ ? whenDragging_ : child();
    if (child())
        child()->setVisible(!whenDragging_ && child()->takesSpace());
    return layoutChildAtOrigin(shown, c, place);
}

// ---- presses and drags -------------------------------------------------------------------------

DraggableItem::Press *DraggableItem::find(int pointer)
{
    auto it =
        std::find_if(presses_.begin(), presses_.end(), [pointer](const Press &p) { return p.pointer == pointer; });
    // The returned pointer points into the vector, so it is only valid until presses_ next gains
    // or loses an element.
    return it == presses_.end() ? nullptr : &*it;
}

void DraggableItem::forget(int pointer)
{
    // Moved out first: a session that goes reports to its targets, which may call back here.
    std::unique_ptr<DragSession> drag;
    auto it =
        std::find_if(presses_.begin(), presses_.end(), [pointer](const Press &p) { return p.pointer == pointer; });
    if (it == presses_.end())
        return;
    drag = std::move(it->drag);
    presses_.erase(it);
    drag.reset();
    // Called after the erase, so the count it checks no longer includes this press.
    draggingChanged();
}

bool DraggableItem::press(int pointer, Kind kind, QPointF local, QPointF scene)
{
    // A second press from a pointer already tracked is refused.
    if (!control() || !child() || find(pointer))
        return false;
    // No more drags than allowed at once; 0 allows none.
    if (maxDrags_ && activeDrags() >= *maxDrags_)
        return false;
    presses_.push_back(Press{pointer, kind, local, scene, nullptr});
    return true;
}

bool DraggableItem::move(int pointer, QPointF scene)
{
    Press *p = find(pointer);
    if (!p)
        return false;
    // Once dragging, every move goes to the session and the press stays taken.
    if (p->drag) {
        p->drag->update(scene);
        return true;
    }
    const QPointF delta = scene - p->startScene;
    const double slop = dragSlop(p->kind);
    // With a horizontal affinity and a slop of 2, a delta of (3, 1) starts a drag and (1, 3) drops
    // the press. Because the axis is checked first, a jump past the slop on both axes still drags.
    if (affinity_) {
        // Only a movement along the affinity drags; one across it first is left to others.
        const Axis across = *affinity_ == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal;
        if (along(delta, *affinity_) > slop) {
            startDrag(*p, scene);
        } else if (along(delta, across) > slop) {
            forget(pointer);
            return false;
        }
    } else if (QLineF(QPointF(), delta).length() > slop) {
        startDrag(*p, scene);
    }
    // Within the slop the press stays tracked and the pointer stays taken.
    return true;
}

void DraggableItem::startDrag(Press &p, QPointF scene)
{
    Control *c = control();
    // Checked again because several presses can be admitted before any becomes a drag. The press
    // then stays tracked without a session, and later moves retry.
    if (!c || (maxDrags_ && activeDrags() >= *maxDrags_))
        return;
    DragSession::Feedback feedback;
    if (Control *own = childControl(*c, "content_feedback")) {
        feedback.control = own;
    } else if (ControlWidget *content = child()) {
        feedback.control = content->control();
        feedback.dimmed = true;
        feedback.size = content->size();
    }
    // The content sits at this item's top-left corner: the press's local point is where the
    // pointer holds it.
    p.drag = std::make_unique<DragSession>(this, DraggableData{c->id(), group_}, p.startScene, p.startLocal, axis_,
                                           feedback);
    // Keeps ancestors that filter child events, such as a list's scrolling, from taking the grab
    // during the drag.
    setKeepMouseGrab(true);
    setKeepTouchGrab(true);
    triggerEvent(*c, QStringLiteral("drag_start"));
    // Made only once, so it is shared by simultaneous drags.
    if (!whenDragging_)
        if (Control *when = childControl(*c, "content_when_dragging")) {
            whenDragging_ = ControlWidget::create(when, this);
            invalidate();
        }
    watchEscape(true);
    // The first update at once enters the targets already under the pointer.
    p.drag->update(scene);
}

void DraggableItem::release(int pointer)
{
    Press *p = find(pointer);
    if (!p)
        return;
    if (p->drag) {
        std::unique_ptr<DragSession> drag = std::move(p->drag);
        forget(pointer);
        const QString group = drag->data().group;
        const bool accepted = drag->drop();
        drag.reset();
        // "drag_complete" carries the group and goes out only when a target accepted.
        if (accepted)
            if (Control *c = control())
                triggerEvent(*c, QStringLiteral("drag_complete"), Value(group));
        return;
    }
    forget(pointer);
}

void DraggableItem::cancel(int pointer)
{
    forget(pointer);
}

void DraggableItem::cancelAll()
{
    // The back is taken again each time because forget erases that element.
    while (!presses_.empty())
        forget(presses_.back().pointer);
}

void DraggableItem::draggingChanged()
{
    if (activeDrags() > 0)
        return;
    setKeepMouseGrab(false);
    setKeepTouchGrab(false);
    watchEscape(false);
    if (whenDragging_) {
        whenDragging_->retire();
        whenDragging_ = nullptr;
        invalidate();
    }
}

void DraggableItem::watchEscape(bool on)
{
    QQuickWindow *w = on ? window() : nullptr;
    // Asking again for the same window does nothing; turning it on with no window just removes the
    // current filter.
    if (w == watched_)
        return;
    if (watched_)
        watched_->removeEventFilter(this);
    watched_ = w;
    if (w)
        w->installEventFilter(this);
}

bool DraggableItem::eventFilter(QObject *watched, QEvent *event)
{
    // Escape is swallowed only while some drag is active; otherwise the key goes on to the window.
    if (watched == watched_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && activeDrags() > 0) {
        cancelAll();
        return true;
    }
    return false;
}

// ---- input events ------------------------------------------------------------------------------

void DraggableItem::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton &&
        press(kMousePointer, pointerKindOf(e->pointingDevice()), e->position(), e->scenePosition()))
        e->accept();
    else
        e->ignore();
}

void DraggableItem::mouseMoveEvent(QMouseEvent *e)
{
    // move returns false when the press is unknown or the movement went across the affinity;
    // ungrabbing leaves the pointer to others.
    if (!move(kMousePointer, e->scenePosition()))
        ungrabMouse();
}

void DraggableItem::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        release(kMousePointer);
}

void DraggableItem::mouseUngrabEvent()
{
    // Also after every release, when the press is already gone.
    cancel(kMousePointer);
}

void DraggableItem::touchEvent(QTouchEvent *e)
{
    const Kind kind = pointerKindOf(e->pointingDevice());
    bool taken = false;
    for (const QEventPoint &p : e->points()) {
        switch (p.state()) {
        // The call comes before || so that press runs for every point, even once taken is already
        // true.
        case QEventPoint::Pressed: taken = press(p.id(), kind, p.position(), p.scenePosition()) || taken; break;
        case QEventPoint::Updated: taken = move(p.id(), p.scenePosition()) || taken; break;
        case QEventPoint::Released:
            // The lookup comes before release, which removes the press.
            taken = find(p.id()) || taken;
            release(p.id());
            break;
        // Stationary points keep the event taken while they are tracked.
        default: taken = find(p.id()) || taken; break;
        }
    }
    if (taken)
        e->accept();
    else
        e->ignore();
}

void DraggableItem::touchUngrabEvent()
{
    // The ids are collected first because cancel erases from presses_, which must not happen while
    // it is being iterated.
    std::vector<int> touches;
    for (const Press &p : presses_)
        if (p.pointer != kMousePointer)
            touches.push_back(p.pointer);
    for (int id : touches)
        cancel(id);
}
