/*
 * Reads layout values from protocol values: alignments, edge insets (as a map or one number for
 * all sides), sizes, box constraints and expand counts. Each parser comes in a not-set form and a
 * form with a default. Missing components fall back to zero or, for maxima, to infinity.
 * BoxConstraints::constrain clamps a size into the parsed ranges.
 */
#include "utils/geometry.h"

#include "utils/numbers.h"

#include <algorithm>
#include <cmath>

std::optional<Alignment> parseAlignment(const Value &value)
{
    if (!value.isMap())
        return std::nullopt;
    // Any map counts as an alignment; a missing x or y is 0.0.
    return Alignment{parseDouble(value["x"], 0.0), parseDouble(value["y"], 0.0)};
}

Alignment parseAlignment(const Value &value, Alignment defaultValue)
{
    return parseAlignment(value).value_or(defaultValue);
}

std::optional<EdgeInsets> parseEdgeInsets(const Value &value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.isMap()) {
        return EdgeInsets{parseDouble(value["left"], 0.0), parseDouble(value["top"], 0.0),
                          parseDouble(value["right"], 0.0), parseDouble(value["bottom"], 0.0)};
    }
    // A single number applies to all four sides. For example, 8 gives 8 on every side.
    if (auto n = parseDouble(value))
        return EdgeInsets::all(*n);
    return std::nullopt;
}

EdgeInsets parseEdgeInsets(const Value &value, EdgeInsets defaultValue)
{
    return parseEdgeInsets(value).value_or(defaultValue);
}

std::optional<EdgeInsetsDirectional> parseEdgeInsetsDirectional(const Value &value)
{
    auto insets = parseEdgeInsets(value);
    if (!insets)
        return std::nullopt;
    // The directional insets take the same four numbers in the same order, so the "left" and
    // "right" keys fill its first and third fields.
    return EdgeInsetsDirectional{insets->left, insets->top, insets->right, insets->bottom};
}

std::optional<QSizeF> parseSize(const Value &value)
{
    if (!value.isMap())
        return std::nullopt;
    const Value &w = value["width"];
    const Value &h = value["height"];
    // Both sides must be numbers. A map with only "width" gives not set rather than a partial
    // size.
    if (!w.isNumber() || !h.isNumber())
        return std::nullopt;
    return QSizeF(w.toDouble(), h.toDouble());
}

QSizeF BoxConstraints::constrain(QSizeF size) const
{
    // Taking the larger of min and max keeps std::clamp's precondition. For example, min 50 with
    // max 30 clamps into 50..50.
    return {std::clamp(size.width(), minWidth, std::max(minWidth, maxWidth)),
            std::clamp(size.height(), minHeight, std::max(minHeight, maxHeight))};
}

std::optional<BoxConstraints> parseBoxConstraints(const Value &value)
{
    if (!value.isMap())
        return std::nullopt;
    auto read = [&](const char *key, double def) {
        double d = parseDouble(value[key], def);
        // A NaN component falls back to the key's default, just like a missing one.
        return std::isnan(d) ? def : d;
    };
    BoxConstraints c;
    c.minWidth = std::max(0.0, read("min_width", 0.0));
    c.minHeight = std::max(0.0, read("min_height", 0.0));
    // A maximum below its minimum is raised to the minimum. For example, min_width 100 with
    // max_width 50 gives a maximum of 100.
    c.maxWidth = std::max(c.minWidth, read("max_width", BoxConstraints::kInfinity));
    c.maxHeight = std::max(c.minHeight, read("max_height", BoxConstraints::kInfinity));
    if (std::isinf(c.minWidth))
        c.minWidth = 0; // an infinite minimum cannot be laid out
    if (std::isinf(c.minHeight))
        c.minHeight = 0;
    return c;
}

int64_t parseExpand(const Value &value, int64_t defaultValue)
{
    // true counts as 1 and false as 0. Any other value goes through parseInt with the caller's
    // default.
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    return parseInt(value, defaultValue);
}
