#pragma once

// IconBlend: an icon's glyph drawn with a blend mode other than source-over, over the glyph's own
// Text item (whose glyph is then left transparent; its shadows stay beneath). With OpenGL it
// blends with the framebuffer being drawn, with the software renderer with the image it paints
// into (icon_blend_nodes.h); other graphics APIs draw the glyph source-over (said once in the log).

#include "controls/display/icon_blend_nodes.h"

#include <QQuickItem>

class IconBlend : public QQuickItem {
    Q_OBJECT

public:
    // Draws the glyph of `text` (its layout given) in `color` by `mode`, making the text's blend
    // item when it has none; source-over drops it (the text draws its glyph itself).
    static void assign(QQuickItem *text, const TextLayoutParams &layout, const QColor &color, BlendMode mode);

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    explicit IconBlend(QQuickItem *text);
    void follow();

    QQuickItem *text_;
    IconBlendSettings settings_;
};
