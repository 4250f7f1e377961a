#pragma once

// Painting a box decoration with QPainter (color, gradient, image, blend mode, border, over a
// rectangle with corner radii or a circle), so that it draws the same with the software scene
// graph and with a GPU one. The functions paint one part each; Surface (surface.h) and BoxPaint
// put them together.
//
// BoxPaint: an item that paints one decoration with its shadows (shadow_paint.h), reaching beyond
// the box by the shadows' extent (`setBox` places the box inside it).

#include "utils/box_decoration.h"
#include "utils/shapes.h"

#include <QImage>
#include <QPainterPath>
#include <QQuickPaintedItem>

#include <vector>

class ImageFetch;

namespace kit {

// The color, gradient and image of `decoration` inside `shape` at `rect`, the color and gradient
// in the decoration's blend mode. `image` is the decoration image, once loaded (null before).
void paintDecorationFill(QPainter &painter, const QRectF &rect, const QPainterPath &shape,
                         const BoxDecoration &decoration, const QImage &image, bool rightToLeft);
// The decoration's border: one stroke along the outline when the four sides are equal, else each
// side as a band along its edge, cut to the outline.
void paintDecorationBorder(QPainter &painter, const QRectF &rect, const BoxDecoration &decoration);
// An outlined border's side along its outline at `rect` (inside, centred on or outside the edge
// by its stroke alignment).
void paintShapeSide(QPainter &painter, const QRectF &rect, const OutlinedBorder &shape, const BorderSide &side);
// A decoration image's source as a path or URL to load (empty when it has none to load).
QString decorationImageSource(const BoxDecoration &decoration);

} // namespace kit

class BoxPaint : public QQuickPaintedItem {
    Q_OBJECT

public:
    explicit BoxPaint(QQuickItem *parent = nullptr);

    void setDecoration(const BoxDecoration &decoration);
    const BoxDecoration &decoration() const { return decoration_; }
    // Right-to-left text around the box: a decoration image that matches the text direction is
    // mirrored.
    void setRightToLeft(bool rtl);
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
    bool rtl_ = false;
};
