/*
 * Keeps a child item over a text item that redraws the text's glyph with a blend mode other than
 * source-over. assign creates, updates or deletes that child, and the child follows the text's
 * size through its width and height signals. updatePaintNode uses an OpenGL or software backdrop
 * node when one applies. Otherwise it falls back to a plain image of the glyph.
 */
#include "controls/display/icon_blend.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

IconBlend::IconBlend(QQuickItem *text) : QQuickItem(text), text_(text)
{
    setFlag(ItemHasContents);
    connect(text, &QQuickItem::widthChanged, this, &IconBlend::follow);
    connect(text, &QQuickItem::heightChanged, this, &IconBlend::follow);
}

void IconBlend::assign(QQuickItem *text, const TextLayoutParams &layout, const QColor &color, BlendMode mode)
{
    // Only direct children are searched, and a blend item is made only when none is found, so
    // repeated calls reuse the same one.
    auto *blend = text->findChild<IconBlend *>(QString(), Qt::FindDirectChildrenOnly);
    if (mode == BlendMode::SrcOver) {
        // Deleting the item lets the text draw its own glyph again.
        delete blend;
        return;
    }
    if (!blend)
        blend = new IconBlend(text);
    blend->settings_.layout = layout;
    blend->settings_.color = color;
    blend->settings_.mode = mode;
    blend->follow();
}

void IconBlend::follow()
{
    setSize(QSizeF(text_->width(), text_->height()));
    // The rect is in the item's local coordinates, starting at its origin.
    settings_.rect = QRectF(QPointF(0, 0), size());
    update();
}

QSGNode *IconBlend::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    // With an empty box or no window there is nothing to draw, so any previous node is dropped.
    if (settings_.rect.isEmpty() || !window()) {
        delete old;
        return nullptr;
    }
    // When backdropNode gives no node, the code below renders the glyph as a plain texture.
    if (QSGNode *node = backdropNode<IconBlendGlNode, IconBlendSoftwareNode>(
            window(), old, settings_,
            "Icon blend modes are drawn with OpenGL or the software renderer only; this window uses"))
        return node;

    // No way to read the frame here: the glyph source-over, as an image.
    const double dpr = window()->effectiveDevicePixelRatio();
    // The image is sized in device pixels, and the painter is scaled by dpr, so the layout is
    // drawn in item units at full sharpness; a 24×24 item at dpr 2 gives a 48×48 image.
    QImage image((size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        p.setPen(settings_.color);
        PlainTextLines(settings_.layout, width()).draw(p);
    }
    delete old;
    QSGImageNode *node = window()->createImageNode();
    // The node owns the texture, so the texture is released with the node when it is replaced.
    node->setOwnsTexture(true);
    node->setTexture(window()->createTextureFromImage(image));
    node->setRect(settings_.rect);
    return node;
}
