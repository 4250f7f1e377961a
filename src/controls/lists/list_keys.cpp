/*
 * Maps a key press to the scroll offset a list should move to, from the list's axis, direction,
 * offset, viewport and line step. The result is always clamped into [0, maxOffset].
 */
#include "list_keys.h"

#include <algorithm>

std::optional<double> listKeyTarget(int key, Qt::KeyboardModifiers modifiers, const ListKeyGeometry &g)
{
    // Only the keypad flag is ignored, so arrows on the numeric keypad still scroll.
    if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier)
        return std::nullopt;
    // A line of 40 in a 600 viewport stays 40. In a 30 viewport it shrinks to 30. A line of 0 or
    // less falls back to 40.
    const double line = g.line > 0 ? std::min(g.line, g.viewport > 0 ? g.viewport : g.line) : 40;
    // A page is the viewport less one line, but never less than a line: 600 − 40 gives 560, and a
    // 30 viewport gives 30.
    const double page = std::max(g.viewport - line, line);
    // A step towards the end of the list on screen: down (right), or up (left) when reversed.
    const double forward = g.reversed ? -1 : 1;
    std::optional<double> target;
    switch (key) {
    case Qt::Key_Up:
        if (!g.horizontal)
            target = g.offset - forward * line;
        break;
    case Qt::Key_Down:
        if (!g.horizontal)
            target = g.offset + forward * line;
        break;
    case Qt::Key_Left:
        if (g.horizontal)
            target = g.offset - forward * line;
        break;
    case Qt::Key_Right:
        if (g.horizontal)
            target = g.offset + forward * line;
        break;
    case Qt::Key_PageUp: target = g.offset - (g.horizontal ? 1 : forward) * page; break;
    case Qt::Key_PageDown: target = g.offset + (g.horizontal ? 1 : forward) * page; break;
    case Qt::Key_Home: target = 0; break;
    case Qt::Key_End: target = g.maxOffset; break;
    default: break;
    }
    if (!target)
        return std::nullopt;
    // A negative maxOffset clamps to 0, so a list shorter than its viewport lands at 0.
    return std::clamp(*target, 0.0, std::max(0.0, g.maxOffset));
}

bool isListEndKey(int key)
{
    return key == Qt::Key_End;
}
