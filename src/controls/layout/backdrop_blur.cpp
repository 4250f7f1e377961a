/*
 * Turns the item's blur and shape into a BackdropBlurSettings on each scene-graph update and hands
 * it to a node suited to the window's graphics API. The two setters request an update only when a
 * value really changes, and a size change requests one too. With no positive deviation, an empty
 * size or no window, the item draws nothing and any earlier node is deleted.
 */
#include "controls/layout/backdrop_blur.h"

#include "controls/layout/backdrop_blur_nodes.h"

#include <QQuickWindow>

#include <algorithm>

namespace {

// Corner radii scaled down together until adjacent corners fit along every side.
BorderRadius fitted(BorderRadius r, QSizeF size)
{
    // One factor shrinks all four corners so their ratios stay the same: with width 100, topLeft
    // 80 and topRight 40, the sum 120 exceeds 100 and f becomes 100/120 ≈ 0.83.
    double f = 1;
    auto fit = [&](double side, double a, double b) {
        // The positive-sum test keeps a zero sum from being divided by.
        if (a + b > side && a + b > 0)
            f = std::min(f, side / (a + b));
    };
    fit(size.width(), r.topLeft, r.topRight);
    fit(size.width(), r.bottomLeft, r.bottomRight);
    fit(size.height(), r.topLeft, r.bottomLeft);
    fit(size.height(), r.topRight, r.bottomRight);
    return {r.topLeft * f, r.topRight * f, r.bottomLeft * f, r.bottomRight * f};
}

} // namespace

BackdropBlur::BackdropBlur(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void BackdropBlur::setBlur(const Blur &blur)
{
    if (blur == blur_)
        return;
    blur_ = blur;
    update();
}

void BackdropBlur::setShape(const BorderRadius &radii, bool circle)
{
    if (radii == radii_ && circle == circle_)
        return;
    radii_ = radii;
    circle_ = circle;
    update();
}

void BackdropBlur::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode *BackdropBlur::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    const QSizeF size(width(), height());
    // Both deviations at zero or below means no blur, so the node is removed rather than kept
    // idle.
    if ((blur_.sigmaX <= 0 && blur_.sigmaY <= 0) || size.isEmpty() || !window()) {
        delete old;
        return nullptr;
    }
    BackdropBlurSettings s;
    // One axis may be negative while the other is positive; it is clamped to no blur along that
    // axis.
    s.sigmaX = std::max(0.0, blur_.sigmaX);
    s.sigmaY = std::max(0.0, blur_.sigmaY);
    s.transparentEdges = blur_.tileMode == TileMode::Decal;
    if (circle_) {
        // The circle is centered on the shorter side: a 200×100 item gives a 100×100 rect at (50,
        // 0) with radius 50.
        const double d = std::min(size.width(), size.height());
        s.rect = QRectF((size.width() - d) / 2, (size.height() - d) / 2, d, d);
        s.radii = BorderRadius::all(d / 2);
    } else {
        s.rect = QRectF(QPointF(0, 0), size);
        s.radii = fitted(radii_, size);
    }

    // Picks the OpenGL or software node for the window; the text begins the log message used for
    // any other graphics API.
    QSGNode *node = backdropNode<BackdropBlurGlNode, BackdropBlurSoftwareNode>(
        window(), old, s, "Backdrop blur is drawn with OpenGL or the software renderer only; this window uses");
    // With no suitable node the old one is deleted and nothing is drawn.
    if (!node)
        delete old;
    return node;
}
