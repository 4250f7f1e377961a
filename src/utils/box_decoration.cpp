/*
 * Decodes box decorations and their parts (color filter, decoration image, blur) from protocol
 * values. parseBoxDecoration fills each field through the shared parsers and then calls normalize.
 * boxDecorationFromDetails applies the same step to a decoration built elsewhere. Both paths
 * therefore end with a circle having no corner radius and a blend mode only alongside a color or
 * gradient.
 */
#include "utils/box_decoration.h"

#include "utils/colors.h"
#include "utils/decode_error.h"
#include "utils/numbers.h"

std::optional<ColorFilter> parseColorFilter(const Value &value, const ColorScheme *scheme)
{
    if (!value.isMap())
        return std::nullopt;
    auto color = parseColor(value["color"], scheme);
    auto mode = parseEnum<BlendMode>(value["blend_mode"]);
    // A filter needs both parts: a valid color with no valid blend mode is dropped entirely.
    if (!color || !mode)
        return std::nullopt;
    return ColorFilter{*color, *mode};
}

std::optional<DecorationImage> parseDecorationImage(const Value &value, const ColorScheme *scheme)
{
    if (!value.isMap())
        return std::nullopt;
    const Value &src = value["src"];
    if (!(src.isString() || src.isBytes()) || src.stringView().empty())
        return std::nullopt;
    DecorationImage image;
    image.src = src;
    image.colorFilter = parseColorFilter(value["color_filter"], scheme);
    image.fit = parseEnum<BoxFit>(value["fit"]);
    // Unlike the optional parts, alignment, repeat, scale, opacity and filter quality get a value
    // even when missing, using the same defaults the struct declares.
    image.alignment = parseAlignment(value["alignment"], Alignment::center());
    image.repeat = parseImageRepeat(value["repeat"]);
    image.matchTextDirection = parseBool(value["match_text_direction"], false);
    image.scale = parseDouble(value["scale"], 1.0);
    image.opacity = parseDouble(value["opacity"], 1.0);
    image.filterQuality = parseEnum(value["filter_quality"], FilterQuality::Medium);
    image.invertColors = parseBool(value["invert_colors"], false);
    image.antiAlias = parseBool(value["anti_alias"], false);
    return image;
}

void BoxDecoration::normalize()
{
    if (shape == BoxShape::Circle)
        borderRadius.reset();
    if (!color && !gradient)
        blendMode.reset();
}

std::optional<BoxDecoration> parseBoxDecoration(const Value &value, const ColorScheme *scheme)
{
    if (!value.isMap())
        return std::nullopt;
    BoxDecoration d;
    d.shape = parseBoxShape(value["shape"]);
    d.borderRadius = parseBorderRadius(value["border_radius"]);
    d.color = parseColor(value["bgcolor"], scheme);
    d.gradient = parseGradient(value["gradient"], scheme);
    d.blendMode = parseEnum<BlendMode>(value["blend_mode"]);
    d.border = parseBorder(value["border"], scheme);
    d.shadows = parseBoxShadows(value["shadows"], scheme);
    d.image = parseDecorationImage(value["image"], scheme);
    d.normalize();
    return d;
}

BoxDecoration boxDecorationFromDetails(BoxDecoration details)
{
    details.normalize();
    return details;
}

std::optional<Blur> parseBlur(const Value &value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.isList()) {
        const ValueList &items = value.list();
        if (items.empty())
            throw DecodeError("blur must not be an empty list");
        double x = parseDouble(items[0], 0.0);
        // A one-item list blurs equally in both directions: [3] gives (3, 3), while [3, 5] gives
        // (3, 5) and later items are ignored.
        return Blur{x, items.size() > 1 ? parseDouble(items[1], 0.0) : x, std::nullopt};
    }
    if (value.isMap())
        return Blur{parseDouble(value["sigma_x"], 0.0), parseDouble(value["sigma_y"], 0.0), parseEnum<TileMode>(value["tile_mode"])};
    if (auto s = parseDouble(value))
        return Blur{*s, *s, std::nullopt};
    // A set value that is neither list, map nor number still yields a zero blur rather than none.
    return Blur{};
}
