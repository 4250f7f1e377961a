#pragma once

// The paint-only transforms of the common properties as one item transform: rotation, then
// scale, offset, flip and the general matrix (innermost first), each about its own alignment or
// origin within the content's box.

#include "utils/transforms.h"

#include <QMatrix4x4>
#include <QQuickTransform>
#include <QSizeF>

#include <optional>

class CommonTransform : public QQuickTransform {
public:
    struct Parts {
        std::optional<RotationDetails> rotation;
        std::optional<ScaleDetails> scale;
        std::optional<QPointF> offset; // fractions of the box size
        std::optional<FlipDetails> flip;
        std::optional<TransformDetails> matrix;
        bool isIdentity() const { return !rotation && !scale && !offset && !flip && !matrix; }
    };

    explicit CommonTransform(QObject *parent = nullptr);

    // Recomputes the matrix for `parts` over a box of `size`; tells the item when it changed.
    void set(const Parts &parts, QSizeF size);
    const QMatrix4x4 &matrix() const { return matrix_; }

    void applyTo(QMatrix4x4 *matrix) const override;

    static QMatrix4x4 compose(const Parts &parts, QSizeF size);

private:
    QMatrix4x4 matrix_;
};
