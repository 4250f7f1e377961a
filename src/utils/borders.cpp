/*
 * Decodes border sides, four-sided borders, corner radii and per-state border sides from protocol
 * values. parseBorderSide is the building block: parseBorder applies it to each edge, and
 * parseWidgetStateBorderSide applies it either once to the whole map or to each state entry. Input
 * that is not a map gives no value rather than an error.
 */
#include "utils/borders.h"

#include "utils/colors.h"

std::optional<BorderSide> parseBorderSide(const Value &value, const ColorScheme *scheme, QColor defaultColor)
{
    if (!value.isMap())
        return std::nullopt;
    BorderSide side;
    side.color = parseColor(value["color"], scheme, defaultColor);
    side.width = parseDouble(value["width"], 1.0);
    side.strokeAlign = parseDouble(value["stroke_align"], -1.0);
    side.style = parseEnum(value["style"], BorderStyle::Solid);
    return side;
}

std::optional<Border> parseBorder(const Value &value, const ColorScheme *scheme)
{
    if (!value.isMap())
        return std::nullopt;
    return Border{parseBorderSide(value["top"], scheme), parseBorderSide(value["right"], scheme),
                  parseBorderSide(value["bottom"], scheme), parseBorderSide(value["left"], scheme)};
}

std::optional<double> parseRadius(const Value &value)
{
    return parseDouble(value);
}

std::optional<BorderRadius> parseBorderRadius(const Value &value)
{
    if (value.isMap()) {
        return BorderRadius{parseDouble(value["top_left"], 0.0), parseDouble(value["top_right"], 0.0),
                            parseDouble(value["bottom_left"], 0.0), parseDouble(value["bottom_right"], 0.0)};
    }
    // A bare number stands for all four corners, so 8 becomes {8, 8, 8, 8}; any other kind gives
    // no radius.
    if (auto r = parseDouble(value))
        return BorderRadius::all(*r);
    return std::nullopt;
}

std::optional<StateMap<BorderSide>> parseWidgetStateBorderSide(const Value &value, const ColorScheme *scheme)
{
    if (!value.isMap())
        return std::nullopt;
    StateMap<BorderSide> map;
    // A "width" or "color" key marks the map as one side for every state, so {"width": 2} is not
    // read as a state named width.
    if (value.map().contains("width") || value.map().contains("color")) {
        map.defaultValue = parseBorderSide(value, scheme);
        return map;
    }
    for (const auto &entry : value.map()) {
        std::string key = toLowerAscii(trimmed(valueText(entry.key)));
        auto side = parseBorderSide(entry.value, scheme);
        if (!side)
            continue;
        if (key == "default")
            map.defaultValue = side;
        else
            map.entries.emplace_back(std::move(key), *side);
    }
    return map;
}
