#pragma once

// The scene graph nodes of a backdrop blur: they blur what the frame already holds under a
// rounded rectangle and draw the result there, clipped to the shape. One node reads the
// framebuffer being drawn (OpenGL), the other the image the software renderer paints into.

#include "kit/backdrop_node.h"
#include "utils/borders.h"

#include <QRectF>

struct BackdropBlurSettings {
    QRectF rect;                   // the shape, in the item's coordinates
    BorderRadius radii;            // its corners, each at most half the shorter side
    double sigmaX = 0, sigmaY = 0; // in item units
    bool transparentEdges = false; // what lies past the frame's edge: transparent, or the edge
};

class BackdropBlurGlNode final : public GlBackdropNode<BackdropBlurSettings> {
public:
    BackdropBlurGlNode();

    void render(const RenderState *state) override;
};

class BackdropBlurSoftwareNode final : public SoftwareBackdropNode<BackdropBlurSettings> {
public:
    using SoftwareBackdropNode::SoftwareBackdropNode;

    void render(const RenderState *state) override;
};
