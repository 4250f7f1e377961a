/*
 * Decodes text-style maps into TextStyle, layers one style over another, and turns a style into Qt
 * font settings. parseTextStyle reads each key, throws DecodeError for text entries of the wrong
 * kind, and resolves colors through the given scheme. merged lets a more specific style override a
 * base one field by field. applyTo writes only the font-related fields onto a QFont; colors,
 * paint, shadows and the other decoration fields are not part of the font.
 */
#include "utils/text_style.h"

#include "utils/colors.h"
#include "utils/decode_error.h"
#include "utils/numbers.h"

#include <algorithm>

FontWeightSpec parseFontWeight(std::string_view text)
{
    FontWeightSpec parsed;
    // The keywords compare in lower case, but the axis check below reads the original text, so
    // "W500" sets only the weight.
    std::string lower = toLowerAscii(text);
    if (lower == "normal") {
        parsed.weight = 400;
    } else if (lower == "bold") {
        parsed.weight = 700;
    } else if (lower.size() == 4 && lower[0] == 'w' && lower[1] >= '1' && lower[1] <= '9' && lower[2] == '0' && lower[3] == '0') {
        parsed.weight = (lower[1] - '0') * 100;
    }
    if (!text.empty() && text.front() == 'w')
        parsed.wghtAxis = parseDouble(Value(text.substr(1)), 0.0);
    return parsed;
}

QFont::Weight toQtWeight(int weight)
{
    // Qt 6 weights are the CSS weights.
    return static_cast<QFont::Weight>(std::clamp(weight, 100, 900));
}

namespace {

void requireText(const Value &v, const char *key)
{
    // Null passes, so an absent key stays unset; any other kind that is not a text throws.
    if (!v.isNull() && !v.isString())
        throw DecodeError(std::string("Text style \"") + key + "\" must be a text, not " + v.typeName());
}

template <typename E> std::optional<E> textEnum(const Value &map, const char *key)
{
    const Value &v = map[key];
    // The kind check runs first, so a number throws instead of quietly giving no value.
    requireText(v, key);
    return parseEnum<E>(v);
}

std::optional<QColor> textColor(const Value &map, const char *key, const ColorScheme *scheme)
{
    return parseColorStrict(map[key], scheme, std::string("Text style \"") + key + "\"");
}

} // namespace

std::optional<TextStyle> parseTextStyle(const Value &value, const ColorScheme *scheme)
{
    if (!value.isMap())
        return std::nullopt;
    TextStyle s;
    s.size = parseDouble(value["size"]);
    const Value &weight = value["weight"];
    // The weight must be a text; its axis part goes into `variations`, not into `weight`.
    requireText(weight, "weight");
    if (weight.isString()) {
        FontWeightSpec parsed = parseFontWeight(weight.stringView());
        s.weight = parsed.weight;
        if (parsed.wghtAxis)
            s.variations.push_back({"wght", *parsed.wghtAxis});
    }
    s.italic = parseBool(value["italic"]);
    const Value &family = value["font_family"];
    requireText(family, "font_family");
    if (family.isString())
        s.fontFamily = family.toQString();
    // Only a list is read; any other kind leaves the fallback unset and raises no error.
    if (value["font_family_fallback"].isList()) {
        QStringList fallback;
        for (const Value &item : value["font_family_fallback"].list())
            fallback << valueQText(item);
        s.fontFamilyFallback = fallback;
    }
    s.height = parseDouble(value["height"]);
    if (!value["decoration"].isNull())
        s.decoration = static_cast<int>(parseInt(value["decoration"], 0) & 7);
    s.decorationStyle = textEnum<TextDecorationStyle>(value, "decoration_style");
    s.decorationColor = textColor(value, "decoration_color", scheme);
    s.decorationThickness = parseDouble(value["decoration_thickness"]);
    s.color = textColor(value, "color", scheme);
    s.bgcolor = textColor(value, "bgcolor", scheme);
    if (!value["shadow"].isNull())
        s.shadows = parseBoxShadows(value["shadow"], scheme);
    // The foreground is kept as the raw paint map, and only when it is a map.
    if (value["foreground"].isMap())
        s.foreground = value["foreground"];
    s.letterSpacing = parseDouble(value["letter_spacing"]);
    s.wordSpacing = parseDouble(value["word_spacing"]);
    s.overflow = textEnum<TextOverflow>(value, "overflow");
    s.baseline = textEnum<TextBaseline>(value, "text_baseline");
    return s;
}

TextStyle TextStyle::merged(const TextStyle &o) const
{
    // Starts from this style and copies each field of `o` only when `o` sets it; a field added to
    // TextStyle must also be added here, or overrides will drop it.
    TextStyle r = *this;
    auto take = [](auto &mine, const auto &theirs) {
        if (theirs)
            mine = theirs;
    };
    take(r.color, o.color);
    take(r.bgcolor, o.bgcolor);
    take(r.size, o.size);
    take(r.weight, o.weight);
    take(r.italic, o.italic);
    take(r.letterSpacing, o.letterSpacing);
    take(r.wordSpacing, o.wordSpacing);
    take(r.height, o.height);
    take(r.baseline, o.baseline);
    // `foreground` and `variations` have no unset state, so null and empty stand for unset; an
    // empty override list cannot clear the base's variations.
    if (!o.foreground.isNull())
        r.foreground = o.foreground;
    take(r.shadows, o.shadows);
    if (!o.variations.empty())
        r.variations = o.variations;
    take(r.decoration, o.decoration);
    take(r.decorationColor, o.decorationColor);
    take(r.decorationStyle, o.decorationStyle);
    take(r.decorationThickness, o.decorationThickness);
    take(r.overflow, o.overflow);
    take(r.fontFamily, o.fontFamily);
    take(r.fontFamilyFallback, o.fontFamilyFallback);
    return r;
}

QFont TextStyle::applyTo(QFont font) const
{
    // The primary family comes first, then the fallbacks; when neither is set, the font keeps its
    // existing families.
    if (fontFamily || fontFamilyFallback) {
        QStringList families;
        if (fontFamily)
            families << *fontFamily;
        if (fontFamilyFallback)
            families << *fontFamilyFallback;
        font.setFamilies(families);
    }
    // The size is rounded to the nearest pixel with a floor of 1 (13.6 gives 14, 0.3 gives 1); a
    // zero or negative size leaves the font's size alone.
    if (size && *size > 0)
        font.setPixelSize(std::max(1, static_cast<int>(*size + 0.5)));
    if (weight)
        font.setWeight(toQtWeight(*weight));
    if (italic)
        font.setItalic(*italic);
    if (letterSpacing)
        font.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    if (wordSpacing)
        font.setWordSpacing(*wordSpacing);
    // Each flag is set or cleared from the bits, so a decoration of 0 clears an underline already
    // on the font.
    if (decoration) {
        font.setUnderline(*decoration & DecorationUnderline);
        font.setOverline(*decoration & DecorationOverline);
        font.setStrikeOut(*decoration & DecorationLineThrough);
    }
    return font;
}
