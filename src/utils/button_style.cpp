/*
 * Decodes button styles, floating action button placements and notched bottom-bar shapes.
 * parseButtonStyle reads each state-dependent property. For the main colors, elevation, padding,
 * side and shape, it hands the parsed map to withFallback together with the caller's
 * ButtonStyleDefaults. The remaining properties have no default and stay not set when missing.
 */
#include "utils/button_style.h"

#include "utils/colors.h"
#include "utils/numbers.h"
#include "utils/transforms.h"

std::optional<ButtonStyle> parseButtonStyle(const Value &value, const ColorScheme *scheme, const ButtonStyleDefaults &d)
{
    if (!value.isMap())
        return std::nullopt;
    ButtonStyle s;
    s.foregroundColor = withFallback(parseWidgetStateColor(value["color"], scheme), d.foregroundColor);
    s.backgroundColor = withFallback(parseWidgetStateColor(value["bgcolor"], scheme), d.backgroundColor);
    s.overlayColor = withFallback(parseWidgetStateColor(value["overlay_color"], scheme), d.overlayColor);
    s.shadowColor = withFallback(parseWidgetStateColor(value["shadow_color"], scheme), d.shadowColor);
    // The icon color shares the foreground default, so icons follow the foreground color unless
    // styled separately.
    s.iconColor = withFallback(parseWidgetStateColor(value["icon_color"], scheme), d.foregroundColor);
    s.elevation = withFallback(parseWidgetStateDouble(value["elevation"]), d.elevation);
    s.padding = withFallback(parseWidgetStateEdgeInsets(value["padding"]), d.padding);

    // Computed once before parsing the side, so every state entry without its own "color" uses the
    // scheme's outline, or black when there is no scheme or no outline.
    QColor outline = scheme ? scheme->color(ColorRole::Outline).value_or(Qt::black) : QColor(Qt::black);
    std::optional<StateMap<BorderSide>> side = parseWidgetStateProperty(value["side"], [&](const Value &v) {
        return parseBorderSide(v, scheme, outline);
    });
    s.side = withFallback(std::move(side), d.borderSide);
    s.shape = withFallback(parseWidgetStateOutlinedBorder(value["shape"], scheme), d.shape);
    s.textStyle = parseWidgetStateTextStyle(value["text_style"], scheme);
    s.iconSize = parseWidgetStateDouble(value["icon_size"]);
    s.mouseCursor = parseWidgetStateMouseCursor(value["mouse_cursor"]);
    s.fixedSize = parseWidgetStateSize(value["fixed_size"]);
    s.minimumSize = parseWidgetStateSize(value["minimum_size"]);
    s.maximumSize = parseWidgetStateSize(value["maximum_size"]);
    s.animationDuration = parseDuration(value["animation_duration"]);
    s.alignment = parseAlignment(value["alignment"]);
    s.enableFeedback = parseBool(value["enable_feedback"]);
    s.visualDensity = parseEnum<VisualDensity>(value["visual_density"]);
    return s;
}

FabPlacement parseFloatingActionButtonLocation(const Value &value)
{
    // Only a list or map is tried as an offset; a name, or a list or map that is no offset, falls
    // through to the enum, which defaults to end-float.
    if (value.isList() || value.isMap()) {
        if (auto offset = parseOffset(value))
            return *offset;
    }
    return parseEnum(value, FabLocation::EndFloat);
}

std::optional<NotchedShape> parseNotchedShape(const Value &value, const ColorScheme *scheme)
{
    if (!value.isMap())
        return std::nullopt;
    NotchedShape shape;
    const Value &type = value["_type"];
    if (type == "circular") {
        shape.type = NotchedShape::Type::Circular;
        shape.inverted = parseBool(value["inverted"], false);
    } else if (type == "auto") {
        shape.type = NotchedShape::Type::Automatic;
        // The host keeps its continuous-rectangle default unless a valid border is given, while
        // the guest stays not set.
        if (auto host = parseOutlinedBorder(value["host"], scheme))
            shape.host = *host;
        shape.guest = parseOutlinedBorder(value["guest"], scheme);
    } else {
        return std::nullopt;
    }
    return shape;
}
