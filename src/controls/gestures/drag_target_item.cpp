#include "controls/gestures/drag_target_item.h"

#include "models/control.h"
#include "render/child_at_origin.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/event_payloads.h"

#include <QQuickWindow>

#include <algorithm>

namespace {

// Every DragTarget item alive, in the order they were made.
std::vector<DragTargetItem *> &allTargets()
{
    static std::vector<DragTargetItem *> targets;
    return targets;
}

int depthOf(const QQuickItem *item)
{
    int depth = 0;
    for (const QQuickItem *p = item->parentItem(); p; p = p->parentItem())
        ++depth;
    return depth;
}

// Whether `point` (scene coordinates) shows through every clipping item above `item`: a target
// scrolled out of its view is not under the pointer even where its rectangle lies.
bool unclipped(const QQuickItem *item, QPointF point)
{
    for (const QQuickItem *p = item->parentItem(); p; p = p->parentItem())
        if (p->clip() && !p->clipRect().contains(p->mapFromScene(point)))
            return false;
    return true;
}

} // namespace

DragTargetItem::DragTargetItem(QQuickItem *parent) : SingleChildHost(parent)
{
    allTargets().push_back(this);
}

DragTargetItem::~DragTargetItem()
{
    std::vector<DragTargetItem *> &all = allTargets();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::vector<DragTargetItem *> DragTargetItem::targetsAt(const QQuickWindow *window, QPointF point)
{
    std::vector<std::pair<int, DragTargetItem *>> found;
    for (DragTargetItem *t : allTargets()) {
        if (!window || t->window() != window || !t->isVisible() || !t->control() || !t->child())
            continue;
        if (t->contains(t->mapFromScene(point)) && unclipped(t, point))
            found.emplace_back(depthOf(t), t);
    }
    // The innermost first; targets side by side keep the order they were made in.
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    std::vector<DragTargetItem *> out;
    out.reserve(found.size());
    for (const auto &f : found)
        out.push_back(f.second);
    return out;
}

void DragTargetItem::readProperties(const Control &c)
{
    group_ = getString(c, "group", QStringLiteral("default"));
}

void DragTargetItem::contentChanged()
{
    if (!child() && widget() && control())
        widget()->fail(QStringLiteral("DragTarget.content must be visible"));
}

QSizeF DragTargetItem::layoutBox(const BoxConstraints &c, bool place)
{
    return layoutChildAtOrigin(child(), c, place);
}

void DragTargetItem::send(const QString &name, const Value &data)
{
    if (Control *c = control())
        triggerEvent(*c, name, data);
}

ValueMap DragTargetItem::where(const DraggableData &data, QPointF feedbackTopLeft) const
{
    // Before its first layout the target has no place of its own to measure from.
    const bool laidOut = width() > 0 || height() > 0;
    return ValueMap{{"src_id", Value(data.sourceId)},
                    {"l", pointValue(laidOut ? mapFromScene(feedbackTopLeft) : feedbackTopLeft)},
                    {"g", pointValue(feedbackTopLeft)}};
}

bool DragTargetItem::enter(const DraggableData &data)
{
    const bool accepted = data.group == group_;
    send(QStringLiteral("will_accept"), Value(ValueMap{{"accept", Value(accepted)}, {"src_id", Value(data.sourceId)}}));
    return accepted;
}

void DragTargetItem::move(const DraggableData &data, QPointF feedbackTopLeft)
{
    send(QStringLiteral("move"), Value(where(data, feedbackTopLeft)));
}

void DragTargetItem::leave(const DraggableData &data)
{
    send(QStringLiteral("leave"), Value(ValueMap{{"src_id", Value(data.sourceId)}}));
}

void DragTargetItem::accept(const DraggableData &data, QPointF feedbackTopLeft)
{
    send(QStringLiteral("accept"), Value(where(data, feedbackTopLeft)));
}
