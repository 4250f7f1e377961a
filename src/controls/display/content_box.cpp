/*
 * Sizes one optional child control inside insets and places it there, acting both as the child's
 * layout host and as a sized element for its own parent. Every setter goes through changed(),
 * which tells the enclosing layout to ask sizeFor again and schedules a polish. updatePolish then
 * measures the child tightly to the box less the insets and puts it at the top-left inset.
 */
#include "controls/display/content_box.h"

#include "render/control_widget.h"

#include <algorithm>

ContentBox::ContentBox(QQuickItem *parent) : QQuickItem(parent) {}

void ContentBox::setChild(ControlWidget *child)
{
    if (child_ == child)
        return;
    child_ = child;
    Q_EMIT childChanged();
    changed();
}

void ContentBox::setValue(qreal &field, qreal v)
{
    if (field == v)
        return;
    field = v;
    Q_EMIT insetsChanged();
    changed();
}

void ContentBox::setFlag(bool &field, bool v)
{
    if (field == v)
        return;
    field = v;
    Q_EMIT insetsChanged();
    changed();
}

void ContentBox::changed()
{
    // Both steps are needed: the parent must measure again, and the child must be placed again
    // even when this box keeps its size.
    ControlWidget::elementLayoutChanged(this);
    polish();
}

QSizeF ContentBox::sizeFor(const BoxConstraints &c)
{
    const EdgeInsets in = insets();
    BoxConstraints inner = box::deflate(c, in);
    // The minimum sizes include the insets, so they are reduced by them before raising the inner
    // minimum. They are also capped at the inner maximum to keep the limits valid. For example,
    // minWidth 100 with insets of 10 and 10 asks the child for at least 80.
    inner.minWidth = std::min(std::max(inner.minWidth, minWidth_ - in.horizontal()), inner.maxWidth);
    inner.minHeight = std::min(std::max(inner.minHeight, minHeight_ - in.vertical()), inner.maxHeight);
    QSizeF s(0, 0);
    if (child_ && child_->takesSpace()) {
        s = child_->measure(inner);
    } else {
        // Without content: the most of bounded limits in the axes it fills, the fallback size
        // where they are unbounded.
        const double w = !fillWidth_ ? 0 : box::boundedWidth(inner) ? inner.maxWidth : fallbackWidth_;
        const double h = !fillHeight_ ? 0 : box::boundedHeight(inner) ? inner.maxHeight : fallbackHeight_;
        s = inner.constrain({w, h});
    }
    return c.constrain(
        {std::max(s.width() + in.horizontal(), minWidth_), std::max(s.height() + in.vertical(), minHeight_)});
}

void ContentBox::childLayoutChanged(ControlWidget *)
{
    changed();
}

void ContentBox::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only a size change places the child again, because a move leaves the child's local position
    // valid.
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void ContentBox::updatePolish()
{
    if (!child_ || !child_->takesSpace())
        return;
    const EdgeInsets in = insets();
    const QSizeF inner(std::max(0.0, width() - in.horizontal()), std::max(0.0, height() - in.vertical()));
    // Tight limits force the child to exactly the space inside the insets, clamped at zero when
    // the insets exceed the box.
    const QSizeF s = child_->measure(box::tight(inner));
    child_->setPosition({in.left, in.top});
    child_->setSize(s);
}
