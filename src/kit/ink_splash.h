#pragma once

// InkSplash: the ripple of a pressed surface. A disc grows from the press point until it covers
// the box (quickly at first, then slowing down); it stays while the press is held and fades out
// once it ends. A Surface makes one on its first press and paints it, cut to its shape, over its
// fill and under its content.

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QVariantAnimation>

class QPainter;
class QPainterPath;

class InkSplash : public QObject {
    Q_OBJECT

public:
    explicit InkSplash(QObject *parent = nullptr);

    // A new splash from `center` in a box of `size` (the box's own coordinates). With a
    // `maxRadius` (above 0) the splash is centred in the box and grows to that radius only.
    void start(QPointF center, QSizeF size, double maxRadius = 0);
    // The press ended: the splash fades out (it goes on growing meanwhile).
    void release();

    bool isActive() const { return active_; }
    QPointF center() const { return center_; }
    double radius() const { return radius_; }
    // The radius the splash grows to.
    double reach() const { return reach_; }
    double opacity() const { return opacity_; }

    // The disc in `color` (its alpha times the fade), cut to `shape`.
    void paint(QPainter &painter, const QPainterPath &shape, const QColor &color) const;

Q_SIGNALS:
    // The splash moved on (or ended): paint it again.
    void changed();

private:
    void onGrow(double t);
    void onFade(double t);

    QVariantAnimation grow_, fade_;
    QPointF center_;
    double reach_ = 0; // the distance from the centre to the farthest corner
    double radius_ = 0, opacity_ = 0;
    bool active_ = false, held_ = false;
};
