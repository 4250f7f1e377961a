#include "controls/gestures/drag_session.h"

#include "render/box_layout.h"
#include "render/control_widget.h"
#include "render/theme_object.h"

#include <QCursor>
#include <QQmlEngine>
#include <QQuickWindow>

// The layer above the window's content that carries one drag's feedback: a host of one
// ControlWidget, sized by the box model, taking the theme of the draggable it came from. It takes
// no pointer input (the drop is found below it) but shows the "grabbing" cursor.
class DragFeedbackLayer : public QQuickItem, public LayoutHost, public ThemeScope {
public:
    DragFeedbackLayer(QQuickItem *source, const DragSession::Feedback &feedback)
        : QQuickItem(source->window()->contentItem()), source_(source), feedback_(feedback)
    {
        setZ(1e6);
        // Made with the draggable's engine, as the content inside it is.
        QQmlEngine::setContextForObject(this, qmlContext(source));
        setCursor(QCursor(Qt::ClosedHandCursor));
        if (feedback.dimmed)
            setOpacity(0.5);
        widget_ = ControlWidget::create(feedback.control, this);
        polish();
    }

    ThemeObject *scopeTheme() const override
    {
        ControlWidget *w = source_ ? ControlWidget::of(source_) : nullptr;
        return w ? w->theme() : nullptr;
    }

    void childLayoutChanged(ControlWidget *) override { polish(); }

protected:
    void updatePolish() override
    {
        if (!widget_ || !window())
            return;
        // A copy of the content keeps the content's size; other feedback takes its own, inside the
        // window.
        const BoxConstraints c =
            feedback_.dimmed ? box::tight(feedback_.size) : box::loose(window()->contentItem()->size());
        const QSizeF s = widget_->measure(c);
        widget_->setPosition({0, 0});
        widget_->setSize(s);
        setSize(s);
    }

private:
    QPointer<QQuickItem> source_;
    DragSession::Feedback feedback_;
    ControlWidget *widget_ = nullptr;
};

DragSession::DragSession(QQuickItem *source, DraggableData data, QPointF pointer, QPointF grabOffset,
                         std::optional<Axis> axis, const Feedback &feedback)
    : source_(source), data_(std::move(data)), start_(pointer), position_(pointer), grabOffset_(grabOffset), axis_(axis)
{
    if (source->window() && feedback.control)
        layer_ = new DragFeedbackLayer(source, feedback);
    if (layer_)
        layer_->setPosition(feedbackTopLeft());
}

DragSession::~DragSession()
{
    if (!finished_)
        cancel();
}

QQuickItem *DragSession::feedbackItem() const
{
    return layer_;
}

void DragSession::update(QPointF pointer)
{
    if (finished_)
        return;
    // Along its axis only, when the draggable has one.
    QPointF delta = pointer - start_;
    if (axis_ == Axis::Horizontal)
        delta.setY(0);
    else if (axis_ == Axis::Vertical)
        delta.setX(0);
    position_ = start_ + delta;
    if (layer_)
        layer_->setPosition(feedbackTopLeft());

    const std::vector<DragTargetItem *> targets =
        DragTargetItem::targetsAt(source_ ? source_->window() : nullptr, position_);
    // The same targets (the entered ones first in the list): only moves to report.
    bool same = !entered_.empty() && targets.size() >= entered_.size();
    for (size_t i = 0; same && i < entered_.size(); ++i)
        same = entered_[i].target == targets[i];
    if (!same) {
        leaveAll();
        active_ = nullptr;
        // Entered in turn until one takes the data.
        for (DragTargetItem *t : targets) {
            const bool accepted = t->enter(data_);
            entered_.push_back(Entered{t, accepted});
            if (accepted) {
                active_ = t;
                break;
            }
        }
    }
    for (const Entered &e : entered_)
        if (e.target && e.accepted)
            e.target->move(data_, feedbackTopLeft());
}

bool DragSession::drop()
{
    if (finished_)
        return false;
    DragTargetItem *target = active_;
    if (target)
        target->accept(data_, feedbackTopLeft());
    leaveAll(target);
    finish();
    return target != nullptr;
}

void DragSession::cancel()
{
    if (finished_)
        return;
    leaveAll();
    finish();
}

void DragSession::leaveAll(const DragTargetItem *except)
{
    std::vector<Entered> entered = std::exchange(entered_, {});
    for (const Entered &e : entered)
        if (e.target && e.target != except)
            e.target->leave(data_);
}

void DragSession::finish()
{
    finished_ = true;
    active_ = nullptr;
    if (layer_) {
        layer_->setVisible(false);
        layer_->setParentItem(nullptr);
        layer_->deleteLater();
    }
}
