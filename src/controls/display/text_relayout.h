#pragma once

// The text of a Text item laid out again as the item lays it out, for what is painted with it
// (shadows, decorations the item cannot draw): plain text line by line with QTextLayout, rich
// text in a QTextDocument, with the item's font, width, alignment, line height and line limit.
// A line height the item sets is the pitch of every line, plain or rich (the item sets it on each
// paragraph of rich text as a fixed height).

#include <QFont>
#include <QRectF>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <vector>

class QPainter;
class QPainterPath;
class QTextDocument;

struct TextLayoutParams {
    QString plain; // plain text (null for rich text)
    QString html;  // rich text
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wrap = true;
    int maxLines = 0; // 0: no limit
    bool ellipsis = false;
    double lineHeight = 0; // the pitch of the lines in pixels; 0: each line's own height
    bool operator==(const TextLayoutParams &) const = default;
};

// The lines of plain text the item shows at `width`: lines of that width, each at the pitch of
// the line height, the last kept one elided when the text is cut with an ellipsis.
class PlainTextLines {
public:
    PlainTextLines(const TextLayoutParams &params, qreal width);
    ~PlainTextLines();

    struct Line {
        QRectF ink; // from the first to the last glyph, a line's height tall
        double baseline;
    };
    const std::vector<Line> &lines() const { return lines_; }
    // The glyphs, with the painter's pen.
    void draw(QPainter &painter) const;
    // The glyphs' outlines, added to `path`.
    void addOutlines(QPainterPath &path) const;

private:
    std::unique_ptr<QTextLayout> kept_, tail_;
    int keptLines_ = 0; // lines of kept_ shown (the tail replaces the last one when elided)
    std::vector<Line> lines_;
};

// Rich text laid out as the item lays it out at `width` (cut with its ellipsis first).
std::unique_ptr<QTextDocument> richTextDocument(const TextLayoutParams &params, qreal width);
// The lines of a rich text document the item shows (the first `maxLines`; all with no limit).
struct ShownLine {
    QTextLine line;
    int blockPosition;   // where the line's block starts in the document
    QPointF blockOrigin; // the block's top left corner
};
std::vector<ShownLine> shownLines(const QTextDocument &doc, int maxLines);

// The glyphs of rich text in `color` (backgrounds left out), laid out as the item lays them out.
void drawRichTextGlyphs(QPainter &painter, const TextLayoutParams &params, const QColor &color, qreal width);
