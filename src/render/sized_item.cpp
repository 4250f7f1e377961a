/*
 * Stores the constraints and measured size from the last sizeFor, which the next polish compares
 * against the real size.
 */
#include "render/sized_item.h"

QSizeF SizedItem::sizeFor(const BoxConstraints &c)
{
    constraints_ = c;
    measured_ = layout(c, false);
    return measured_;
}

void SizedItem::updatePolish()
{
    if (constraints_ && size() == measured_)
        layout(*constraints_, true);
    else if (!size().isEmpty())
        layout(box::tight(size()), true);
}

void SizedItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Only a change of size, not a move, reaches sizeChanged and a new polish.
    if (newGeometry.size() != oldGeometry.size()) {
        sizeChanged(newGeometry.size());
        polish();
    }
}
