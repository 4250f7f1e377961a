#pragma once

// The scene graph nodes of a glyph drawn with a blend mode (icon_blend_paint.h): when the renderer
// reaches them, the frame holds what lies behind the glyph, which they read, blend with the glyph
// and write back. One node works on the framebuffer being drawn (OpenGL), the other on the image
// the software renderer paints into.

#include "controls/display/text_relayout.h"
#include "kit/backdrop_node.h"
#include "utils/image_enums.h"

#include <QColor>
#include <QRectF>

struct IconBlendSettings {
    TextLayoutParams layout; // the glyph, laid out as the Text item lays it out
    QRectF rect;             // the Text item's box, in its own units
    QColor color;
    BlendMode mode = BlendMode::SrcOver;
};

class IconBlendGlNode final : public GlBackdropNode<IconBlendSettings> {
public:
    IconBlendGlNode();

    void render(const RenderState *state) override;
};

class IconBlendSoftwareNode final : public SoftwareBackdropNode<IconBlendSettings> {
public:
    using SoftwareBackdropNode::SoftwareBackdropNode;

    void render(const RenderState *state) override;
};
