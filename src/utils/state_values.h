#pragma once

// The state-dependent variants of the value families: a state map of colors, numbers, booleans,
// insets, sizes, text styles, shapes, cursors or icons. A value of the wrong kind inside (a number
// where a color text is expected) throws DecodeError.

#include "utils/borders.h"
#include "utils/color_scheme.h"
#include "utils/geometry.h"
#include "utils/icons.h"
#include "utils/mouse_cursor.h"
#include "utils/shapes.h"
#include "utils/text_style.h"
#include "utils/widget_state.h"

#include <QColor>
#include <QSizeF>

std::optional<StateMap<QColor>> parseWidgetStateColor(const Value &value, const ColorScheme *scheme);
std::optional<StateMap<double>> parseWidgetStateDouble(const Value &value);
std::optional<StateMap<bool>> parseWidgetStateBool(const Value &value);
std::optional<StateMap<EdgeInsets>> parseWidgetStateEdgeInsets(const Value &value);
inline std::optional<StateMap<EdgeInsets>> parseWidgetStatePadding(const Value &value) { return parseWidgetStateEdgeInsets(value); }
std::optional<StateMap<QSizeF>> parseWidgetStateSize(const Value &value);
std::optional<StateMap<TextStyle>> parseWidgetStateTextStyle(const Value &value, const ColorScheme *scheme);
std::optional<StateMap<OutlinedBorder>> parseWidgetStateOutlinedBorder(const Value &value, const ColorScheme *scheme);
std::optional<StateMap<MouseCursor>> parseWidgetStateMouseCursor(const Value &value);
std::optional<StateMap<IconGlyph>> parseWidgetStateIcon(const Value &value);

// A state map whose final fallback is `fallback` when it has no "default" of its own; with no
// value at all, a map holding only `fallback` (or nothing when there is no fallback either).
template <typename T> std::optional<StateMap<T>> withFallback(std::optional<StateMap<T>> map, std::optional<T> fallback)
{
    if (!map) {
        if (!fallback)
            return std::nullopt;
        map.emplace();
    }
    if (!map->defaultValue)
        map->defaultValue = std::move(fallback);
    return map;
}
