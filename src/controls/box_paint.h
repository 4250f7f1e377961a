#pragma once

// BoxPaint: paints a box decoration (color, gradient, image, border, corner radii or circle,
// blend mode and shadows) with QPainter, so that it draws the same with the software scene graph
// and with a GPU one. Shadows are painted as a soft falloff around the shape; the item reaches
// beyond the box by the shadows' extent (`boxRect` is the box inside it).

#include "utils/box_decoration.h"

#include <QQuickPaintedItem>

class ImageFetch;

class BoxPaint : public QQuickPaintedItem {
    Q_OBJECT

public:
    explicit BoxPaint(QQuickItem *parent = nullptr);

    void setDecoration(const BoxDecoration &decoration);
    const BoxDecoration &decoration() const { return decoration_; }
    // Places the painted area around `box` (in the parent's coordinates).
    void setBox(const QRectF &box);
    // The shape of the box at `rect` (rounded rectangle or circle).
    static QPainterPath shapePath(const BoxDecoration &decoration, const QRectF &rect);

    void paint(QPainter *painter) override;

private:
    double shadowExtent() const;

    BoxDecoration decoration_;
    QRectF box_;
    ImageFetch *fetch_; // the decoration image, loaded off the GUI thread
};
