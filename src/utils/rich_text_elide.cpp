#include "utils/rich_text_elide.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// The lines the document takes, and the document position where line `maxLines` ends (-1 when
// there are no more lines than that).
int cutPosition(QTextDocument &doc, int maxLines, int *lines)
{
    doc.documentLayout(); // lays the blocks out
    int count = 0, cut = -1;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout *layout = b.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            if (++count == maxLines) {
                const QTextLine line = layout->lineAt(i);
                cut = b.position() + line.textStart() + line.textLength();
            }
        }
    }
    *lines = count;
    return count > maxLines ? cut : -1;
}

// The document as HTML that reads back as it was cut. The export leaves out what the source
// said once for everything (whitespace kept as written) and what a link's own style took away
// (the underline a link has by default), so both are said again on each paragraph and link.
QString exported(const QTextDocument &doc)
{
    QString html = doc.toHtml();
    html.replace(QStringLiteral("<p style=\""), QStringLiteral("<p style=\"white-space:pre-wrap;"));
    static const QRegularExpression link(QStringLiteral("<a href=\"([^\"]*)\">"));
    html.replace(link, QStringLiteral("<a href=\"\\1\" style=\"text-decoration:none\">"));
    return html;
}

} // namespace

QString elideRichText(const QString &html, const QFont &font, qreal width, int maxLines)
{
    if (maxLines <= 0 || width <= 0)
        return html;
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setDefaultFont(font);
    doc.setHtml(html);
    doc.setTextWidth(width);
    int lines = 0;
    int cut = cutPosition(doc, maxLines, &lines);
    if (cut < 0)
        return html;

    // Everything after the last kept line goes; then characters before the ellipsis go, one at
    // a time, until the ellipsis stays on that line (trailing spaces go first, they take no room).
    QTextCursor cursor(&doc);
    cursor.setPosition(cut);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    for (int pos = cut; pos > 0; --pos) {
        QTextCursor at(&doc);
        at.setPosition(pos);
        while (pos > 0 && doc.characterAt(pos - 1).isSpace()) {
            at.deletePreviousChar();
            --pos;
        }
        QTextCursor ellipsis(&doc);
        ellipsis.setPosition(pos);
        ellipsis.insertText(QStringLiteral("…"));
        if (cutPosition(doc, maxLines, &lines) < 0 && lines <= maxLines)
            return exported(doc);
        ellipsis.setPosition(pos);
        ellipsis.setPosition(pos + 1, QTextCursor::KeepAnchor);
        ellipsis.removeSelectedText();
        if (pos > 0) {
            at.setPosition(pos);
            at.deletePreviousChar();
        }
    }
    return exported(doc);
}
