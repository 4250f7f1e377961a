#pragma once

// Tooltips: a message and its presentation.

#include "utils/box_decoration.h"
#include "utils/control_enums.h"
#include "utils/durations.h"
#include "utils/mouse_cursor.h"
#include "utils/text_enums.h"
#include "utils/text_style.h"

#include <QString>

struct Tooltip {
    QString message;
    std::optional<bool> enableFeedback;
    bool tapToDismiss = true;
    std::optional<bool> excludeFromSemantics, preferBelow;
    std::optional<BoxConstraints> sizeConstraints;
    std::optional<EdgeInsets> padding, margin;
    std::optional<TextStyle> textStyle;
    std::optional<double> verticalOffset;
    std::optional<MouseCursor> mouseCursor;
    std::optional<TextAlign> textAlign;
    std::optional<Micros> showDuration, waitDuration, exitDuration; // not set: the toolkit's defaults
    std::optional<TooltipTriggerMode> triggerMode;
    // Set only when "decoration" or "bgcolor" is given; otherwise the theme's tooltip look applies.
    std::optional<BoxDecoration> decoration;
};

// A text → that message, shown after 800 ms of hovering; a map → the fields above. Anything else
// → not set.
std::optional<Tooltip> parseTooltip(const Value &value, const ColorScheme *scheme, Brightness brightness);
