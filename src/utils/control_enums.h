/*
 * Declares the enumerations behind control properties. Each enum is paired with an EnumTraits
 * specialisation whose names array lists the spellings in enumerator order, so the generic
 * parseEnum can turn a text into a member by its index, and enumName can turn a member back into
 * its name. The inline helpers at the end fix the fallback member for a few of these properties.
 * Adding a member means adding its name at the same position and raising the array's size to
 * match.
 */
#pragma once

// The assorted enumerations of controls: clipping, strokes, cards, list tiles, navigation, menus,
// sliders, snack bars, orientation, axes, stacks, labels, pointer devices, tooltips.

#include "utils/enums.h"

enum class ClipBehavior { None, HardEdge, AntiAlias, AntiAliasWithSaveLayer };
// Position is the only link between name and member: parseEnum returns static_cast<E>(i) for the
// i-th matching name, so "ANTIALIAS" (letter case ignored) gives index 2, AntiAlias. Reordering
// the enumerators without the names silently maps texts to the wrong members.
template <> struct EnumTraits<ClipBehavior> { static constexpr std::array<std::string_view, 4> names{"none", "hardEdge", "antiAlias", "antiAliasWithSaveLayer"}; };

enum class StrokeCap { Butt, Round, Square };
// StrokeCap and StrokeJoin both accept "round". They are separate types with separate arrays, so
// the same text gives Round of whichever type the caller asks for.
template <> struct EnumTraits<StrokeCap> { static constexpr std::array<std::string_view, 3> names{"butt", "round", "square"}; };

enum class StrokeJoin { Miter, Round, Bevel };
template <> struct EnumTraits<StrokeJoin> { static constexpr std::array<std::string_view, 3> names{"miter", "round", "bevel"}; };

enum class Assertiveness { Polite, Assertive };
template <> struct EnumTraits<Assertiveness> { static constexpr std::array<std::string_view, 2> names{"polite", "assertive"}; };

enum class CardVariant { Elevated, Filled, Outlined };
template <> struct EnumTraits<CardVariant> { static constexpr std::array<std::string_view, 3> names{"elevated", "filled", "outlined"}; };

enum class ListTileStyle { List, Drawer };
template <> struct EnumTraits<ListTileStyle> { static constexpr std::array<std::string_view, 2> names{"list", "drawer"}; };

// The array size must equal the number of members, five here. With a shorter array, the members
// past its end can never be parsed, and enumName returns an empty view for them.
enum class ListTileTitleAlignment { ThreeLine, TitleHeight, Top, Center, Bottom };
template <> struct EnumTraits<ListTileTitleAlignment> { static constexpr std::array<std::string_view, 5> names{"threeLine", "titleHeight", "top", "center", "bottom"}; };

enum class ListTileControlAffinity { Leading, Trailing, Platform };
template <> struct EnumTraits<ListTileControlAffinity> { static constexpr std::array<std::string_view, 3> names{"leading", "trailing", "platform"}; };

enum class NavigationDestinationLabelBehavior { AlwaysShow, AlwaysHide, OnlyShowSelected };
template <> struct EnumTraits<NavigationDestinationLabelBehavior> { static constexpr std::array<std::string_view, 3> names{"alwaysShow", "alwaysHide", "onlyShowSelected"}; };

// Because None sits at index 0, the text "none" parses to a real member. That is different from a
// text with no match, which leaves the result not set.
enum class NavigationRailLabelType { None, Selected, All };
template <> struct EnumTraits<NavigationRailLabelType> { static constexpr std::array<std::string_view, 3> names{"none", "selected", "all"}; };

enum class PopupMenuPosition { Over, Under };
template <> struct EnumTraits<PopupMenuPosition> { static constexpr std::array<std::string_view, 2> names{"over", "under"}; };

enum class SliderInteraction { TapAndSlide, TapOnly, SlideOnly, SlideThumb };
template <> struct EnumTraits<SliderInteraction> { static constexpr std::array<std::string_view, 4> names{"tapAndSlide", "tapOnly", "slideOnly", "slideThumb"}; };

enum class SnackBarBehavior { Fixed, Floating };
template <> struct EnumTraits<SnackBarBehavior> { static constexpr std::array<std::string_view, 2> names{"fixed", "floating"}; };

enum class Orientation { Portrait, Landscape };
template <> struct EnumTraits<Orientation> { static constexpr std::array<std::string_view, 2> names{"portrait", "landscape"}; };

enum class Axis { Horizontal, Vertical };
template <> struct EnumTraits<Axis> { static constexpr std::array<std::string_view, 2> names{"horizontal", "vertical"}; };

enum class StackFit { Loose, Expand, Passthrough };
template <> struct EnumTraits<StackFit> { static constexpr std::array<std::string_view, 3> names{"loose", "expand", "passthrough"}; };

enum class LabelPosition { Right, Left };
template <> struct EnumTraits<LabelPosition> { static constexpr std::array<std::string_view, 2> names{"right", "left"}; };

enum class PointerDeviceKind { Touch, Mouse, Stylus, InvertedStylus, Trackpad, Unknown };
// "unknown" parses to Unknown at index 5. A text naming no member does not become Unknown;
// parseEnum leaves it not set, and the caller decides what to do.
template <> struct EnumTraits<PointerDeviceKind> { static constexpr std::array<std::string_view, 6> names{"touch", "mouse", "stylus", "invertedStylus", "trackpad", "unknown"}; };

enum class TooltipTriggerMode { Manual, LongPress, Tap };
template <> struct EnumTraits<TooltipTriggerMode> { static constexpr std::array<std::string_view, 3> names{"manual", "longPress", "tap"}; };

enum class CupertinoButtonSize { Small, Medium, Large };
template <> struct EnumTraits<CupertinoButtonSize> { static constexpr std::array<std::string_view, 3> names{"small", "medium", "large"}; };

// The defaults each property falls back to when not set or unknown.
inline StrokeJoin parseStrokeJoin(const Value &v) { return parseEnum(v, StrokeJoin::Miter); }
// Each helper returns its listed member both for a value that is not text and for a text with no
// match. For example, a number or "loud" yields Polite.
inline Assertiveness parseAssertiveness(const Value &v) { return parseEnum(v, Assertiveness::Polite); }
inline CardVariant parseCardVariant(const Value &v) { return parseEnum(v, CardVariant::Elevated); }
inline StackFit parseStackFit(const Value &v) { return parseEnum(v, StackFit::Loose); }
inline LabelPosition parseLabelPosition(const Value &v) { return parseEnum(v, LabelPosition::Right); }
// Here the fallback is Large, the last member, not the first.
inline CupertinoButtonSize parseCupertinoButtonSize(const Value &v) { return parseEnum(v, CupertinoButtonSize::Large); }
