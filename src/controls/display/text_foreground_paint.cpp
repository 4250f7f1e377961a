/*
 * Draws a plain Text's glyphs with a paint, through a child item of the same size stacked over the
 * text. assign keeps at most one such item per text and repaints only when the layout or the paint
 * changes. paint lays the lines out again and either fills the glyphs or strokes their outlines.
 */
#include "controls/display/text_foreground_paint.h"

#include "utils/paint_painter.h"

#include <QPainter>

TextForegroundPaint::TextForegroundPaint(QQuickItem *text) : QQuickPaintedItem(text), text_(text)
{
    setZ(1); // over the text's own (transparent) glyphs
    setAntialiasing(true);
    connect(text, &QQuickItem::widthChanged, this, &TextForegroundPaint::follow);
    connect(text, &QQuickItem::heightChanged, this, &TextForegroundPaint::follow);
}

void TextForegroundPaint::assign(QQuickItem *text, const TextLayoutParams &layout, const std::optional<Paint> &paint)
{
    auto *item = text->findChild<TextForegroundPaint *>(QString(), Qt::FindDirectChildrenOnly);
    // Without a paint, any existing item is removed.
    if (!paint) {
        delete item;
        return;
    }
    if (!item)
        item = new TextForegroundPaint(text);
    // The same layout and the same paint need no repaint.
    if (item->layout_ == layout && item->paint_ == *paint)
        return;
    item->layout_ = layout;
    item->paint_ = *paint;
    item->follow();
}

void TextForegroundPaint::follow()
{
    setSize(QSizeF(text_->width(), text_->height()));
    update();
}

void TextForegroundPaint::paint(QPainter *p)
{
    // Zero-width items and rich text, whose plain string is null, draw nothing.
    if (width() <= 0 || layout_.plain.isNull())
        return;
    const PlainTextLines lines(layout_, width());
    const bool stroke = paint_.style == PaintStyle::Stroke;
    paintWith(*p, paint_, stroke, QRectF(QPointF(), size()), [&](QPainter &painter) {
        if (!stroke) {
            // Glyphs are drawn with the pen: the paint's brush goes there.
            painter.setPen(QPen(painter.brush(), 0));
            lines.draw(painter);
            return;
        }
        // Outlines: the glyphs drawn into a path, stroked with the paint's pen.
        QPainterPath outlines;
        outlines.setFillRule(Qt::WindingFill);
        lines.addOutlines(outlines);
        painter.drawPath(outlines);
    });
}
