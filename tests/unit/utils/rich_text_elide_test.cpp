// Rich text cut to a number of lines: the result, laid out again at the same width, takes no more
// lines than allowed, ends with the ellipsis, and keeps the formats and links of what is left.

#include "utils/rich_text_elide.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

struct Laid {
    int lines = 0;
    QString plain;
};

Laid layOut(const QString &html, const QFont &font, qreal width)
{
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setDefaultFont(font);
    doc.setHtml(html);
    doc.setTextWidth(width);
    doc.documentLayout();
    Laid laid;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        laid.lines += b.layout() ? b.layout()->lineCount() : 0;
    laid.plain = doc.toPlainText();
    return laid;
}

} // namespace

TEST(RichTextElide, CutsAfterTheLastLineWithAnEllipsisThatFits)
{
    QFont font;
    font.setPixelSize(14);
    const QString words = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
    struct Case {
        QString html;
        int maxLines;
    };
    const Case cases[] = {
        {QStringLiteral("<div style=\"white-space:pre-wrap\">%1</div>").arg(words), 1},
        {QStringLiteral(
             "<div style=\"white-space:pre-wrap\"><a href=\"0\"><span style=\"color:#ff0000\">%1</span></a> %1</div>")
             .arg(words),
         2},
        // Several paragraphs: the cut falls inside the second one.
        {QStringLiteral("<div style=\"white-space:pre-wrap\">first\n%1</div>").arg(words), 2},
    };
    for (const Case &c : cases) {
        const QString cut = elideRichText(c.html, font, 120, c.maxLines);
        const Laid laid = layOut(cut, font, 120);
        EXPECT_LE(laid.lines, c.maxLines) << c.html.toStdString();
        EXPECT_TRUE(laid.plain.endsWith(QStringLiteral("…"))) << laid.plain.toStdString();
        // What is shown is the start of the text.
        EXPECT_TRUE(layOut(c.html, font, 120).plain.startsWith(laid.plain.chopped(1))) << laid.plain.toStdString();
    }
    // The link and its color survive the cut.
    const QString linked = elideRichText(cases[1].html, font, 120, 2);
    EXPECT_TRUE(linked.contains(QStringLiteral("href=\"0\""))) << linked.toStdString();
    EXPECT_TRUE(linked.contains(QStringLiteral("#ff0000")));
}

TEST(RichTextElide, TextThatFitsComesBackUnchanged)
{
    QFont font;
    font.setPixelSize(14);
    const QString html = QStringLiteral("<b>short</b>");
    EXPECT_EQ(elideRichText(html, font, 300, 1), html);
    EXPECT_EQ(elideRichText(html, font, 0, 1), html);   // no width yet
    EXPECT_EQ(elideRichText(html, font, 300, 0), html); // no limit
}
