/*
 * Builds a Badge from the "badge" property, reading each visual part of a badge control map
 * through the shared parsers, with colors and the text style resolved against the given scheme.
 */
#include "utils/badge.h"

#include "utils/colors.h"
#include "utils/numbers.h"
#include "utils/transforms.h"

std::optional<Badge> parseBadge(const Value &value, const ColorScheme *scheme)
{
    if (value.isNull())
        return std::nullopt;
    Badge b;
    if (!value.isMap() || !value["_c"].isString()) {
        b.labelText = valueQText(value);
        return b;
    }
    b.controlId = parseInt(value["_i"], 0);
    const Value &label = value["label"];
    // A map label is kept as a control to build; any other set label becomes text; a missing one
    // leaves both empty.
    if (label.isMap())
        b.labelControl = label;
    else if (!label.isNull())
        b.labelText = valueQText(label);
    b.labelVisible = parseBool(value["label_visible"], true);
    b.offset = parseOffset(value["offset"]);
    b.alignment = parseAlignment(value["alignment"]);
    b.bgcolor = parseColor(value["bgcolor"], scheme);
    b.textColor = parseColor(value["text_color"], scheme);
    b.smallSize = parseDouble(value["small_size"]);
    b.largeSize = parseDouble(value["large_size"]);
    b.padding = parseEdgeInsets(value["padding"]);
    b.textStyle = parseTextStyle(value["text_style"], scheme);
    return b;
}
