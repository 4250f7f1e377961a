/*
 * Parses color texts: a hex code or a name with an optional digit shade, optionally followed by a
 * comma and an opacity. parseDynamicColor splits the text, hands hex codes to parseHex and names
 * to parseNamed, then applies the opacity. The parseColor overloads unwrap its result to a plain
 * QColor, and parseColorStrict adds a type check that throws. A scheme, when given, lets role
 * names resolve to the theme's colors.
 */
#include "utils/colors.h"

#include "utils/decode_error.h"
#include "utils/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<QColor> parseHex(std::string_view digits)
{
    char expanded[8];
    size_t n = digits.size();
    // Short forms double each digit, so "f80" becomes "ff8800" and "f80c" becomes "ff8800cc".
    if (n == 3 || n == 4) {
        for (size_t i = 0; i < n; ++i)
            expanded[2 * i] = expanded[2 * i + 1] = digits[i];
        digits = std::string_view(expanded, 2 * n);
        n *= 2;
    }
    if (n != 6 && n != 8)
        return std::nullopt;
    uint32_t argb = 0;
    for (char c : digits) {
        int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        // Digits accumulate high to low into one integer read as ARGB, so an eight-digit code
        // gives alpha first.
        argb = argb << 4 | static_cast<uint32_t>(d);
    }
    if (n == 6)
        argb |= 0xFF000000u;
    return QColor::fromRgba(argb);
}

std::optional<ColorValue> parseNamed(std::string_view text, const ColorScheme *scheme)
{
    size_t letters = 0;
    // The text must be letters followed only by digits, as in "blue200"; anything else, such as
    // "blue-200", is no named color.
    while (letters < text.size() && ((text[letters] >= 'a' && text[letters] <= 'z') || (text[letters] >= 'A' && text[letters] <= 'Z')))
        ++letters;
    if (letters == 0)
        return std::nullopt;
    for (size_t i = letters; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    std::string name = toLowerAscii(text.substr(0, letters));
    std::string_view digits = text.substr(letters);
    int64_t shade = 0;
    if (!digits.empty()) {
        auto res = std::from_chars(digits.data(), digits.data() + digits.size(), shade);
        if (res.ec != std::errc())
            shade = -1; // too long to be a shade: the palette's primary shade
    }

    // The order sets precedence: a scheme role wins over a plain color of the same name, which
    // wins over the palettes. The plain lookup gets the whole text including digits, while the
    // palettes get name and shade apart.
    if (scheme) {
        if (auto role = colorRoleFromName(name))
            if (auto c = scheme->color(*role))
                return ColorValue{*c};
    }
    if (auto c = plainColor(toLowerAscii(text)))
        return ColorValue{*c};
    if (auto c = materialPaletteColor(name, shade))
        return ColorValue{*c};
    // A Cupertino color is returned as its light variant, with the dynamic entry kept alongside.
    if (const CupertinoDynamicColor *c = cupertinoColor(name))
        return ColorValue{QColor::fromRgba(c->light), c};
    if (auto c = materialAccentColor(name, shade))
        return ColorValue{*c};
    return std::nullopt;
}

} // namespace

std::optional<ColorValue> parseDynamicColor(std::string_view text, const ColorScheme *scheme)
{
    if (text.empty())
        return std::nullopt;
    size_t comma = text.find(',');
    std::string_view parsed = trimmed(text.substr(0, comma));
    std::optional<std::string_view> opacity;
    if (comma != std::string_view::npos) {
        std::string_view rest = text.substr(comma + 1);
        opacity = rest.substr(0, rest.find(','));
    }

    std::optional<ColorValue> color;
    if (parsed.starts_with('#') || parsed.starts_with("0x") || parsed.starts_with("0X")) {
        if (auto c = parseHex(parsed.substr(parsed.starts_with('#') ? 1 : 2)))
            color = ColorValue{*c};
    } else {
        color = parseNamed(parsed, scheme);
    }

    if (color && opacity) {
        double alpha = parseDouble(Value(*opacity), 1.0);
        // A NaN opacity counts as fully opaque and other values are clamped, so "#ff0000,1.5"
        // keeps full alpha and "#ff0000,-1" becomes transparent.
        if (std::isnan(alpha))
            alpha = 1.0;
        color->color.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
        // Once an opacity is applied the color is fixed, so the dynamic link is cleared.
        color->dynamic = nullptr;
    }
    return color;
}

std::optional<QColor> parseColor(std::string_view text, const ColorScheme *scheme)
{
    if (auto c = parseDynamicColor(text, scheme))
        return c->color;
    return std::nullopt;
}

std::optional<QColor> parseColor(const Value &value, const ColorScheme *scheme)
{
    if (!value.isString())
        return std::nullopt;
    return parseColor(value.stringView(), scheme);
}

QColor parseColor(const Value &value, const ColorScheme *scheme, QColor defaultValue)
{
    return parseColor(value, scheme).value_or(defaultValue);
}

std::optional<QColor> parseColorStrict(const Value &value, const ColorScheme *scheme, std::string_view what)
{
    if (!value.isNull() && !value.isString())
        throw DecodeError(std::string(what) + " must be a color text, not " + value.typeName());
    return parseColor(value, scheme);
}
