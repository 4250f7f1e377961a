// ControlWidget: the box model (box_layout.h) with the layout steps of the common properties
// (size, aspect ratio, alignment, margin), and the host contract.

#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/layout_control.h"

#include <cmath>

namespace {

// The largest box of the ratio inside `c`.
QSizeF aspectSize(const BoxConstraints &c, double ratio, QSizeF natural)
{
    if (c.isTight())
        return {c.minWidth, c.minHeight};
    double w = c.maxWidth, h;
    if (std::isfinite(w)) {
        h = w / ratio;
    } else {
        h = c.maxHeight;
        w = h * ratio;
    }
    if (!std::isfinite(w) || !std::isfinite(h)) {
        w = natural.width();
        h = w / ratio;
    }
    if (w > c.maxWidth) {
        w = c.maxWidth;
        h = w / ratio;
    }
    if (h > c.maxHeight) {
        h = c.maxHeight;
        w = h * ratio;
    }
    if (w < c.minWidth) {
        w = c.minWidth;
        h = w / ratio;
    }
    if (h < c.minHeight) {
        h = c.minHeight;
        w = h * ratio;
    }
    return c.constrain({w, h});
}

const BoxConstraints kNoConstraints{-1, -1, -1, -1};

} // namespace

QQuickItem *ControlWidget::shownContent() const
{
    if (errorItem_)
        return errorItem_;
    if (layout_ && layout_->positionError())
        return layout_->positionErrorItem();
    return element_;
}

QSizeF ControlWidget::measure(const BoxConstraints &constraints)
{
    if (!shown_)
        return constraints.constrain({0, 0});
    if (constraints == lastConstraints_)
        return lastSize_;
    const QSizeF size = resolve(constraints, nullptr);
    lastConstraints_ = constraints;
    lastSize_ = size;
    if (placePending_) {
        placePending_ = false;
        polish();
    }
    return size;
}

QSizeF ControlWidget::measureContent(const BoxConstraints &c)
{
    QQuickItem *item = shownContent();
    if (!item)
        return c.constrain({0, 0});
    if (auto *sized = dynamic_cast<SizedElement *>(item))
        return c.constrain(sized->sizeFor(c));
    measuring_ = true;
    const double w = std::clamp(item->implicitWidth(), c.minWidth, std::max(c.minWidth, c.maxWidth));
    // Text that wraps knows its height once it knows its width.
    if (item->width() != w)
        item->setWidth(w);
    const double h = std::clamp(item->implicitHeight(), c.minHeight, std::max(c.minHeight, c.maxHeight));
    measuring_ = false;
    return {w, h};
}

QSizeF ControlWidget::sizedContent(const BoxConstraints &c, bool placing)
{
    LayoutControl *l = layout_.get();
    BoxConstraints inner = c;
    if (auto ratio = l->aspectRatio())
        inner = box::tight(aspectSize(c, *ratio, measureContent(box::unbounded())));
    if (l->width() || l->height())
        inner = box::tighten(inner, l->width(), l->height());
    return c.constrain(l->sizeStep(measureContent(inner), !placing));
}

QSizeF ControlWidget::resolve(const BoxConstraints &c, QRectF *contentRect)
{
    LayoutControl *l = layout_.get();
    if (!l || l->kind() != WrapperKind::Layout || errorItem_ || l->positionError()) {
        const QSizeF s = measureContent(c);
        if (contentRect)
            *contentRect = QRectF(QPointF(), s);
        return s;
    }
    const EdgeInsets m = l->margin();
    const BoxConstraints inner = box::deflate(c, m);
    QSizeF boxSize, child;
    QPointF at;
    if (auto a = l->alignment()) {
        child = sizedContent(box::loosen(inner), contentRect != nullptr);
        boxSize = inner.constrain({box::boundedWidth(inner) ? inner.maxWidth : child.width(),
                                   box::boundedHeight(inner) ? inner.maxHeight : child.height()});
        at = a->inscribe(child, boxSize);
    } else {
        child = sizedContent(inner, contentRect != nullptr);
        boxSize = child;
    }
    if (contentRect)
        *contentRect = QRectF(QPointF(m.left, m.top) + at, child);
    return {boxSize.width() + m.horizontal(), boxSize.height() + m.vertical()};
}

void ControlWidget::placeContent()
{
    if (!shown_)
        return;
    // Placed at the size the last measure gave: the same constraints give the same layout.
    // Placed at another size (a parent that is no layout host, or one that overrules the
    // measure): the size is the constraint.
    QRectF content;
    const bool measured = lastConstraints_.minWidth >= 0 && size() == lastSize_;
    resolve(measured ? lastConstraints_ : box::tight(size()), &content);
    if (QQuickItem *item = shownContent()) {
        item->setPosition(content.topLeft());
        item->setSize(content.size());
    }
    if (layout_)
        layout_->placed(content, size());
}

void ControlWidget::invalidateLayout()
{
    lastConstraints_ = kNoConstraints;
    if (auto *host = dynamic_cast<LayoutHost *>(parentItem())) {
        // The host measures again and then sets the geometry; the content is placed after that
        // (under the new constraints, not the old size).
        placePending_ = true;
        host->childLayoutChanged(this);
        return;
    }
    if (shown_) {
        const QSizeF natural = resolve(box::unbounded(), nullptr);
        setImplicitSize(natural.width(), natural.height());
    } else {
        setImplicitSize(0, 0);
    }
    polish();
}

void ControlWidget::contentLayoutChanged()
{
    if (!measuring_)
        invalidateLayout();
}

void ControlWidget::watchImplicitSize(QQuickItem *item)
{
    // A sized element is measured by its own box model and reports its layout changes itself
    // (elementLayoutChanged): its implicit size is never read, and not watching it saves the
    // element a connection list.
    if (dynamic_cast<SizedElement *>(item))
        return;
    connect(item, &QQuickItem::implicitWidthChanged, this, &ControlWidget::contentLayoutChanged);
    connect(item, &QQuickItem::implicitHeightChanged, this, &ControlWidget::contentLayoutChanged);
}

void ControlWidget::elementLayoutChanged(QQuickItem *element)
{
    if (ControlWidget *w = element ? ControlWidget::of(element->parentItem()) : nullptr)
        w->contentLayoutChanged();
}

void ControlWidget::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        placeContent();
}

void ControlWidget::updatePolish()
{
    placeContent();
}

std::optional<FlexFactor> ControlWidget::flex() const
{
    if (!shown_ || !layout_ || errorItem_ || !target_)
        return std::nullopt;
    const CommonProperties &p = layout_->properties();
    if (!p.expand)
        return std::nullopt;
    Control *parent = target_->parent();
    if (!parent || !internalFlag(*parent, "host_expanded"))
        return std::nullopt;
    return FlexFactor{*p.expand, p.expandLoose};
}

std::optional<PositionEdges> ControlWidget::positionEdges() const
{
    if (!shown_ || !layout_ || errorItem_ || layout_->kind() != WrapperKind::Layout || layout_->positionError())
        return std::nullopt;
    if (!layout_->properties().wantsPosition())
        return std::nullopt;
    return layout_->edges();
}
