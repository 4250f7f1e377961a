#pragma once

// The scene graph nodes of a backdrop blur: they blur what the frame already holds under a
// rounded rectangle and draw the result there, clipped to the shape. One node reads the
// framebuffer being drawn (OpenGL), the other the image the software renderer paints into.

#include "utils/borders.h"

#include <QMatrix4x4>
#include <QRectF>
#include <QSGRenderNode>

#include <memory>

class QQuickWindow;

struct BackdropBlurSettings {
    QRectF rect;                   // the shape, in the item's coordinates
    BorderRadius radii;            // its corners, each at most half the shorter side
    double sigmaX = 0, sigmaY = 0; // in item units
    bool transparentEdges = false; // what lies past the frame's edge: transparent, or the edge
};

class BackdropBlurGlNode final : public QSGRenderNode {
public:
    BackdropBlurGlNode();
    ~BackdropBlurGlNode() override;

    void setSettings(const BackdropBlurSettings &settings) { settings_ = settings; }

    void prepare() override;
    void render(const RenderState *state) override;
    void releaseResources() override;
    StateFlags changedStates() const override;
    RenderingFlags flags() const override;
    QRectF rect() const override { return settings_.rect; }

private:
    struct Gl;
    BackdropBlurSettings settings_;
    QMatrix4x4 matrix_;
    std::unique_ptr<Gl> gl_;
};

class BackdropBlurSoftwareNode final : public QSGRenderNode {
public:
    explicit BackdropBlurSoftwareNode(QQuickWindow *window) : window_(window) {}

    void setSettings(const BackdropBlurSettings &settings) { settings_ = settings; }

    void render(const RenderState *state) override;
    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return settings_.rect; }

private:
    QQuickWindow *window_;
    BackdropBlurSettings settings_;
};
