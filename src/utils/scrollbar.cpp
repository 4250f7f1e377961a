/*
 * Parses the "scroll" property into a ScrollbarConfiguration, seeding it from the mode's defaults
 * and then applying any keys that are given.
 */
#include "utils/scrollbar.h"

#include "utils/numbers.h"

// Only thumb visibility and thickness depend on the mode; Auto leaves every optional unset.
static ScrollbarConfiguration forMode(ScrollMode mode)
{
    ScrollbarConfiguration c;
    c.mode = mode;
    if (mode == ScrollMode::Adaptive || mode == ScrollMode::Always)
        c.thumbVisibility = true;
    if (mode == ScrollMode::Hidden)
        c.thickness = 0.0;
    return c;
}

std::optional<ScrollbarConfiguration> parseScrollbarConfiguration(const Value &value)
{
    if (value.isString()) {
        auto mode = parseEnum<ScrollMode>(value);
        return mode ? std::optional(forMode(*mode)) : std::nullopt;
    }
    // A value that is neither a mode name nor a map gives no configuration.
    if (!value.isMap())
        return std::nullopt;
    // A map without "mode" starts from Auto; each key below overrides the mode's default only when
    // its parser returns a value.
    ScrollbarConfiguration c = forMode(parseEnum(value["mode"], ScrollMode::Auto));
    if (auto v = parseBool(value["thumb_visibility"]))
        c.thumbVisibility = v;
    if (auto v = parseBool(value["track_visibility"]))
        c.trackVisibility = v;
    if (auto v = parseDouble(value["thickness"]))
        c.thickness = v;
    if (auto v = parseBorderRadius(value["radius"]))
        c.radius = v;
    if (auto v = parseBool(value["interactive"]))
        c.interactive = v;
    if (auto v = parseEnum<ScrollbarOrientation>(value["orientation"]))
        c.orientation = v;
    return c;
}
