#pragma once

// Where a view places its floating action button: an offset from the program, or one of the
// standard locations.
//
// - "float": above the bottom bar (or the bottom edge) by the margin of 16;
// - "docked": its middle on the bottom bar's top edge (at the bottom edge when there is no bar);
// - "top": its middle on the body's top edge (below the app bar);
// - "contained": in the middle of the bottom bar's height (floating when there is no bar);
// - across: start and end sit the margin from the side (mirrored in right-to-left), centre in the
//   middle; the "mini" forms sit 4 further in so that a small button lines up with the centre of
//   a regular one.

#include "utils/button_style.h"

#include <QPointF>
#include <QSizeF>

struct FabFrame {
    QSizeF area;          // the view
    double top = 0;       // the body's top edge (below the app bar)
    double bottomBar = 0; // the bottom bar's height (0: none)
    bool rtl = false;
};

QPointF fabPosition(const FabPlacement &placement, QSizeF button, const FabFrame &frame);
