/*
 * Declares rendering enumerations, each paired with an EnumTraits specialisation whose names array
 * lists the wire names in enumerator order, plus a few parse helpers with fixed fallbacks and the
 * mapping from BlendMode to QPainter.
 */
#pragma once

// Blend modes, image fit and repeat, filter quality, tile modes, box shapes and blur styles.

#include "utils/enums.h"

#include <QPainter>

// Modulate sits between Plus and Screen, and its name holds the same position in the names array;
// any reordering must move both together.
enum class BlendMode {
    Clear, Src, Dst, SrcOver, DstOver, SrcIn, DstIn, SrcOut, DstOut, SrcATop, DstATop, Xor, Plus,
    Modulate, Screen, Overlay, Darken, Lighten, ColorDodge, ColorBurn, HardLight, SoftLight,
    Difference, Exclusion, Multiply, Hue, Saturation, Color, Luminosity
};
template <> struct EnumTraits<BlendMode> {
    // The declared size must equal the enumerator count: extra names fail to compile, while
    // missing ones leave empty string_views at the end.
    static constexpr std::array<std::string_view, 29> names{
        "clear", "src", "dst", "srcOver", "dstOver", "srcIn", "dstIn", "srcOut", "dstOut", "srcATop",
        "dstATop", "xor", "plus", "modulate", "screen", "overlay", "darken", "lighten", "colorDodge",
        "colorBurn", "hardLight", "softLight", "difference", "exclusion", "multiply", "hue",
        "saturation", "color", "luminosity"};
};
// QPainter's composition mode for a blend mode; the four HSL modes and "modulate" have no
// QPainter counterpart and map to their nearest neighbour (multiply, source-over).
QPainter::CompositionMode toCompositionMode(BlendMode mode);

// BoxFit, FilterQuality and TileMode get no parse helper in this header.
enum class BoxFit { Fill, Contain, Cover, FitWidth, FitHeight, None, ScaleDown };
template <> struct EnumTraits<BoxFit> {
    static constexpr std::array<std::string_view, 7> names{"fill", "contain", "cover", "fitWidth", "fitHeight", "none", "scaleDown"};
};

enum class ImageRepeat { Repeat, RepeatX, RepeatY, NoRepeat };
template <> struct EnumTraits<ImageRepeat> {
    static constexpr std::array<std::string_view, 4> names{"repeat", "repeatX", "repeatY", "noRepeat"};
};

enum class FilterQuality { None, Low, Medium, High };
template <> struct EnumTraits<FilterQuality> {
    static constexpr std::array<std::string_view, 4> names{"none", "low", "medium", "high"};
};

enum class TileMode { Clamp, Repeated, Mirror, Decal };
template <> struct EnumTraits<TileMode> {
    static constexpr std::array<std::string_view, 4> names{"clamp", "repeated", "mirror", "decal"};
};

enum class BoxShape { Rectangle, Circle };
template <> struct EnumTraits<BoxShape> {
    static constexpr std::array<std::string_view, 2> names{"rectangle", "circle"};
};

enum class BlurStyle { Normal, Solid, Outer, Inner };
template <> struct EnumTraits<BlurStyle> {
    static constexpr std::array<std::string_view, 4> names{"normal", "solid", "outer", "inner"};
};

// The second argument to parseEnum is each property's fallback: no repeat, a rectangle, a normal
// blur.
inline ImageRepeat parseImageRepeat(const Value &v) { return parseEnum(v, ImageRepeat::NoRepeat); }
inline BoxShape parseBoxShape(const Value &v) { return parseEnum(v, BoxShape::Rectangle); }
inline BlurStyle parseBlurStyle(const Value &v) { return parseEnum(v, BlurStyle::Normal); }
