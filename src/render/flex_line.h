#pragma once

// The layout rules of the flex lines (Row, Column, the View's body, ResponsiveRow): children one
// after another along an axis with spacing, expansion shares (tight or loose) and main and cross
// axis alignment; or, when wrapping, runs of children that flow onto the next run when the main
// axis is full. Children are ControlWidgets read through the host contract (box_layout.h).

#include "render/box_layout.h"
#include "utils/layout_enums.h"

#include <QPointF>
#include <QSizeF>

#include <vector>

struct FlexLineSettings {
    bool horizontal = true;
    double spacing = 0;
    MainAxisAlignment mainAlignment = MainAxisAlignment::Start;
    CrossAxisAlignment crossAlignment = CrossAxisAlignment::Start;
    bool minMainSize = false; // "tight": shrink along the main axis
    // Right to left: a horizontal line runs from the right; a vertical one starts its cross
    // axis there.
    bool rtl = false;
    // All children take the cross size of the largest one ("intrinsic_height" / "_width").
    bool intrinsicCross = false;
    QPointF origin; // where the line starts in the host (its padding)
    friend bool operator==(const FlexLineSettings &, const FlexLineSettings &) = default;
};

struct WrapSettings {
    bool horizontal = true;
    double spacing = 0;
    double runSpacing = 0;
    WrapAlignment alignment = WrapAlignment::Start;
    WrapAlignment runAlignment = WrapAlignment::Start;
    WrapCrossAlignment crossAlignment = WrapCrossAlignment::Start;
    // Right to left: runs of a horizontal wrap run from the right; a vertical wrap's runs start
    // there, and so does the cross axis within each run.
    bool rtl = false;
    QPointF origin;
    friend bool operator==(const WrapSettings &, const WrapSettings &) = default;
};

// The line's size under `constraints`; with `place`, the children are positioned and sized in
// it. Children that take no space are left alone.
QSizeF layoutFlexLine(const std::vector<ControlWidget *> &children, const FlexLineSettings &settings,
                      const BoxConstraints &constraints, bool place);
QSizeF layoutWrap(const std::vector<ControlWidget *> &children, const WrapSettings &settings,
                  const BoxConstraints &constraints, bool place);

// Where the first child starts and how much goes between two, for `free` space left over by
// `count` children along an axis (the spacing not included).
struct Distribution {
    double leading = 0, between = 0;
};
Distribution distribute(MainAxisAlignment alignment, double free, size_t count);
