#pragma once

// Linear, radial and sweep gradients.

#include "protocol/value.h"
#include "utils/color_scheme.h"
#include "utils/geometry.h"
#include "utils/image_enums.h"

#include <QColor>
#include <QGradient>
#include <QRectF>

#include <numbers>
#include <optional>
#include <vector>

struct Gradient {
    enum class Type { Linear, Radial, Sweep };
    Type type = Type::Linear;
    std::vector<QColor> colors;
    std::vector<double> stops;      // empty: evenly spaced
    std::optional<double> rotation; // radians, about the centre of the painted box
    TileMode tileMode = TileMode::Clamp;
    // linear
    Alignment begin = Alignment::centerLeft();
    Alignment end = Alignment::centerRight();
    // radial and sweep
    Alignment center = Alignment::center();
    double radius = 0.5; // fraction of the shorter side
    std::optional<Alignment> focal;
    double focalRadius = 0.0;
    double startAngle = 0.0;
    double endAngle = 2 * std::numbers::pi;

    // The stops to paint with: the given ones, or evenly spaced ones.
    std::vector<double> effectiveStops() const;
    // A QGradient for a box `rect` (rotation is left to the painter's transform). Qt has no
    // decal tile mode; it paints as clamp.
    QGradient toQGradient(const QRectF &rect) const;
};

// "_type" "linear", "radial" or "sweep" (exact); another type → not set. "colors" must be a list
// of valid color texts, else DecodeError. Stops that are not numbers are dropped; a stop list
// whose length then differs from the colors' is dropped too (the gradient is evenly spaced).
std::optional<Gradient> parseGradient(const Value &value, const ColorScheme *scheme);

// A gradient's "colors": a list of valid color texts, else DecodeError (every gradient format
// reads its colors this way).
std::vector<QColor> parseGradientColors(const Value &colors, const ColorScheme *scheme);
