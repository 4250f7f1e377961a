#pragma once

// The scene graph render nodes of an item that draws over what the frame already holds when the
// renderer reaches it (a blur of it, a blend with it), and the choice between them by graphics
// API: with OpenGL a node reads and writes the framebuffer being drawn (GlBackdropProgram), with
// the software renderer the image it paints into. A node draws from its settings, a plain record
// whose `rect` is the box it draws in, in the item's units; the item makes a new record for each
// update and the node takes it whole.

#include "kit/gl_backdrop_program.h"
#include "utils/log.h"

#include <QMatrix4x4>
#include <QQuickWindow>
#include <QRectF>
#include <QSGRenderNode>
#include <QSGRendererInterface>

template <typename Settings> class BackdropNode : public QSGRenderNode {
public:
    void setSettings(const Settings &settings) { settings_ = settings; }

    // Not depth-aware on purpose: the renderer then draws everything in painting order, so the
    // frame holds exactly what lies behind this node when it is reached.
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return settings_.rect; }

protected:
    Settings settings_;
};

// The OpenGL node: its render() draws through `gl_`, with `matrix_` for the node's matrix.
template <typename Settings> class GlBackdropNode : public BackdropNode<Settings> {
public:
    explicit GlBackdropNode(const GlBackdropProgram::Targets &targets) : gl_(targets) {}

    void prepare() override
    {
        // Qt 6.4 only keeps matrix() valid until the render pass starts: taken here, used in render().
        matrix_ = *this->matrix();
    }
    void releaseResources() override { gl_.release(); }
    QSGRenderNode::StateFlags changedStates() const override
    {
        return QSGRenderNode::DepthState | QSGRenderNode::StencilState | QSGRenderNode::ScissorState |
               QSGRenderNode::ColorState | QSGRenderNode::BlendState | QSGRenderNode::CullState |
               QSGRenderNode::ViewportState | QSGRenderNode::RenderTargetState;
    }

protected:
    QMatrix4x4 matrix_;
    GlBackdropProgram gl_;
};

// The software renderer's node: its render() paints through the painter of `window_`, leaving the
// state as it found it.
template <typename Settings> class SoftwareBackdropNode : public BackdropNode<Settings> {
public:
    explicit SoftwareBackdropNode(QQuickWindow *window) : window_(window) {}

    QSGRenderNode::StateFlags changedStates() const override { return {}; }

protected:
    QQuickWindow *window_;
};

// The node that draws `settings` in `window` with its graphics API: `old`, made by an earlier call
// for the same item, or a new GlNode (made with no arguments) or SoftwareNode (made with the
// window). Null for the other APIs, which give a node no way to read the frame: `old` is then
// left to the caller, and the first time the log says `unsupported` followed by the API.
template <typename GlNode, typename SoftwareNode, typename Settings>
QSGRenderNode *backdropNode(QQuickWindow *window, QSGNode *old, const Settings &settings, const char *unsupported)
{
    const QSGRendererInterface::GraphicsApi api = window->rendererInterface()->graphicsApi();
    BackdropNode<Settings> *node = nullptr;
    if (api == QSGRendererInterface::OpenGL)
        node = old ? static_cast<GlNode *>(old) : new GlNode();
    else if (api == QSGRendererInterface::Software)
        node = old ? static_cast<SoftwareNode *>(old) : new SoftwareNode(window);
    if (!node) {
        static bool said = false;
        if (!said) {
            said = true;
            qCWarning(lcControls) << unsupported << api;
        }
        return nullptr;
    }
    node->setSettings(settings);
    node->markDirty(QSGNode::DirtyMaterial);
    return node;
}
