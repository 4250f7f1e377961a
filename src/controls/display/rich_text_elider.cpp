/*
 * Each Text item gets at most one elider, kept as its direct child, so repeated assign calls reuse
 * it and only replace the full html, font and line count. Every assign and every width change
 * re-run elide.
 */
#include "controls/display/rich_text_elider.h"

#include "utils/rich_text_elide.h"

#include <QQuickItem>

RichTextElider::RichTextElider(QQuickItem *text) : QObject(text), text_(text)
{
    connect(text, &QQuickItem::widthChanged, this, &RichTextElider::elide);
}

void RichTextElider::assign(QQuickItem *text, const QString &html, const QFont &font, int maxLines)
{
    auto *elider = text->findChild<RichTextElider *>(QString(), Qt::FindDirectChildrenOnly);
    if (!elider)
        elider = new RichTextElider(text);
    elider->html_ = html;
    elider->font_ = font;
    elider->maxLines_ = maxLines;
    elider->elide();
}

void RichTextElider::remove(QQuickItem *text)
{
    delete text->findChild<RichTextElider *>(QString(), Qt::FindDirectChildrenOnly);
}

void RichTextElider::elide()
{
    const QString shown = elideRichText(html_, font_, text_->width(), maxLines_);
    // Writing only when the cut text differs avoids a needless text change on every width signal.
    if (text_->property("text").toString() != shown)
        text_->setProperty("text", shown);
}
