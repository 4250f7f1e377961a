/*
 * Lays out overlay children across the whole available area. Children without position edges sit
 * at their own size in the top corner on the reading-direction side; the others are sized and
 * placed by their edges.
 */
#include "controls/overlay_layer.h"

#include "controls/control_widget.h"

#include <cmath>

OverlayLayer::OverlayLayer(QQuickItem *parent) : ControlHost(parent) {}

void OverlayLayer::setRtl(bool rtl)
{
    if (rtl == rtl_)
        return;
    rtl_ = rtl;
    invalidate();
}

QSizeF OverlayLayer::layout(const BoxConstraints &constraints, bool place)
{
    // Each axis uses the maximum when it is finite and the minimum otherwise; a measure-only pass
    // returns this area without touching the children.
    const QSizeF area(std::isfinite(constraints.maxWidth) ? constraints.maxWidth : constraints.minWidth,
                      std::isfinite(constraints.maxHeight) ? constraints.maxHeight : constraints.minHeight);
    if (!place)
        return area;
    for (ControlWidget *child : widgets()) {
        if (!child->takesSpace())
            continue;
        const auto edges = child->positionEdges();
        if (!edges) {
            const QSizeF s = child->measure(box::loose(area));
            child->setPosition({rtl_ ? area.width() - s.width() : 0, 0});
            child->setSize(s);
            continue;
        }
        // Between two opposite edges the size is fixed; otherwise the child takes its own.
        BoxConstraints c = box::loose(area);
        if (edges->left && edges->right)
            c.minWidth = c.maxWidth = std::max(0.0, area.width() - *edges->left - *edges->right);
        if (edges->top && edges->bottom)
            c.minHeight = c.maxHeight = std::max(0.0, area.height() - *edges->top - *edges->bottom);
        const QSizeF s = child->measure(c);
        // A left edge wins over a right one; with neither, the child sits at 0 (the same rule
        // holds for top and bottom).
        double x = edges->left ? *edges->left : edges->right ? area.width() - *edges->right - s.width() : 0;
        double y = edges->top ? *edges->top : edges->bottom ? area.height() - *edges->bottom - s.height() : 0;
        child->setPosition({x, y});
        child->setSize(s);
    }
    return area;
}
