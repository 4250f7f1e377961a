#pragma once

// BoxPaint: paints a box decoration (color, gradient, image, border, corner radii or circle,
// blend mode and shadows) with QPainter, so that it draws the same with the software scene graph
// and with a GPU one. Shadows are the shape (grown by the spread) blurred with a Gaussian of the
// blur radius, painted once per decoration and size and kept; the item reaches beyond the box by
// the shadows' extent (`boxRect` is the box inside it).

#include "utils/box_decoration.h"

#include <QImage>
#include <QQuickPaintedItem>

#include <utility>
#include <vector>

class ImageFetch;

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
    // One shadow of the box at `box` as an image at `dpr`, to be drawn at `*at`.
    QImage shadowImage(const BoxShadow &shadow, const QRectF &box, double dpr, QPointF *at) const;

    BoxDecoration decoration_;
    QRectF box_;
    ImageFetch *fetch_; // the decoration image, loaded off the GUI thread
    bool rtl_ = false;
    struct ShadowKey {
        std::vector<BoxShadow> shadows;
        BoxShape shape = BoxShape::Rectangle;
        std::optional<BorderRadius> radius;
        QSizeF size;
        double dpr = 0;
        bool operator==(const ShadowKey &) const = default;
    };
    ShadowKey shadowKey_;
    std::vector<std::pair<QImage, QPointF>> shadows_;
};
