/*
 * Builds the common paint transforms into one matrix and applies it as the item's transform. set()
 * computes the matrix again and calls update() only when it differs from the stored one, so an
 * unchanged layout causes no repaint.
 */
#include "render/common_transform.h"

CommonTransform::CommonTransform(QObject *parent) : QQuickTransform(parent) {}

QMatrix4x4 CommonTransform::compose(const Parts &p, QSizeF size)
{
    QMatrix4x4 m;
    // Outermost on the left: the matrix, flip, offset, scale, rotation.
    if (p.matrix)
        m *= transformAbout(p.matrix->matrix, size, p.matrix->alignment, p.matrix->origin);
    if (p.flip)
        m *= toMatrix(*p.flip, size);
    if (p.offset)
        m.translate(float(p.offset->x() * size.width()), float(p.offset->y() * size.height()));
    if (p.scale)
        m *= toMatrix(*p.scale, size);
    if (p.rotation)
        m *= toMatrix(*p.rotation, size);
    return m;
}

void CommonTransform::set(const Parts &parts, QSizeF size)
{
    const QMatrix4x4 m = compose(parts, size);
    if (m == matrix_)
        return;
    matrix_ = m;
    update();
}

void CommonTransform::applyTo(QMatrix4x4 *matrix) const
{
    *matrix *= matrix_;
}
