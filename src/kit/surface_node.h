#pragma once

// The scene graph nodes of a Surface, in drawing order: the shadows, the body (one rectangle
// node for a plain rectangle, else a painted image), the ripple and the focus ring. Each part
// exists only while it has something to draw; painted parts are textures made from QImages, so
// they draw the same with every scene graph.
//
// The node is a transform node (an identity one): the software renderer places children added
// later by the state it recorded for their parent, and it records state for transform nodes,
// not for plain ones.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSGTransformNode>

#include <vector>

class QQuickWindow;
class QSGImageNode;
class QSGRectangleNode;
class QSGTexture;

class SurfaceNode : public QSGTransformNode {
public:
    SurfaceNode() = default;
    ~SurfaceNode() override;
    SurfaceNode(const SurfaceNode &) = delete;
    SurfaceNode &operator=(const SurfaceNode &) = delete;

    // One painted image and where it goes (item coordinates).
    struct Painted {
        QImage image;
        QRectF rect;
    };

    void setShadows(QQuickWindow *window, const std::vector<Painted> &shadows);
    // The body as one color over `rect`, or as a painted image; an invalid color and a null
    // image draw none.
    void setPlainBody(QQuickWindow *window, const QRectF &rect, const QColor &color);
    void setPaintedBody(QQuickWindow *window, const Painted &body);
    void setRipple(QQuickWindow *window, const Painted &ripple);
    void setRing(QQuickWindow *window, const Painted &ring);

    double devicePixelRatio = 0; // what the painted parts were painted for

private:
    struct Layer {
        QSGImageNode *node = nullptr;
        QSGTexture *texture = nullptr;
    };
    // Shows `painted` in `layer` (made when missing); a null image drops the layer.
    bool set(Layer &layer, QQuickWindow *window, const Painted &painted);
    void drop(Layer &layer);
    void order();

    std::vector<Layer> shadows_;
    QSGRectangleNode *plain_ = nullptr;
    Layer body_, ripple_, ring_;
};
