/*
 * Draws the text decoration lines that Qt Quick cannot, as a painted child item stacked over a
 * Text item. assign turns the decoration into runs: one over all the text for plain text, or one
 * per decorated span for rich text. set keeps at most one such child per text, deletes it when no
 * runs remain and repaints only when the layout or the runs change. The item is enlarged by a
 * margin on every side so that thick, double or wavy lines are not clipped. paint lays the text
 * out again as the Text item does, to find each line's extent and baseline.
 */
#include "controls/display/text_decoration_paint.h"

#include "utils/text_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// One decoration line from x0 to x1 at height y.
void drawLine(QPainter &p, double x0, double x1, double y, TextDecorationStyle style, double width)
{
    // The colour comes from the painter's pen, which decorate sets to the lines' colour; flat caps
    // stop a line from reaching past x0 and x1.
    QPen pen(p.pen().color(), width, Qt::SolidLine, Qt::FlatCap);
    switch (style) {
    case TextDecorationStyle::Dotted: pen.setStyle(Qt::DotLine); break;
    case TextDecorationStyle::Dashed: pen.setStyle(Qt::DashLine); break;
    case TextDecorationStyle::Double:
        p.setPen(pen);
        // The two strokes are three line widths apart, centred on y.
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
        // The last arc can run up to half a period past x1, and the clip cuts it there; save and
        // restore keep the clip from affecting later lines.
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

// The lines of `lines` along a run of text from x0 to x1 on the baseline, in a font of metrics `fm`.
void decorate(QPainter &p, const TextDecorationPaint::Lines &lines, const QFontMetricsF &fm, double x0, double x1,
              double baseline)
{
    // The width is at least half a pixel: thickness 2 on a font with line width 1 gives 2, and
    // thickness 0 gives 0.5.
    const double width = std::max(0.5, lines.thickness * fm.lineWidth());
    p.setPen(lines.color);
    if (lines.decoration & DecorationUnderline)
        drawLine(p, x0, x1, baseline + fm.underlinePos() + width / 2, lines.style, width);
    if (lines.decoration & DecorationOverline)
        drawLine(p, x0, x1, baseline - fm.ascent() + width / 2, lines.style, width);
    if (lines.decoration & DecorationLineThrough)
        drawLine(p, x0, x1, baseline - fm.strikeOutPos(), lines.style, width);
}

} // namespace

TextDecorationPaint::TextDecorationPaint(QQuickItem *text) : QQuickPaintedItem(text), text_(text)
{
    setZ(1); // over the glyphs, as decorations are drawn
    setAntialiasing(true);
    // Only the text's size is followed; on a resize the item regrows with its margin and repaints.
    connect(text, &QQuickItem::widthChanged, this, &TextDecorationPaint::follow);
    connect(text, &QQuickItem::heightChanged, this, &TextDecorationPaint::follow);
}

bool TextDecorationPaint::needed(const Lines &lines, const QColor &textColor)
{
    // A solid line in the text's own colour at thickness 1 is left to Qt Quick, and a change in
    // any of the three needs this item; with no decoration bits it is never needed.
    return lines.decoration != 0 &&
           (lines.style != TextDecorationStyle::Solid || lines.color != textColor || lines.thickness != 1);
}

// Plain text becomes one run from character 0 to the end of the plain string, sized by the layout
// font's pixel size.
void TextDecorationPaint::assign(QQuickItem *text, const TextLayoutParams &layout, const std::optional<Lines> &lines)
{
    set(text, layout,
        lines ? std::vector<Run>{Run{0, int(layout.plain.size()), *lines, double(layout.font.pixelSize())}}
              : std::vector<Run>{});
}

void TextDecorationPaint::assign(QQuickItem *text, const TextLayoutParams &layout, const std::vector<Run> &runs)
{
    set(text, layout, runs);
}

void TextDecorationPaint::set(QQuickItem *text, const TextLayoutParams &layout, std::vector<Run> runs)
{
    // Only a direct child counts, so each text has at most one decoration item.
    auto *paint = text->findChild<TextDecorationPaint *>(QString(), Qt::FindDirectChildrenOnly);
    if (runs.empty()) {
        delete paint;
        return;
    }
    if (!paint)
        paint = new TextDecorationPaint(text);
    // An unchanged layout and unchanged runs return before follow, which spares a repaint.
    if (paint->layout_ == layout && paint->runs_ == runs)
        return;
    paint->layout_ = layout;
    paint->runs_ = std::move(runs);
    paint->follow();
}

double TextDecorationPaint::margin() const
{
    // Room for a thick, double or wavy line above the first line and below the last.
    double room = 1;
    for (const Run &run : runs_) {
        QFont font = layout_.font;
        // A run's own pixel size, rounded and at least 1, sets its line width; a size of 0 keeps
        // the layout font.
        if (run.fontSize > 0)
            font.setPixelSize(std::max(1, int(run.fontSize + 0.5)));
        room = std::max(room, run.lines.thickness * QFontMetricsF(font).lineWidth());
    }
    // Six times the thickest line covers the wavy clip band, which reaches four amplitudes of 1.5
    // widths; thickness 3 at line width 1.2 gives room 3.6 and a margin of 22 pixels.
    return std::ceil(6 * room);
}

void TextDecorationPaint::follow()
{
    const double m = margin();
    // Moved up and left by the margin and made larger by twice the margin, so the text's origin
    // sits at (m, m) inside the item.
    setPosition(QPointF(-m, -m));
    setSize(QSizeF(text_->width() + 2 * m, text_->height() + 2 * m));
    update();
}

void TextDecorationPaint::paint(QPainter *p)
{
    if (text_->width() <= 0)
        return;
    p->setRenderHint(QPainter::Antialiasing);
    // Reverses the offset from follow, so the drawing below uses the Text item's coordinates.
    p->translate(margin(), margin());
    // A null plain string marks rich text, whose lines come from the layout's html.
    if (layout_.plain.isNull()) {
        paintRich(*p);
        return;
    }
    const QFontMetricsF fm(layout_.font);
    // Plain text has a single run, so only the front run's lines are used, drawn from each line's
    // ink left to its ink right.
    const PlainTextLines laidOut(layout_, text_->width());
    for (const PlainTextLines::Line &line : laidOut.lines())
        decorate(*p, runs_.front().lines, fm, line.ink.left(), line.ink.right(), line.baseline);
}

void TextDecorationPaint::paintRich(QPainter &p) const
{
    const std::unique_ptr<QTextDocument> doc = richTextDocument(layout_, text_->width());
    for (const ShownLine &shown : shownLines(*doc, layout_.maxLines)) {
        const QTextLine &line = shown.line;
        // The document position of the line's first character is the block's start plus the line's
        // offset within the block.
        const int lineStart = shown.blockPosition + line.textStart();
        const int lineEnd = lineStart + line.textLength();
        for (const Run &run : runs_) {
            // This is the run's part on this line; a run that ends before the line or starts after
            // it is skipped.
            const int from = std::max(run.start, lineStart), to = std::min(run.end, lineEnd);
            if (from >= to)
                continue;
            // The metrics of the run's font there (its size, family and weight).
            const QTextBlock block = doc->findBlock(from);
            QFont font = layout_.font;
            // The fragment that holds from supplies the font; if none does, the layout font stays.
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().contains(from))
                    font = it.fragment().charFormat().font();
            const double x0 = shown.blockOrigin.x() + line.cursorToX(from - shown.blockPosition);
            const double x1 = shown.blockOrigin.x() + line.cursorToX(to - shown.blockPosition);
            const double baseline = shown.blockOrigin.y() + line.y() + line.ascent();
            // Right-to-left text can put x1 left of x0, so the two ends are ordered before
            // drawing.
            decorate(p, run.lines, QFontMetricsF(font), std::min(x0, x1), std::max(x0, x1), baseline);
        }
    }
}
