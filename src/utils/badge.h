#pragma once

// Badges on controls: the common "badge" property.

#include "utils/color_scheme.h"
#include "utils/geometry.h"
#include "utils/text_style.h"

#include <QPointF>
#include <QString>

struct Badge {
    QString labelText;  // the label when it is a text
    Value labelControl; // the label when it is a control
    bool labelVisible = true;
    std::optional<QPointF> offset;
    std::optional<Alignment> alignment;
    std::optional<QColor> bgcolor, textColor;
    std::optional<double> smallSize, largeSize;
    std::optional<EdgeInsets> padding;
    std::optional<TextStyle> textStyle;
    int64_t controlId = 0; // the badge control, when the badge is one
};

// Not set → not set; a badge control (a map with "_c") → its properties; any other value → a
// badge labelled with the value's text form.
std::optional<Badge> parseBadge(const Value &value, const ColorScheme *scheme);
