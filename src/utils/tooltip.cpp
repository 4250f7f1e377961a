/*
 * Decodes a tooltip from either a plain text or a map of settings; the text becomes the message,
 * with an 800 ms wait. For a map, a box decoration is built only when "decoration" or "bgcolor" is
 * given. It starts as a box with a 4-pixel radius, filled from "bgcolor" or from a translucent
 * default chosen by brightness, and the decoration's own fields are then laid over it.
 */
#include "utils/tooltip.h"

#include "utils/colors.h"
#include "utils/named_colors.h"
#include "utils/numbers.h"

std::optional<Tooltip> parseTooltip(const Value &value, const ColorScheme *scheme, Brightness brightness)
{
    Tooltip t;
    if (value.isString()) {
        t.message = value.toQString();
        // Only the text form gets this fixed wait; the map form takes its wait only from
        // "wait_duration".
        t.waitDuration = std::chrono::milliseconds(800);
        return t;
    }
    if (!value.isMap())
        return std::nullopt;
    if (value["message"].isString())
        t.message = value["message"].toQString();
    t.enableFeedback = parseBool(value["enable_feedback"]);
    t.tapToDismiss = parseBool(value["tap_to_dismiss"], true);
    t.excludeFromSemantics = parseBool(value["exclude_from_semantics"]);
    t.preferBelow = parseBool(value["prefer_below"]);
    t.sizeConstraints = parseBoxConstraints(value["size_constraints"]);
    t.padding = parseEdgeInsets(value["padding"]);
    t.margin = parseEdgeInsets(value["margin"]);
    t.textStyle = parseTextStyle(value["text_style"], scheme);
    t.verticalOffset = parseDouble(value["vertical_offset"]);
    t.mouseCursor = parseMouseCursor(value["mouse_cursor"]);
    t.textAlign = parseEnum<TextAlign>(value["text_align"]);
    t.showDuration = parseDuration(value["show_duration"]);
    t.waitDuration = parseDuration(value["wait_duration"]);
    t.exitDuration = parseDuration(value["exit_duration"]);
    t.triggerMode = parseEnum<TooltipTriggerMode>(value["trigger_mode"]);

    const Value &decoration = value["decoration"];
    const Value &bgcolor = value["bgcolor"];
    // Without either key the tooltip gets no decoration at all, not the default box.
    if (!decoration.isNull() || !bgcolor.isNull()) {
        BoxDecoration box;
        box.borderRadius = BorderRadius::all(4);
        // Dark themes get white and light themes grey 700, both at 90 % opacity.
        QColor fallback = brightness == Brightness::Dark ? QColor(255, 255, 255) : *materialPaletteColor("grey", 700);
        fallback.setAlphaF(0.9f);
        box.color = parseColor(bgcolor, scheme).value_or(fallback);
        // Shape, shadows and blend mode are checked as keys in the raw map rather than as set
        // fields, so an explicitly given value, even an empty shadow list, replaces the box's.
        if (auto given = parseBoxDecoration(decoration, scheme)) {
            // Each field the decoration sets replaces the same field of the box.
            const ValueMap &keys = decoration.map();
            if (keys.contains("shape"))
                box.shape = given->shape;
            if (given->borderRadius)
                box.borderRadius = given->borderRadius;
            if (given->color)
                box.color = given->color;
            if (given->gradient)
                box.gradient = given->gradient;
            if (given->border)
                box.border = given->border;
            if (keys.contains("shadows"))
                box.shadows = given->shadows;
            if (given->image)
                box.image = given->image;
            if (keys.contains("blend_mode"))
                box.blendMode = parseEnum<BlendMode>(decoration["blend_mode"]);
            box.normalize();
        }
        t.decoration = box;
    }
    return t;
}
