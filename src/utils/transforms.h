#pragma once

// Offsets and the transform family: offset, scale, rotation, flip and a general 4×4 matrix given
// as a recording of constructor and operation calls.

#include "protocol/value.h"
#include "utils/geometry.h"
#include "utils/image_enums.h"

#include <QMatrix4x4>
#include <QPointF>

#include <optional>
#include <vector>

// [x, y] (at least two items) or {"x", "y"} (missing 0.0). Not set → not set. A shorter list or
// a value of another kind throws DecodeError.
std::optional<QPointF> parseOffset(const Value &value);
// A list of offsets, dropping items that give none (and items that cannot be read).
std::vector<QPointF> parseOffsetList(const Value &value);

struct OffsetDetails {
    QPointF offset; // fractions of the content's size
    bool transformHitTests = true;
    std::optional<FilterQuality> filterQuality;
};
std::optional<OffsetDetails> parseOffsetDetails(const Value &value);

struct ScaleDetails {
    std::optional<double> scale, scaleX, scaleY;
    Alignment alignment = Alignment::center();
    std::optional<QPointF> origin;
    bool transformHitTests = true;
    std::optional<FilterQuality> filterQuality;
    double effectiveX() const { return scaleX.value_or(scale.value_or(1.0)); }
    double effectiveY() const { return scaleY.value_or(scale.value_or(1.0)); }
};
std::optional<ScaleDetails> parseScale(const Value &value);

struct RotationDetails {
    double angle = 0.0; // radians, clockwise on screen
    Alignment alignment = Alignment::center();
    std::optional<QPointF> origin;
    bool transformHitTests = true;
    std::optional<FilterQuality> filterQuality;
};
std::optional<RotationDetails> parseRotationDetails(const Value &value);

struct FlipDetails {
    bool flipX = false, flipY = false;
    std::optional<QPointF> origin;
    bool transformHitTests = true;
    std::optional<FilterQuality> filterQuality;
};
std::optional<FlipDetails> parseFlipDetails(const Value &value);

struct TransformDetails {
    QMatrix4x4 matrix;
    std::optional<QPointF> origin;
    std::optional<Alignment> alignment;
    bool transformHitTests = true;
    std::optional<FilterQuality> filterQuality;
};
// {"matrix", "origin", "alignment", "transform_hit_tests", "filter_quality"}. A "matrix" that is
// not a map, or an unknown constructor or operation, throws DecodeError.
std::optional<TransformDetails> parseTransformDetails(const Value &value);

// A matrix recording {"ctor": call, "ops": [call, ...]}, a call being {"name", "args"}.
QMatrix4x4 parseMatrix4(const Value &recording);

// The matrix that applies `transform` to a box of `size`: about `origin` (relative to the
// alignment point, or to the top-left corner without an alignment).
QMatrix4x4 transformAbout(const QMatrix4x4 &transform, QSizeF size, std::optional<Alignment> alignment, std::optional<QPointF> origin);
QMatrix4x4 toMatrix(const ScaleDetails &scale, QSizeF size);
QMatrix4x4 toMatrix(const RotationDetails &rotation, QSizeF size);
QMatrix4x4 toMatrix(const FlipDetails &flip, QSizeF size);
