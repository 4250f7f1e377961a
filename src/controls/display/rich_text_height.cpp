/*
 * Each Text item gets one keeper, kept as its direct child and reused by later assign calls. The
 * keeper recomputes the item's bottom padding whenever its implicit height or content size
 * changes, and remove resets that padding to zero.
 */
#include "controls/display/rich_text_height.h"

#include <QQuickItem>

#include <algorithm>
#include <cmath>

RichTextHeight::RichTextHeight(QQuickItem *text) : QObject(text), text_(text)
{
    connect(text, &QQuickItem::implicitHeightChanged, this, &RichTextHeight::fit);
    connect(text, SIGNAL(contentSizeChanged()), this, SLOT(fit()));
}

void RichTextHeight::assign(QQuickItem *text)
{
    auto *keeper = text->findChild<RichTextHeight *>(QString(), Qt::FindDirectChildrenOnly);
    if (!keeper)
        keeper = new RichTextHeight(text);
    keeper->fit();
}

void RichTextHeight::remove(QQuickItem *text)
{
    if (auto *keeper = text->findChild<RichTextHeight *>(QString(), Qt::FindDirectChildrenOnly)) {
        delete keeper;
        text->setProperty("bottomPadding", 0.0);
    }
}

void RichTextHeight::fit()
{
    // Setting bottomPadding changes the implicit height, which re-enters fit through the signal;
    // the flag stops that loop.
    if (fitting_)
        return;
    fitting_ = true;
    const double padding = text_->property("bottomPadding").toDouble();
    const double lines = text_->property("contentHeight").toDouble() + text_->property("topPadding").toDouble();
    // The implicit height less the padding fit added is Qt's own height. For example, content 60
    // with top padding 0, and implicit height 58 with padding 4, gives 60 - 54 = 6.
    const double missing = lines - (text_->implicitHeight() - padding);
    // Rounded to 1/64 px, and never negative.
    const double wanted = std::max(0.0, std::round(missing * 64) / 64);
    if (wanted != padding)
        text_->setProperty("bottomPadding", wanted);
    fitting_ = false;
}
