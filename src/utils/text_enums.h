/*
 * Declares the text-related enumerations and, for each one, the lowercase protocol names that
 * EnumTraits pairs with it by position. The names array must list its strings in enumerator order
 * and its size must match the number of enumerators, or the wrong value would be picked for a
 * name. The two inline helpers give the defaults used when a value is missing.
 */
#pragma once

// Enumerations that go with text.

#include "utils/enums.h"

enum class TextAlign { Left, Right, Center, Justify, Start, End };
template <> struct EnumTraits<TextAlign> {
    static constexpr std::array<std::string_view, 6> names{"left", "right", "center", "justify", "start", "end"};
};

enum class TextOverflow { Clip, Fade, Ellipsis, Visible };
template <> struct EnumTraits<TextOverflow> {
    static constexpr std::array<std::string_view, 4> names{"clip", "fade", "ellipsis", "visible"};
};

enum class TextCapitalization { Words, Sentences, Characters, None };
template <> struct EnumTraits<TextCapitalization> {
    static constexpr std::array<std::string_view, 4> names{"words", "sentences", "characters", "none"};
};

enum class TextBaseline { Alphabetic, Ideographic };
template <> struct EnumTraits<TextBaseline> {
    static constexpr std::array<std::string_view, 2> names{"alphabetic", "ideographic"};
};

enum class TextDecorationStyle { Solid, Double, Dotted, Dashed, Wavy };
template <> struct EnumTraits<TextDecorationStyle> {
    static constexpr std::array<std::string_view, 5> names{"solid", "double", "dotted", "dashed", "wavy"};
};

// Where the caret sits at a line break: before or after it.
enum class TextAffinity { Upstream, Downstream };
template <> struct EnumTraits<TextAffinity> {
    static constexpr std::array<std::string_view, 2> names{"upstream", "downstream"};
};

// Anything that does not parse as an alignment becomes Start.
inline TextAlign parseTextAlign(const Value &v) { return parseEnum(v, TextAlign::Start); }
// Anything that does not parse as a capitalization becomes None, meaning no change.
inline TextCapitalization parseTextCapitalization(const Value &v) { return parseEnum(v, TextCapitalization::None); }
