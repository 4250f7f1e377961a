#pragma once

// What a "PageView" control asks of its pages, read once per change of one of its properties.

#include "utils/animations.h"
#include "utils/control_enums.h"
#include "utils/durations.h"

#include <QString>

#include <cstdint>

class Control;

struct PageViewSettings {
    bool horizontal = true;
    int64_t selectedIndex = 0;
    bool keepPage = true;
    double viewportFraction = 1; // a page's extent along the axis, as a share of the viewport
    bool reverse = false;
    ClipBehavior clip = ClipBehavior::HardEdge;
    bool padEnds = true;            // the first and the last page can be centred
    bool implicitScrolling = false; // the pages beside the one shown are built too
    bool snap = true;
    Micros animationDuration{1'000'000};
    Curve animationCurve = Curve::Ease;

    // Throws DecodeError for a value of the wrong kind.
    static PageViewSettings read(const Control &control);
    // Whether a change of `key` changes what `read` gives.
    static bool readsKey(const QString &key);
};
