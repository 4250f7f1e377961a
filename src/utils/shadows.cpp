/*
 * Reads box-shadow maps from protocol values into BoxShadow structs and turns a blur radius into a
 * Gaussian deviation. Each field falls back to its default when missing, so any map yields a
 * shadow; parseBoxShadows accepts either a list or a single map and always returns a vector,
 * possibly empty.
 */
#include "utils/shadows.h"

#include "utils/colors.h"
#include "utils/numbers.h"
#include "utils/transforms.h"

std::optional<BoxShadow> parseBoxShadow(const Value &value, const ColorScheme *scheme)
{
    if (!value.isMap())
        return std::nullopt;
    BoxShadow s;
    // Color names are resolved against the scheme; the fallback is black.
    s.color = parseColor(value["color"], scheme, Qt::black);
    s.offset = parseOffset(value["offset"]).value_or(QPointF());
    s.blurRadius = parseDouble(value["blur_radius"], 0.0);
    s.spreadRadius = parseDouble(value["spread_radius"], 0.0);
    s.blurStyle = parseBlurStyle(value["blur_style"]);
    return s;
}

std::vector<BoxShadow> parseBoxShadows(const Value &value, const ColorScheme *scheme)
{
    std::vector<BoxShadow> out;
    // Inside a list, items that are not maps are dropped silently; a lone value that is not a map
    // gives an empty vector.
    if (value.isList()) {
        for (const Value &item : value.list())
            if (auto s = parseBoxShadow(item, scheme))
                out.push_back(*s);
    } else if (auto s = parseBoxShadow(value, scheme)) {
        out.push_back(*s);
    }
    return out;
}

double shadowSigma(const BoxShadow &shadow)
{
    // The usual conversion of a blur radius into a Gaussian's deviation.
    return shadow.blurRadius > 0 ? shadow.blurRadius * 0.57735 + 0.5 : 0;
}
