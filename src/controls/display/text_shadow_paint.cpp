/*
 * Paints a Text item's shadows on a painted child item that sits beneath it. assign finds or makes
 * the single direct child, stores the layout and shadows, drops the cached images and calls
 * follow, which sizes the child to cover the text plus the widest shadow reach. paint makes one
 * blurred image per shadow when the cache is empty or the text size or device pixel ratio changed,
 * then draws each image at its offset.
 */
#include "controls/display/text_shadow_paint.h"

#include "controls/display/text_relayout.h"

#include "utils/image_blur.h"

#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <memory>

TextShadowPaint::TextShadowPaint(QQuickItem *text) : QQuickPaintedItem(text), text_(text)
{
    setZ(-1); // beneath the text's own glyphs
    setAntialiasing(true);
    connect(text, &QQuickItem::widthChanged, this, &TextShadowPaint::follow);
    connect(text, &QQuickItem::heightChanged, this, &TextShadowPaint::follow);
}

void TextShadowPaint::assign(QQuickItem *text, const Layout &layout, const std::vector<BoxShadow> &shadows)
{
    auto *paint = text->findChild<TextShadowPaint *>(QString(), Qt::FindDirectChildrenOnly);
    if (shadows.empty()) {
        delete paint;
        return;
    }
    if (!paint)
        paint = new TextShadowPaint(text);
    // Equal layout and shadows keep the cached images, so restyling with the same values costs
    // nothing.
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
    for (const BoxShadow &s : shadows_)
        reach =
            std::max(reach, std::ceil(3 * shadowSigma(s)) + std::max(std::abs(s.offset.x()), std::abs(s.offset.y())));
    setPosition(QPointF(-reach, -reach));
    setSize(QSizeF(text_->width() + 2 * reach, text_->height() + 2 * reach));
    update();
}

void TextShadowPaint::paint(QPainter *p)
{
    const QSizeF textSize(text_->width(), text_->height());
    if (textSize.isEmpty())
        return;
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // An empty cache is how assign forces a rebuild, since it clears images_.
    if (images_.empty() || imagesFor_ != textSize || dprFor_ != dpr) {
        imagesFor_ = textSize;
        dprFor_ = dpr;
        images_.clear();
        for (const BoxShadow &s : shadows_) {
            const double sigma = shadowSigma(s), reach = std::ceil(3 * sigma);
            // The image is padded by the blur reach on each side, so the blur is not cut off at
            // the text's box.
            QImage image(((textSize + QSizeF(2 * reach, 2 * reach)) * dpr).toSize(),
                         QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            {
                QPainter ip(&image);
                ip.setRenderHint(QPainter::Antialiasing);
                ip.scale(dpr, dpr);
                ip.translate(reach, reach);
                // A null plain string marks rich text, which takes its colors per piece from
                // drawRichTextGlyphs.
                if (layout_.plain.isNull()) {
                    drawRichTextGlyphs(ip, layout_, s.color, textSize.width());
                } else {
                    ip.setPen(s.color);
                    PlainTextLines(layout_, textSize.width()).draw(ip);
                }
            }
            blurImage(image, sigma * dpr, sigma * dpr, BlurEdges::Transparent);
            image.setDevicePixelRatio(dpr);
            // The image starts `reach` before the text, so its place is the shadow offset minus
            // that reach.
            images_.emplace_back(std::move(image), s.offset - QPointF(reach, reach));
        }
    }
    // This item starts `-position()` before the text.
    for (const auto &[image, at] : images_)
        p->drawImage(at - position(), image);
}
