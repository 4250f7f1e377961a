#pragma once

// Mouse cursors by name.

#include "utils/enums.h"

#include <Qt>

enum class MouseCursor {
    Alias, AllScroll, Basic, Cell, Click, ContextMenu, Copy, Disappearing, Forbidden, Grab, Grabbing,
    Help, Move, NoDrop, None, Precise, Progress, ResizeColumn, ResizeDown, ResizeDownLeft,
    ResizeDownRight, ResizeLeft, ResizeLeftRight, ResizeRight, ResizeRow, ResizeUp, ResizeUpDown,
    ResizeUpLeft, ResizeUpLeftDownRight, ResizeUpRight, ResizeUpRightDownLeft, Text, VerticalText,
    Wait, ZoomIn, ZoomOut
};
template <> struct EnumTraits<MouseCursor> {
    static constexpr std::array<std::string_view, 36> names{
        "alias", "allScroll", "basic", "cell", "click", "contextMenu", "copy", "disappearing", "forbidden",
        "grab", "grabbing", "help", "move", "noDrop", "none", "precise", "progress", "resizeColumn",
        "resizeDown", "resizeDownLeft", "resizeDownRight", "resizeLeft", "resizeLeftRight", "resizeRight",
        "resizeRow", "resizeUp", "resizeUpDown", "resizeUpLeft", "resizeUpLeftDownRight", "resizeUpRight",
        "resizeUpRightDownLeft", "text", "verticalText", "wait", "zoomIn", "zoomOut"};
};

// The name compared ignoring case; anything else → not set.
inline std::optional<MouseCursor> parseMouseCursor(const Value &value) { return parseEnum<MouseCursor>(value); }
// The system cursor Qt draws for it (the nearest one where Qt has no exact match).
Qt::CursorShape toCursorShape(MouseCursor cursor);
