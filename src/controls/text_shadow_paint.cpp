/*
 * Draws the shadows of a Text item as a painted child item placed beneath its glyphs. `assign`
 * creates, updates or deletes that child for a text's layout and shadow list, and `follow` sizes
 * it to cover the text plus the widest reach of any shadow. `paint` lays the text out again (plain
 * text with QTextLayout, rich text with a QTextDocument) in each shadow's color into one image per
 * shadow, blurs it, and draws the images at their offsets. The images are cached and rebuilt only
 * when they are empty or when the text size or device pixel ratio changes; `assign` clears them
 * whenever the layout or shadows change.
 */
#include "controls/text_shadow_paint.h"

#include "utils/image_blur.h"
#include "utils/rich_text_elide.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QQuickWindow>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The deviation of a shadow's Gaussian for its blur radius.
double sigmaOf(const BoxShadow &s)
{
    // A radius of 10 gives 10 × 0.57735 + 0.5 ≈ 6.27; a zero or negative radius gives 0, which
    // leaves the glyphs unblurred.
    return s.blurRadius > 0 ? s.blurRadius * 0.57735 + 0.5 : 0;
}

// The height of the document's first `maxLines` lines (all of them with no limit).
double shownHeight(const QTextDocument &doc, int maxLines)
{
    // The whole document's height is the answer when `maxLines` is 0 or less, or when the document
    // has no more than `maxLines` lines.
    double bottom = doc.size().height();
    int count = 0;
    // Lines are counted across blocks, so the limit can fall inside any paragraph.
    for (QTextBlock b = doc.begin(); maxLines > 0 && b.isValid(); b = b.next()) {
        const QTextLayout *layout = b.layout();
        const QRectF block = doc.documentLayout()->blockBoundingRect(b);
        for (int i = 0; layout && i < layout->lineCount(); ++i)
            if (++count == maxLines)
                return block.top() + layout->lineAt(i).rect().bottom();
    }
    return bottom;
}

} // namespace

// As the text's child item, the paint moves with the text and is destroyed with it.
TextShadowPaint::TextShadowPaint(QQuickItem *text) : QQuickPaintedItem(text), text_(text)
{
    setZ(-1); // beneath the text's own glyphs
    setAntialiasing(true);
    // A size change re-covers the text, and `paint` then rebuilds its images because their cached
    // text size no longer matches.
    connect(text, &QQuickItem::widthChanged, this, &TextShadowPaint::follow);
    connect(text, &QQuickItem::heightChanged, this, &TextShadowPaint::follow);
}

void TextShadowPaint::assign(QQuickItem *text, const Layout &layout, const std::vector<BoxShadow> &shadows)
{
    // A text has at most one shadow paint, found among its direct children; an empty shadow list
    // deletes it, and deleting a null pointer does nothing.
    auto *paint = text->findChild<TextShadowPaint *>(QString(), Qt::FindDirectChildrenOnly);
    if (shadows.empty()) {
        delete paint;
        return;
    }
    if (!paint)
        paint = new TextShadowPaint(text);
    // Unchanged input keeps the cached images; any change clears them so the next `paint` redraws
    // every shadow.
    if (paint->layout_ == layout && paint->shadows_ == shadows)
        return;
    paint->layout_ = layout;
    paint->shadows_ = shadows;
    paint->images_.clear();
    paint->follow();
}

void TextShadowPaint::follow()
{
    // The item covers the text and every shadow's reach around it.
    double reach = 0;
    // A blur of 10 with offset (4, −6) reaches ceil(3 × 6.27) = 19 plus 6, so 25: the item sits at
    // (−25, −25) and is 50 px wider and taller than the text.
    for (const BoxShadow &s : shadows_)
        reach = std::max(reach, std::ceil(3 * sigmaOf(s)) + std::max(std::abs(s.offset.x()), std::abs(s.offset.y())));
    setPosition(QPointF(-reach, -reach));
    setSize(QSizeF(text_->width() + 2 * reach, text_->height() + 2 * reach));
    update();
}

void TextShadowPaint::drawGlyphs(QPainter &p, const QColor &color, qreal width) const
{
    // A non-null plain string takes the plain path; otherwise the HTML is drawn.
    if (!layout_.plain.isNull()) {
        // Plain text is laid out as the Text item lays it out: lines of the item's width, each
        // at the pitch of the line height (or its own height), the last one elided when asked.
        QTextOption option(layout_.alignment);
        option.setWrapMode(layout_.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        // A `maxLines` of 0 or less lays out every line; a positive value stops after that many.
        const auto lay = [&](QTextLayout &tl, int maxLines) {
            tl.setTextOption(option);
            tl.beginLayout();
            double y = 0;
            for (int n = 0; maxLines <= 0 || n < maxLines; ++n) {
                QTextLine line = tl.createLine();
                if (!line.isValid())
                    break;
                line.setLineWidth(width);
                line.setPosition(QPointF(0, y));
                y += layout_.lineHeight > 0 ? layout_.lineHeight : line.height();
            }
            tl.endLayout();
        };
        QString text = layout_.plain;
        // Line separators make the single layout break lines where the text has newlines.
        text.replace(u'\n', QChar::LineSeparator);
        QTextLayout full(text, layout_.font);
        lay(full, 0);
        p.setPen(color);
        // The unlimited layout is built first to learn the line count; text that fits within the
        // limit is drawn whole.
        if (layout_.maxLines <= 0 || full.lineCount() <= layout_.maxLines) {
            full.draw(&p, QPointF(0, 0));
            return;
        }
        // A second layout keeps only the first `maxLines` lines, which is all that is drawn when
        // no ellipsis is wanted.
        QTextLayout kept(text, layout_.font);
        lay(kept, layout_.maxLines);
        if (!layout_.ellipsis) {
            kept.draw(&p, QPointF(0, 0));
            return;
        }
        // The lines before the last as they are, the last one cut with an ellipsis.
        const QTextLine last = kept.lineAt(kept.lineCount() - 1);
        for (int i = 0; i + 1 < kept.lineCount(); ++i)
            kept.lineAt(i).draw(&p, QPointF(0, 0));
        // The last kept line is replaced by everything from its start to the end of the text, with
        // line breaks turned into spaces and elided to the width, so the ellipsis marks all the
        // hidden text.
        const QString rest =
            QFontMetricsF(layout_.font)
                .elidedText(text.mid(last.textStart()).replace(QChar::LineSeparator, u' '), Qt::ElideRight, width);
        QTextLayout tail(rest, layout_.font);
        tail.setTextOption(option);
        tail.beginLayout();
        QTextLine line = tail.createLine();
        line.setLineWidth(width);
        // The elided tail is laid out as one line at the vertical position of the line it
        // replaces.
        line.setPosition(QPointF(0, last.position().y()));
        tail.endLayout();
        tail.draw(&p, QPointF(0, 0));
        return;
    }

    // Rich text is laid out in a document, as the Text item lays out rich text.
    QString html = layout_.html;
    // Rich text is shortened before layout, since the document cannot elide by itself.
    if (layout_.ellipsis && layout_.maxLines > 0)
        html = elideRichText(html, layout_.font, width, layout_.maxLines);
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setDefaultFont(layout_.font);
    QTextOption option = doc.defaultTextOption();
    option.setAlignment(layout_.alignment);
    option.setWrapMode(layout_.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    doc.setDefaultTextOption(option);
    doc.setHtml(html);
    // Without wrapping the document keeps its natural width and lines run past the item.
    if (layout_.wrap)
        doc.setTextWidth(width);
    // Every character in the shadow's color, without backgrounds.
    QTextCursor all(&doc);
    all.select(QTextCursor::Document);
    QTextCharFormat ink;
    ink.setForeground(color);
    ink.setBackground(Qt::transparent);
    all.mergeCharFormat(ink);
    p.save();
    // The clip hides lines beyond `maxLines` that remain after eliding, or all lines past the
    // limit when no ellipsis is used.
    p.setClipRect(QRectF(0, 0, width, shownHeight(doc, layout_.maxLines)));
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, color);
    doc.documentLayout()->draw(&p, context);
    p.restore();
}

void TextShadowPaint::paint(QPainter *p)
{
    const QSizeF textSize(text_->width(), text_->height());
    // A text of zero width or height draws nothing and leaves the cache as it is.
    if (textSize.isEmpty())
        return;
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    if (images_.empty() || imagesFor_ != textSize || dprFor_ != dpr) {
        imagesFor_ = textSize;
        dprFor_ = dpr;
        images_.clear();
        for (const BoxShadow &s : shadows_) {
            const double sigma = sigmaOf(s), reach = std::ceil(3 * sigma);
            // The image is in device pixels: a 100×20 text with a reach of 19 at ratio 2 gives
            // 276×116.
            QImage image(((textSize + QSizeF(2 * reach, 2 * reach)) * dpr).toSize(),
                         QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            {
                QPainter ip(&image);
                ip.setRenderHint(QPainter::Antialiasing);
                // Scaling first lets the glyphs be drawn in logical units, and the translation
                // leaves `reach` of empty margin on each side for the blur to spread into.
                ip.scale(dpr, dpr);
                ip.translate(reach, reach);
                drawGlyphs(ip, s.color, textSize.width());
            }
            // The blur runs on device pixels, so sigma is scaled by the ratio; tagging the image
            // with that ratio afterwards makes it draw at its logical size.
            blurImage(image, sigma * dpr, sigma * dpr, BlurEdges::Transparent);
            image.setDevicePixelRatio(dpr);
            // The stored position is relative to the text's origin: the shadow's offset, minus the
            // margin around the glyphs.
            images_.emplace_back(std::move(image), s.offset - QPointF(reach, reach));
        }
    }
    // This item starts `-position()` before the text.
    for (const auto &[image, at] : images_)
        p->drawImage(at - position(), image);
}
