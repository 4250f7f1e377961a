#pragma once

// TextForegroundPaint: the glyphs of a plain Text drawn with its style's "foreground" paint (a
// gradient, a stroke, a blur, a blend mode) instead of its colour. It lies over the Text item,
// whose own glyphs are then transparent, and lays the text out again as the item does
// (text_relayout.h). Stroked paints draw the glyphs' outlines.

#include "controls/display/text_relayout.h"
#include "utils/paint_format.h"

#include <QQuickPaintedItem>

#include <optional>

class TextForegroundPaint : public QQuickPaintedItem {
    Q_OBJECT

public:
    // Paints `text` with `paint` (making its paint item when it has none); no paint drops it.
    static void assign(QQuickItem *text, const TextLayoutParams &layout, const std::optional<Paint> &paint);

    void paint(QPainter *painter) override;

private:
    explicit TextForegroundPaint(QQuickItem *text);
    void follow();

    QQuickItem *text_;
    TextLayoutParams layout_;
    Paint paint_;
};
