#pragma once

// SurfaceClip: cuts the content of a surface to the surface's shape. While it exists the content
// lives in a holder item the size of the box (the surface asks `holder()` where content goes);
// destroying it moves the content back to the surface. How the holder is cut depends on the shape
// and on the window's scene graph:
//   - a plain rectangle: the holder clips like any item (no other item, no mask);
//   - on a GPU scene graph: a ShaderEffect beside the holder (ShapeMaskEffect.qml, shader
//     shaders/shape_mask.frag) renders the holder into a texture, hides it, and draws the texture
//     back times the outline's coverage (a rounded rectangle with a radius per corner, a beveled
//     one, or an ellipse), anti-aliased over one device pixel;
//   - with the software scene graph (no shader effects): the holder's own node copies the pixels
//     of the box from the image being painted before the content draws, and a node after the
//     content paints them back outside the shape, with anti-aliased edges. So what lay behind the
//     corners shows again, whatever the content painted there.
// It follows the surface into another window.

#include "utils/shapes.h"

#include <QObject>

#include <functional>

class QQuickItem;
class ClipHolder;
class ClipRestore;

class SurfaceClip : public QObject {
public:
    // The surface's children become the holder's, except those `keep` names (the surface's own).
    SurfaceClip(QQuickItem *surface, std::function<bool(const QQuickItem *)> keep);
    ~SurfaceClip() override;

    // The outline to cut to (in the surface's box) and whether its edge is anti-aliased.
    void setShape(const OutlinedBorder &shape, bool antialiased);
    QQuickItem *holder() const;
    // The clip's own items (the holder, the effect, the restoring item).
    bool owns(const QQuickItem *item) const;

private:
    enum class Mask { None, Rectangle, Shader, Software };

    void follow();
    void resize();
    void apply(Mask mask);
    void pushShape();
    Mask wanted() const;

    QQuickItem *surface_;
    std::function<bool(const QQuickItem *)> keep_;
    ClipHolder *holder_;
    QQuickItem *effect_ = nullptr;
    ClipRestore *restore_ = nullptr;
    OutlinedBorder shape_;
    bool antialiased_ = true;
    Mask mask_ = Mask::None;
};
