#pragma once

// Text styles: font, size, weight, decoration, spacing, shadows. Every field may be unset, which
// means "inherit from the surrounding style".

#include "protocol/value.h"
#include "utils/color_scheme.h"
#include "utils/shadows.h"
#include "utils/text_enums.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

// Bits of the "decoration" value; 0 is no decoration.
enum TextDecoration : int { DecorationNone = 0, DecorationUnderline = 1, DecorationOverline = 2, DecorationLineThrough = 4 };

struct FontVariation {
    std::string axis; // "wght"
    double value = 0;
    friend bool operator==(const FontVariation &, const FontVariation &) = default;
};

struct TextStyle {
    std::optional<QColor> color;
    std::optional<QColor> bgcolor;
    std::optional<double> size;
    std::optional<int> weight;
    std::optional<bool> italic;
    std::optional<double> letterSpacing;
    std::optional<double> wordSpacing;
    std::optional<double> height; // a multiple of the size
    std::optional<TextBaseline> baseline;
    Value foreground; // a paint map, drawn instead of `color` when set
    std::optional<std::vector<BoxShadow>> shadows;
    std::vector<FontVariation> variations; // kept for when Qt can apply them
    std::optional<int> decoration;
    std::optional<QColor> decorationColor;
    std::optional<TextDecorationStyle> decorationStyle;
    std::optional<double> decorationThickness;
    std::optional<TextOverflow> overflow;
    std::optional<QString> fontFamily;
    std::optional<QStringList> fontFamilyFallback;

    // This style with every field that `over` sets taken from `over`.
    TextStyle merged(const TextStyle &over) const;
    // `font` with this style's font settings applied.
    QFont applyTo(QFont font) const;
    friend bool operator==(const TextStyle &, const TextStyle &) = default;
};

// The weight rule: "normal" 400, "bold" 700, "w100" … "w900" that weight (compared in lower
// case); a text beginning with a lower-case "w" also sets the variable-font axis "wght" to the
// number after it. So "w500" sets both, "W700" only the weight, "w450" only the axis.
struct FontWeightSpec {
    std::optional<int> weight;
    std::optional<double> wghtAxis;
};
FontWeightSpec parseFontWeight(std::string_view text);
// Qt's weight for a weight of 100 … 900.
QFont::Weight toQtWeight(int weight);

// A map of the keys "size", "weight", "italic", "font_family", ...; not a map → not set.
// Colors use `scheme`, so theme role names work. A text entry of the wrong kind ("font_family",
// "overflow", "decoration_style", colors given as numbers) throws DecodeError.
std::optional<TextStyle> parseTextStyle(const Value &value, const ColorScheme *scheme);
