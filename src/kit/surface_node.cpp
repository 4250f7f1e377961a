/*
 * Keeps a transform node's children in step with a surface's painted parts. Each setter updates
 * its layer in place, using textures made from QImages on the window. The child list is rebuilt
 * through order() only when a node appears or disappears, and set() reports exactly that. The
 * textures belong to this node: they are deleted when a layer is replaced or dropped, and in the
 * destructor. The body is either the rectangle node or the painted image, never both.
 */
#include "kit/surface_node.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGTexture>

SurfaceNode::~SurfaceNode()
{
    // The child nodes go with this node (they are owned by their parent); their textures are
    // this node's.
    for (Layer &l : shadows_)
        delete l.texture;
    for (Layer *l : {&body_, &ripple_, &ring_})
        delete l->texture;
}

bool SurfaceNode::set(Layer &layer, QQuickWindow *window, const Painted &painted)
{
    // An empty image or rectangle removes the layer. The result is true only when a node existed,
    // since only then does the child list change.
    if (painted.image.isNull() || painted.rect.isEmpty()) {
        const bool had = layer.node != nullptr;
        drop(layer);
        return had;
    }
    // The new texture is made and given to the node before the old one is deleted, so the node
    // never points at a freed texture.
    QSGTexture *texture = window->createTextureFromImage(painted.image, QQuickWindow::TextureHasAlphaChannel);
    texture->setFiltering(QSGTexture::Linear);
    const bool made = layer.node == nullptr;
    if (made) {
        layer.node = window->createImageNode();
        layer.node->setFiltering(QSGTexture::Linear);
    }
    layer.node->setTexture(texture);
    layer.node->setRect(painted.rect);
    layer.node->markDirty(QSGNode::DirtyMaterial | QSGNode::DirtyGeometry);
    delete layer.texture;
    layer.texture = texture;
    return made;
}

void SurfaceNode::drop(Layer &layer)
{
    delete layer.node; // leaves its parent
    delete layer.texture;
    // Clearing both pointers lets a later set() create the node again, and keeps the destructor
    // from deleting the texture a second time.
    layer = {};
}

void SurfaceNode::setShadows(QQuickWindow *window, const std::vector<Painted> &shadows)
{
    // A change in count means nodes were added or dropped, so the children must be reordered even
    // when every remaining layer only updates in place; going from 3 shadows to 2 drops index 2
    // and reorders.
    bool reorder = shadows.size() != shadows_.size();
    for (size_t i = shadows.size(); i < shadows_.size(); ++i)
        drop(shadows_[i]);
    shadows_.resize(shadows.size());
    for (size_t i = 0; i < shadows.size(); ++i)
        reorder = set(shadows_[i], window, shadows[i]) || reorder;
    if (reorder)
        order();
}

void SurfaceNode::setPlainBody(QQuickWindow *window, const QRectF &rect, const QColor &color)
{
    // A painted body is always dropped here, because a plain body replaces it.
    bool reorder = body_.node != nullptr;
    drop(body_);
    if (!color.isValid() || color.alpha() == 0 || rect.isEmpty()) {
        reorder = reorder || plain_;
        delete plain_;
        plain_ = nullptr;
    } else {
        if (!plain_) {
            plain_ = window->createRectangleNode();
            reorder = true;
        }
        plain_->setRect(rect);
        plain_->setColor(color);
    }
    if (reorder)
        order();
}

void SurfaceNode::setPaintedBody(QQuickWindow *window, const Painted &body)
{
    bool reorder = plain_ != nullptr;
    delete plain_;
    plain_ = nullptr;
    reorder = set(body_, window, body) || reorder;
    if (reorder)
        order();
}

void SurfaceNode::setRipple(QQuickWindow *window, const Painted &ripple)
{
    if (set(ripple_, window, ripple))
        order();
}

void SurfaceNode::setRing(QQuickWindow *window, const Painted &ring)
{
    if (set(ring_, window, ring))
        order();
}

// Rebuilds the children from scratch in drawing order, so later children draw on top.
// removeAllChildNodes only detaches the nodes; they stay owned by their layers and by plain_.
void SurfaceNode::order()
{
    removeAllChildNodes();
    for (Layer &l : shadows_)
        if (l.node)
            appendChildNode(l.node);
    if (plain_)
        appendChildNode(plain_);
    for (Layer *l : {&body_, &ripple_, &ring_})
        if (l->node)
            appendChildNode(l->node);
}
