/*
 * Repeats the layout a Text item gives its text, so that painted overlays can find the same lines.
 * layOut places QTextLayout lines at a fixed or natural pitch. PlainTextLines uses it for plain
 * text; when the line limit cuts text off, it replaces the last kept line with an elided tail,
 * then lists each line's ink and baseline and can draw or outline them. richTextDocument builds a
 * matching QTextDocument for html, shownLines lists its lines up to the limit, and
 * drawRichTextGlyphs paints that document in one colour.
 */
#include "controls/display/text_relayout.h"

#include "utils/rich_text_elide.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// Lines of `width` at the pitch the parameters give, at most `maxLines` (0: all).
void layOut(QTextLayout &tl, const TextLayoutParams &params, qreal width, int maxLines)
{
    QTextOption option(params.alignment);
    option.setWrapMode(params.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    tl.setTextOption(option);
    tl.beginLayout();
    double y = 0;
    // A maxLines of 0 or less means no limit; the loop also ends when the layout has no text left
    // for another line.
    for (int n = 0; maxLines <= 0 || n < maxLines; ++n) {
        QTextLine line = tl.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        // A positive lineHeight fixes the pitch, so 20 gives lines at y 0, 20 and 40 whatever the
        // font; otherwise each line advances by its own height.
        y += params.lineHeight > 0 ? params.lineHeight : line.height();
    }
    tl.endLayout();
}

PlainTextLines::Line lineOf(const QTextLine &l)
{
    const QRectF r = l.naturalTextRect();
    // The ink spans only the text's natural width, from its left edge, while the box keeps the
    // full line height; the baseline is the line's top plus its ascent.
    return {QRectF(r.left(), l.y(), r.width(), l.height()), l.y() + l.ascent()};
}

} // namespace

PlainTextLines::PlainTextLines(const TextLayoutParams &params, qreal width)
{
    QString text = params.plain;
    // QTextLayout breaks lines at QChar::LineSeparator rather than at a newline, so the hard
    // breaks are converted first.
    text.replace(u'\n', QChar::LineSeparator);
    kept_ = std::make_unique<QTextLayout>(text, params.font);
    layOut(*kept_, params, width, params.maxLines);
    keptLines_ = kept_->lineCount();
    // A tail is only needed when the line limit was reached exactly; fewer lines mean all the text
    // fit.
    if (params.ellipsis && params.maxLines > 0 && keptLines_ == params.maxLines) {
        // Cut only when more text follows the last kept line.
        const QTextLine last = kept_->lineAt(keptLines_ - 1);
        // For example, with maxLines 2 and text that needs four lines, the second line ends before
        // the text does, so everything from that line's start becomes the tail.
        if (last.textStart() + last.textLength() < text.size()) {
            // Line separators become spaces so that the rest fits on one line, elided at the right
            // to the width.
            const QString rest =
                QFontMetricsF(params.font)
                    .elidedText(text.mid(last.textStart()).replace(QChar::LineSeparator, u' '), Qt::ElideRight, width);
            tail_ = std::make_unique<QTextLayout>(rest, params.font);
            layOut(*tail_, params, width, 1);
            if (tail_->lineCount() == 1)
                tail_->lineAt(0).setPosition(last.position());
            --keptLines_;
        }
    }
    for (int i = 0; i < keptLines_; ++i)
        lines_.push_back(lineOf(kept_->lineAt(i)));
    // The tail is listed only if it made exactly one line.
    if (tail_ && tail_->lineCount() == 1)
        lines_.push_back(lineOf(tail_->lineAt(0)));
}

PlainTextLines::~PlainTextLines() = default;

void PlainTextLines::draw(QPainter &p) const
{
    for (int i = 0; i < keptLines_; ++i)
        kept_->lineAt(i).draw(&p, QPointF(0, 0));
    if (tail_)
        tail_->draw(&p, QPointF(0, 0));
}

void PlainTextLines::addOutlines(QPainterPath &path) const
{
    auto add = [&](const QList<QGlyphRun> &runs) {
        for (const QGlyphRun &run : runs) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            // Each glyph's outline is moved to its position in the line, and the loop stops at the
            // shorter of the two lists.
            for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
                path.addPath(font.pathForGlyph(glyphs[i]).translated(positions[i]));
        }
    };
    for (int i = 0; i < keptLines_; ++i)
        add(kept_->lineAt(i).glyphRuns());
    if (tail_)
        add(tail_->glyphRuns());
}

std::unique_ptr<QTextDocument> richTextDocument(const TextLayoutParams &params, qreal width)
{
    QString html = params.html;
    // The html is elided to the line limit before it is parsed.
    if (params.ellipsis && params.maxLines > 0)
        html = elideRichText(html, params.font, width, params.maxLines);
    auto doc = std::make_unique<QTextDocument>();
    // With no margin, document coordinates start at the text's top left corner.
    doc->setDocumentMargin(0);
    doc->setDefaultFont(params.font);
    QTextOption option = doc->defaultTextOption();
    option.setAlignment(params.alignment);
    option.setWrapMode(params.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    doc->setDefaultTextOption(option);
    doc->setHtml(html);
    if (params.lineHeight > 0) {
        QTextBlockFormat pitch;
        // FixedHeight gives every line the same pitch, as layOut does for plain text.
        pitch.setLineHeight(params.lineHeight, QTextBlockFormat::FixedHeight);
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            QTextCursor(b).mergeBlockFormat(pitch);
    }
    // Without wrapping the text width stays unset, so lines are not broken at the width.
    if (params.wrap)
        doc->setTextWidth(width);
    return doc;
}

std::vector<ShownLine> shownLines(const QTextDocument &doc, int maxLines)
{
    std::vector<ShownLine> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout *layout = b.layout();
        const QPointF origin = doc.documentLayout()->blockBoundingRect(b).topLeft();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            // The limit counts lines across all blocks: with maxLines 3 and blocks of two lines
            // each, both lines of the first block and the first line of the second are returned.
            if (maxLines > 0 && int(out.size()) == maxLines)
                return out;
            out.push_back({layout->lineAt(i), b.position(), origin});
        }
    }
    return out;
}

void drawRichTextGlyphs(QPainter &p, const TextLayoutParams &params, const QColor &color, qreal width)
{
    const std::unique_ptr<QTextDocument> doc = richTextDocument(params, width);
    QTextCursor all(doc.get());
    all.select(QTextCursor::Document);
    QTextCharFormat ink;
    // Every character gets the one colour and a transparent background, overriding the colours in
    // the html.
    ink.setForeground(color);
    ink.setBackground(Qt::transparent);
    all.mergeCharFormat(ink);
    // Cut below the last line shown.
    const std::vector<ShownLine> lines = shownLines(*doc, params.maxLines);
    // With a line limit the clip ends at the bottom of the last shown line, hiding any lines past
    // it; without a limit the whole document height is drawn.
    const double shown = params.maxLines > 0 && !lines.empty()
                             ? lines.back().blockOrigin.y() + lines.back().line.rect().bottom()
                             : doc->size().height();
    p.save();
    p.setClipRect(QRectF(0, 0, width, shown));
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, color);
    doc->documentLayout()->draw(&p, context);
    p.restore();
}
