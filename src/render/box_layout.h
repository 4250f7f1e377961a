#pragma once

// The box model between a layout host and its children (docs/ARCHITECTURE.md, "Host contract").
//
// A host gives each child size limits (BoxConstraints), the child picks its size inside them
// (ControlWidget::measure), the host places it (position and size). A child tells its host that
// its preferences changed through LayoutHost::childLayoutChanged; the host lays out again in its
// next polish.

#include "utils/geometry.h"

#include <QSizeF>

#include <algorithm>
#include <cmath>
#include <optional>

class ControlWidget;

namespace box {

inline BoxConstraints tight(QSizeF size)
{
    return {size.width(), size.width(), size.height(), size.height()};
}

inline BoxConstraints loose(QSizeF size)
{
    return {0, size.width(), 0, size.height()};
}

inline BoxConstraints unbounded()
{
    return {};
}

inline BoxConstraints loosen(const BoxConstraints &c)
{
    return {0, c.maxWidth, 0, c.maxHeight};
}

// The constraints less the insets, never below zero.
inline BoxConstraints deflate(const BoxConstraints &c, const EdgeInsets &e)
{
    const double h = e.horizontal(), v = e.vertical();
    const double minW = std::max(0.0, c.minWidth - h), minH = std::max(0.0, c.minHeight - v);
    return {minW, std::max(minW, c.maxWidth - h), minH, std::max(minH, c.maxHeight - v)};
}

// Tight in each axis whose size is given, kept inside `c`.
inline BoxConstraints tighten(const BoxConstraints &c, std::optional<double> width, std::optional<double> height)
{
    BoxConstraints out = c;
    if (width) {
        const double w = std::clamp(*width, c.minWidth, std::max(c.minWidth, c.maxWidth));
        out.minWidth = out.maxWidth = w;
    }
    if (height) {
        const double h = std::clamp(*height, c.minHeight, std::max(c.minHeight, c.maxHeight));
        out.minHeight = out.maxHeight = h;
    }
    return out;
}

inline bool boundedWidth(const BoxConstraints &c)
{
    return std::isfinite(c.maxWidth);
}

inline bool boundedHeight(const BoxConstraints &c)
{
    return std::isfinite(c.maxHeight);
}

} // namespace box

// A child's share of the free space along its host's axis ("expand", "expand_loose"); only
// children of a host whose control is marked "host_expanded" have one.
struct FlexFactor {
    int64_t weight = 0; // 0: laid out at its own size
    bool loose = false; // may be smaller than its share
    friend bool operator==(const FlexFactor &, const FlexFactor &) = default;
};

// A child's edges in a host whose control is marked "host_positioned" ("left", "top", "right",
// "bottom"), each measured from the same edge of the host's area.
struct PositionEdges {
    std::optional<double> left, top, right, bottom;
    friend bool operator==(const PositionEdges &, const PositionEdges &) = default;
};

namespace box {

// The constraints of a positioned child in an `area`: `base`, with the size fixed along each
// axis whose two opposite edges are both given.
inline BoxConstraints betweenEdges(BoxConstraints base, const PositionEdges &e, QSizeF area)
{
    if (e.left && e.right)
        base.minWidth = base.maxWidth = std::max(0.0, area.width() - *e.left - *e.right);
    if (e.top && e.bottom)
        base.minHeight = base.maxHeight = std::max(0.0, area.height() - *e.top - *e.bottom);
    return base;
}

// Where a positioned child of `size` goes in an `area`: at its left or top edge, else at its
// right or bottom edge, else (an axis without edges) at `fallback`.
inline QPointF atEdges(const PositionEdges &e, QSizeF area, QSizeF size, QPointF fallback)
{
    return {e.left    ? *e.left
            : e.right ? area.width() - *e.right - size.width()
                      : fallback.x(),
            e.top      ? *e.top
            : e.bottom ? area.height() - *e.bottom - size.height()
                       : fallback.y()};
}

} // namespace box

// Implemented by every item that places ControlWidgets by the box model.
class LayoutHost {
public:
    virtual ~LayoutHost() = default;
    // The child's size, flex factor, edges or visibility changed: lay out again.
    virtual void childLayoutChanged(ControlWidget *child) = 0;
};

// Implemented by element items that size themselves by the box model (layout hosts, and
// painted items whose size depends on the space given). Their implicit size is not read: they
// report a change of their layout with ControlWidget::elementLayoutChanged. Elements without it
// take their implicit size, kept inside the constraints; their implicit height is read after
// their width is set.
class SizedElement {
public:
    virtual ~SizedElement() = default;
    virtual QSizeF sizeFor(const BoxConstraints &constraints) = 0;
};
