#include "controls/display/text_decoration_paint.h"

#include "utils/text_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// One decoration line from x0 to x1 at height y.
void drawLine(QPainter &p, double x0, double x1, double y, TextDecorationStyle style, double width)
{
    QPen pen(p.pen().color(), width, Qt::SolidLine, Qt::FlatCap);
    switch (style) {
    case TextDecorationStyle::Dotted: pen.setStyle(Qt::DotLine); break;
    case TextDecorationStyle::Dashed: pen.setStyle(Qt::DashLine); break;
    case TextDecorationStyle::Double:
        p.setPen(pen);
        p.drawLine(QPointF(x0, y - 1.5 * width), QPointF(x1, y - 1.5 * width));
        p.drawLine(QPointF(x0, y + 1.5 * width), QPointF(x1, y + 1.5 * width));
        return;
    case TextDecorationStyle::Wavy: {
        // A sine-like wave of quadratic arcs, a few line widths long and high.
        const double amplitude = std::max(1.0, 1.5 * width), half = std::max(2.0, 3 * width);
        QPainterPath wave(QPointF(x0, y));
        int i = 0;
        for (double x = x0; x < x1; x += half, ++i)
            wave.quadTo(QPointF(x + half / 2, y + (i % 2 ? amplitude : -amplitude) * 2), QPointF(x + half, y));
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.save();
        p.setClipRect(QRectF(x0, y - 4 * amplitude, x1 - x0, 8 * amplitude));
        p.drawPath(wave);
        p.restore();
        return;
    }
    default: break;
    }
    p.setPen(pen);
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
}

} // namespace

TextDecorationPaint::TextDecorationPaint(QQuickItem *text) : QQuickPaintedItem(text), text_(text)
{
    setZ(1); // over the glyphs, as decorations are drawn
    setAntialiasing(true);
    connect(text, &QQuickItem::widthChanged, this, &TextDecorationPaint::follow);
    connect(text, &QQuickItem::heightChanged, this, &TextDecorationPaint::follow);
}

bool TextDecorationPaint::needed(const Lines &lines, const QColor &textColor)
{
    return lines.decoration != 0 &&
           (lines.style != TextDecorationStyle::Solid || lines.color != textColor || lines.thickness != 1);
}

void TextDecorationPaint::assign(QQuickItem *text, const TextLayoutParams &layout, const std::optional<Lines> &lines)
{
    auto *paint = text->findChild<TextDecorationPaint *>(QString(), Qt::FindDirectChildrenOnly);
    if (!lines) {
        delete paint;
        return;
    }
    if (!paint)
        paint = new TextDecorationPaint(text);
    if (paint->layout_ == layout && paint->lines_ == *lines)
        return;
    paint->layout_ = layout;
    paint->lines_ = *lines;
    paint->follow();
}

double TextDecorationPaint::margin() const
{
    // Room for a thick, double or wavy line above the first line and below the last.
    return std::ceil(6 * std::max(1.0, lines_.thickness * QFontMetricsF(layout_.font).lineWidth()));
}

void TextDecorationPaint::follow()
{
    const double m = margin();
    setPosition(QPointF(-m, -m));
    setSize(QSizeF(text_->width() + 2 * m, text_->height() + 2 * m));
    update();
}

void TextDecorationPaint::paint(QPainter *p)
{
    if (text_->width() <= 0)
        return;
    const QFontMetricsF fm(layout_.font);
    const double width = std::max(0.5, lines_.thickness * fm.lineWidth());
    p->setRenderHint(QPainter::Antialiasing);
    p->translate(margin(), margin());
    p->setPen(lines_.color);
    const PlainTextLines laidOut(layout_, text_->width());
    for (const PlainTextLines::Line &line : laidOut.lines()) {
        const double x0 = line.ink.left(), x1 = line.ink.right();
        if (lines_.decoration & DecorationUnderline)
            drawLine(*p, x0, x1, line.baseline + fm.underlinePos() + width / 2, lines_.style, width);
        if (lines_.decoration & DecorationOverline)
            drawLine(*p, x0, x1, line.baseline - fm.ascent() + width / 2, lines_.style, width);
        if (lines_.decoration & DecorationLineThrough)
            drawLine(*p, x0, x1, line.baseline - fm.strikeOutPos(), lines_.style, width);
    }
}
