#pragma once

// KitLabel (KitLabel.qml): a text in a role of the theme's type scale ("bodyLarge", "labelSmall",
// ...), resolved against the theme's text theme in C++, with an optional style over it. Its root
// is a QtQuick Text with four properties of its own:
//   role       the type-scale role (default "bodyMedium")
//   textStyle  a text-style map merged over the role's style (a wire value, read against the
//              theme), or a style already resolved in C++ (`QVariant::fromValue(TextStyle)`),
//              which then replaces the role's
//   tint       a color that replaces the style's color when valid
//   lineLimit  the most lines shown, the last one elided (0: no limit)
// One binding calls `styleLabel`, which writes font, color and line height onto the Text. C++
// owners (the slots) make labels with `createLabel`.

#include "utils/text_style.h"

#include <QString>

class ControlWidget;
class QQuickItem;
class ThemeObject;

namespace kit {

// The style a label draws with. A text-style map that does not read throws DecodeError.
TextStyle labelStyle(const QQuickItem *label, const ThemeObject *theme);
// Styles a label from its own properties; a style that does not read fails the label's widget.
void styleLabel(QQuickItem *label, const ThemeObject *theme);
// Writes `style` onto a QtQuick Text: font, color, line height, and the line limit with elision.
void applyTextStyle(QQuickItem *text, const TextStyle &style, const ThemeObject *theme, int lineLimit = 0);

// A KitLabel under `parent` showing `text` in `style` (resolved; the theme of `widget` gives the
// base font), made from the element file cached for the engine `parent` belongs to; null without
// an engine.
QQuickItem *createLabel(QQuickItem *parent, ControlWidget *widget, const QString &text, const TextStyle &style,
                        int lineLimit = 0);
// A glyph item (KitGlyph.qml: a centered QtQuick Text) under `parent`; null without an engine.
QQuickItem *createGlyph(QQuickItem *parent);

} // namespace kit
