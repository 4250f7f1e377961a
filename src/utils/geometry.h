#pragma once

// Alignments, edge insets, sizes, box constraints and expansion weights.

#include "protocol/value.h"

#include <QMarginsF>
#include <QPointF>
#include <QSizeF>

#include <cstdint>
#include <limits>
#include <optional>

// A point in a box relative to its centre: -1 is left/top, 1 right/bottom, (0, 0) the centre.
struct Alignment {
    double x = 0.0;
    double y = 0.0;
    // The point of a `size` box this alignment names.
    QPointF pointIn(QSizeF size) const { return {(1 + x) * size.width() / 2, (1 + y) * size.height() / 2}; }
    // Where a `child` box sits inside a `parent` box.
    QPointF inscribe(QSizeF child, QSizeF parent) const
    {
        return {(1 + x) * (parent.width() - child.width()) / 2, (1 + y) * (parent.height() - child.height()) / 2};
    }
    friend bool operator==(const Alignment &, const Alignment &) = default;

    static constexpr Alignment topLeft() { return {-1, -1}; }
    static constexpr Alignment topCenter() { return {0, -1}; }
    static constexpr Alignment topRight() { return {1, -1}; }
    static constexpr Alignment centerLeft() { return {-1, 0}; }
    static constexpr Alignment center() { return {0, 0}; }
    static constexpr Alignment centerRight() { return {1, 0}; }
    static constexpr Alignment bottomLeft() { return {-1, 1}; }
    static constexpr Alignment bottomCenter() { return {0, 1}; }
    static constexpr Alignment bottomRight() { return {1, 1}; }
};

// {"x": x, "y": y}, a missing coordinate 0.0; anything else → not set.
std::optional<Alignment> parseAlignment(const Value &value);
Alignment parseAlignment(const Value &value, Alignment defaultValue);

struct EdgeInsets {
    double left = 0, top = 0, right = 0, bottom = 0;
    double horizontal() const { return left + right; }
    double vertical() const { return top + bottom; }
    QMarginsF toMargins() const { return {left, top, right, bottom}; }
    static EdgeInsets all(double v) { return {v, v, v, v}; }
    friend bool operator==(const EdgeInsets &, const EdgeInsets &) = default;
};

// Start and end follow the reading direction.
struct EdgeInsetsDirectional {
    double start = 0, top = 0, end = 0, bottom = 0;
    EdgeInsets resolve(bool rightToLeft) const
    {
        return rightToLeft ? EdgeInsets{end, top, start, bottom} : EdgeInsets{start, top, end, bottom};
    }
    friend bool operator==(const EdgeInsetsDirectional &, const EdgeInsetsDirectional &) = default;
};

// A number n → n on every side; {"left", "top", "right", "bottom"}, missing sides 0.
// Also known as parseMargin / parsePadding.
std::optional<EdgeInsets> parseEdgeInsets(const Value &value);
EdgeInsets parseEdgeInsets(const Value &value, EdgeInsets defaultValue);
inline std::optional<EdgeInsets> parseMargin(const Value &value) { return parseEdgeInsets(value); }
inline std::optional<EdgeInsets> parsePadding(const Value &value) { return parseEdgeInsets(value); }
// The same forms; "left" gives start and "right" gives end.
std::optional<EdgeInsetsDirectional> parseEdgeInsetsDirectional(const Value &value);

// {"width", "height"}, both numbers; otherwise not set.
std::optional<QSizeF> parseSize(const Value &value);

struct BoxConstraints {
    static constexpr double kInfinity = std::numeric_limits<double>::infinity();
    double minWidth = 0, maxWidth = kInfinity, minHeight = 0, maxHeight = kInfinity;
    bool isTight() const { return minWidth >= maxWidth && minHeight >= maxHeight; }
    QSizeF constrain(QSizeF size) const;
    friend bool operator==(const BoxConstraints &, const BoxConstraints &) = default;
};

// {"min_width" 0, "min_height" 0, "max_width" ∞, "max_height" ∞}. Values a layout cannot use
// are repaired: NaN takes the default, a negative minimum becomes 0, a maximum below its minimum
// becomes the minimum.
std::optional<BoxConstraints> parseBoxConstraints(const Value &value);

// true → 1, false → 0, an integer (or what parseInt reads) → itself; otherwise `defaultValue`.
int64_t parseExpand(const Value &value, int64_t defaultValue);
