/*
 * Paints the decoration container of a text field from a BorderLook in a single paint pass. The
 * fill shape is built first, with all corners rounded or only the top ones, and filled with the
 * fill and then the state layer. A line is drawn over it for an underline or an outline. The
 * outline is stroked as an open path so that it can leave the notch for the floating label.
 */
#include "controls/fields/field_border.h"

#include <QPainter>
#include <QPainterPath>

namespace fields {

FieldBorder::FieldBorder(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    // Rounded corners and thin lines would show jagged edges otherwise.
    setAntialiasing(true);
}

void FieldBorder::setLook(const BorderLook &look)
{
    // An unchanged look skips the repaint.
    if (look == look_)
        return;
    look_ = look;
    update();
}

void FieldBorder::paint(QPainter *painter)
{
    const QRectF box(0, 0, width(), height());
    if (box.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // The radius is capped at half the box's width and height, so a tall radius on a short field
    // makes round ends rather than overlapping arcs.
    const double r = std::min({look_.radius, box.width() / 2, box.height() / 2});

    // The container: all corners rounded for an outline, the top ones only for an underline.
    QPainterPath shape;
    if (look_.kind == BorderKind::Underline) {
        // Starting at the bottom-left and closing the subpath runs the last edge straight along
        // the bottom, so only the top corners are rounded.
        shape.moveTo(box.left(), box.bottom());
        shape.lineTo(box.left(), box.top() + r);
        shape.arcTo(QRectF(box.left(), box.top(), 2 * r, 2 * r), 180, -90);
        shape.lineTo(box.right() - r, box.top());
        shape.arcTo(QRectF(box.right() - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
        shape.lineTo(box.right(), box.bottom());
        shape.closeSubpath();
    } else {
        shape.addRoundedRect(box, r, r);
    }
    if (look_.fill.isValid() && look_.fill.alpha() > 0)
        painter->fillPath(shape, look_.fill);
    if (look_.stateLayer.isValid() && look_.stateLayer.alpha() > 0)
        painter->fillPath(shape, look_.stateLayer);

    if (look_.kind == BorderKind::None || look_.width <= 0 || !look_.color.isValid())
        return;
    const double w = look_.width;
    QPen pen(look_.color, w);
    pen.setCapStyle(Qt::FlatCap);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    if (look_.kind == BorderKind::Underline) {
        // The line sits half its width above the bottom, so the whole stroke stays inside the box.
        painter->drawLine(QPointF(box.left(), box.bottom() - w / 2), QPointF(box.right(), box.bottom() - w / 2));
        return;
    }
    // The outline, inside the box, starting after the notch and ending before it.
    const QRectF line = box.adjusted(w / 2, w / 2, -w / 2, -w / 2);
    const double lr = std::max(0.0, std::min({r - w / 2, line.width() / 2, line.height() / 2}));
    const bool gap = look_.gapEnd > look_.gapStart;
    QPainterPath path;
    // With a notch the path starts at its right end and runs clockwise around the box, right edge
    // first, ending at its left end. Both ends are clamped to the straight part of the top edge,
    // so a notch of 10 to 40 in that box starts at 40 and stops at 10, leaving the top edge
    // between them undrawn.
    const double start = gap ? std::clamp(look_.gapEnd, line.left() + lr, line.right() - lr) : line.left() + lr;
    path.moveTo(start, line.top());
    path.lineTo(line.right() - lr, line.top());
    path.arcTo(QRectF(line.right() - 2 * lr, line.top(), 2 * lr, 2 * lr), 90, -90);
    path.lineTo(line.right(), line.bottom() - lr);
    path.arcTo(QRectF(line.right() - 2 * lr, line.bottom() - 2 * lr, 2 * lr, 2 * lr), 0, -90);
    path.lineTo(line.left() + lr, line.bottom());
    path.arcTo(QRectF(line.left(), line.bottom() - 2 * lr, 2 * lr, 2 * lr), 270, -90);
    path.lineTo(line.left(), line.top() + lr);
    path.arcTo(QRectF(line.left(), line.top(), 2 * lr, 2 * lr), 180, -90);
    // Leaving the path open keeps the notch unstroked; without a notch the subpath is closed so
    // the corner joins cleanly.
    if (gap)
        path.lineTo(std::clamp(look_.gapStart, line.left() + lr, line.right() - lr), line.top());
    else
        path.closeSubpath();
    painter->drawPath(path);
}

} // namespace fields
