#pragma once

// The software scene graph's way of cutting content to a shape (surface_clip.h), in two render
// nodes around the content. The software renderer paints the frame into an image, in painting
// order: the copy node, drawn before the content, copies the pixels of the box as they are then
// (all that lies behind the content); the restore node, drawn after it, paints those pixels back
// over the part of the box outside the shape, anti-aliased along the outline. Only the region the
// renderer repaints is touched: elsewhere the image keeps the finished frame.

#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QSGRenderNode>

#include <memory>

class QQuickWindow;

// What the copy node read, for the restore node of the same frame.
struct ClipBackdrop {
    QImage pixels; // device pixels of the frame's image
    QRect where;   // their place in that image
};

class ClipCopyNode final : public QSGRenderNode {
public:
    ClipCopyNode(QQuickWindow *window, std::shared_ptr<ClipBackdrop> backdrop);

    void setRect(const QRectF &rect) { rect_ = rect; }

    void render(const RenderState *state) override;
    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return rect_; }

private:
    QQuickWindow *window_;
    std::shared_ptr<ClipBackdrop> backdrop_;
    QRectF rect_;
};

class ClipRestoreNode final : public QSGRenderNode {
public:
    ClipRestoreNode(QQuickWindow *window, std::shared_ptr<ClipBackdrop> backdrop);

    // The box and the outline inside it (item coordinates); the edge anti-aliased or hard.
    void setShape(const QRectF &rect, const QPainterPath &shape, bool antialiased);

    void render(const RenderState *state) override;
    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return rect_; }

private:
    QQuickWindow *window_;
    std::shared_ptr<ClipBackdrop> backdrop_;
    QRectF rect_;
    QPainterPath shape_;
    bool antialiased_ = true;
};
