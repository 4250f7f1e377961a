#pragma once

// BackdropBlur: an item that blurs whatever lies behind it, inside its own rectangle, its
// rounded rectangle or the circle that fits in it. With OpenGL the blur reads the framebuffer
// being drawn; with the software renderer the image it paints into; other graphics APIs draw
// nothing (the backdrop shows unblurred, said once in the log).

#include "utils/borders.h"
#include "utils/box_decoration.h"

#include <QQuickItem>

class BackdropBlur : public QQuickItem {
    Q_OBJECT

public:
    explicit BackdropBlur(QQuickItem *parent = nullptr);

    void setBlur(const Blur &blur);
    // The rounded rectangle (corner radii, clamped to the size) or, with `circle`, the circle.
    void setShape(const BorderRadius &radii, bool circle);

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    Blur blur_;
    BorderRadius radii_;
    bool circle_ = false;
};
