#pragma once

// InkSplash: the ink splash of a container: a disc of `color` that grows from the press point
// (`start`) until it covers the box, fading out meanwhile, cut to the shape of the container's
// box (its rounded rectangle or circle). Painted with QPainter, so it draws the same with every
// scene graph.

#include "utils/box_decoration.h"

#include <QQuickPaintedItem>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

class InkSplash : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QPointF center READ center WRITE setCenter NOTIFY splashChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY splashChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY splashChanged)

public:
    explicit InkSplash(QQuickItem *parent = nullptr);

    QPointF center() const { return center_; }
    void setCenter(QPointF center);
    double radius() const { return radius_; }
    void setRadius(double radius);
    QColor color() const { return color_; }
    void setColor(const QColor &color);
    // The shape the splash is cut to (its size is the item's).
    void setShape(const BoxDecoration &decoration);
    // Starts a splash at `center` (in the item's coordinates).
    Q_INVOKABLE void start(QPointF center);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void splashChanged();

private:
    QPointF center_;
    double radius_ = 0;
    QColor color_;
    BoxDecoration shape_;
    QVariantAnimation animation_;
};
