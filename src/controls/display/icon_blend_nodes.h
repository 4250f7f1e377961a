#pragma once

// The scene graph nodes of a glyph drawn with a blend mode (icon_blend_paint.h): when the renderer
// reaches them, the frame holds what lies behind the glyph, which they read, blend with the glyph
// and write back. One node works on the framebuffer being drawn (OpenGL), the other on the image
// the software renderer paints into.

#include "controls/display/text_relayout.h"
#include "utils/image_enums.h"

#include <QColor>
#include <QMatrix4x4>
#include <QSGRenderNode>

#include <memory>

class QQuickWindow;

struct IconBlendSettings {
    TextLayoutParams layout; // the glyph, laid out as the Text item lays it out
    QRectF rect;             // the Text item's box, in its own units
    QColor color;
    BlendMode mode = BlendMode::SrcOver;
};

class IconBlendGlNode final : public QSGRenderNode {
public:
    IconBlendGlNode();
    ~IconBlendGlNode() override;

    void setSettings(const IconBlendSettings &settings) { settings_ = settings; }

    void prepare() override;
    void render(const RenderState *state) override;
    void releaseResources() override;
    StateFlags changedStates() const override;
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return settings_.rect; }

private:
    struct Gl;
    IconBlendSettings settings_;
    QMatrix4x4 matrix_;
    std::unique_ptr<Gl> gl_;
};

class IconBlendSoftwareNode final : public QSGRenderNode {
public:
    explicit IconBlendSoftwareNode(QQuickWindow *window) : window_(window) {}

    void setSettings(const IconBlendSettings &settings) { settings_ = settings; }

    void render(const RenderState *state) override;
    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return settings_.rect; }

private:
    QQuickWindow *window_;
    IconBlendSettings settings_;
};
