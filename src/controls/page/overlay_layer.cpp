/*
 * Lays out overlay controls over the whole area it is given; children are measured and placed only
 * in the placing pass.
 */
#include "controls/page/overlay_layer.h"

#include "render/control_widget.h"

#include <cmath>

OverlayLayer::OverlayLayer(QQuickItem *parent) : ControlHost(parent) {}

void OverlayLayer::setRtl(bool rtl)
{
    if (rtl == rtl_)
        return;
    rtl_ = rtl;
    // A change of direction mirrors the start-corner placement, so the layout is redone.
    invalidate();
}

QSizeF OverlayLayer::layout(const BoxConstraints &constraints, bool place)
{
    // An unbounded side falls back to its minimum, for example an infinite maxHeight with
    // minHeight 0 gives height 0.
    const QSizeF area(std::isfinite(constraints.maxWidth) ? constraints.maxWidth : constraints.minWidth,
                      std::isfinite(constraints.maxHeight) ? constraints.maxHeight : constraints.minHeight);
    // The measuring pass reports only the area and does not measure the children.
    if (!place)
        return area;
    for (ControlWidget *child : widgets()) {
        if (!child->takesSpace())
            continue;
        const auto edges = child->positionEdges();
        if (!edges) {
            const QSizeF s = child->measure(box::loose(area));
            // Without edges the child sits at the top start corner; in right-to-left x is area
            // width minus child width.
            child->setPosition({rtl_ ? area.width() - s.width() : 0, 0});
            child->setSize(s);
            continue;
        }
        // Between two opposite edges the size is fixed; otherwise the child takes its own.
        const QSizeF s = child->measure(box::betweenEdges(box::loose(area), *edges, area));
        child->setPosition(box::atEdges(*edges, area, s, QPointF(0, 0)));
        child->setSize(s);
    }
    return area;
}
