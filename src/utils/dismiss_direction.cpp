/*
 * Sorts dismiss directions by axis and turns a signed swipe extent into a concrete direction,
 * taking reading direction into account. It then checks a swipe against the allowed direction,
 * looks up thresholds with an axis fallback, and parses threshold maps.
 */
#include "utils/dismiss_direction.h"

bool isHorizontalDismiss(DismissDirection d)
{
    return d == DismissDirection::Horizontal || d == DismissDirection::StartToEnd || d == DismissDirection::EndToStart;
}

bool isVerticalDismiss(DismissDirection d)
{
    return d == DismissDirection::Vertical || d == DismissDirection::Up || d == DismissDirection::Down;
}

DismissDirection swipeDirection(bool horizontal, double extent, bool rtl)
{
    if (extent == 0)
        return DismissDirection::None;
    if (!horizontal)
        return extent > 0 ? DismissDirection::Down : DismissDirection::Up;
    // A swipe towards the end of the line: right under left-to-right text, left under right-to-left.
    const bool towardsEnd = (extent > 0) != rtl;
    return towardsEnd ? DismissDirection::StartToEnd : DismissDirection::EndToStart;
}

bool swipeAllowed(DismissDirection allowed, double extent, bool rtl)
{
    if (extent == 0)
        return false;
    switch (allowed) {
    case DismissDirection::Horizontal:
    case DismissDirection::Vertical: return true;
    case DismissDirection::None: return false;
    // A concrete allowed direction must equal the swipe's own direction. For example, with
    // EndToStart allowed under left-to-right text, an extent of +10 gives StartToEnd, so the swipe
    // is refused.
    default: return swipeDirection(isHorizontalDismiss(allowed), extent, rtl) == allowed;
    }
}

double DismissThresholds::of(DismissDirection swipe) const
{
    if (const std::optional<double> own = entry(swipe))
        return *own;
    // For example, StartToEnd with no entry of its own uses the "horizontal" entry, or 0.4 if that
    // is missing too.
    if (isHorizontalDismiss(swipe) && swipe != DismissDirection::Horizontal)
        return entry(DismissDirection::Horizontal).value_or(kDefault);
    if (isVerticalDismiss(swipe) && swipe != DismissDirection::Vertical)
        return entry(DismissDirection::Vertical).value_or(kDefault);
    return kDefault;
}

DismissThresholds parseDismissThresholds(const Value &value)
{
    DismissThresholds out;
    if (!value.isMap())
        return out;
    for (const auto &e : value.map()) {
        if (!e.key.isString())
            continue;
        const std::optional<DismissDirection> d = parseEnum<DismissDirection>(e.key.stringView());
        if (!d || *d == DismissDirection::None)
            continue;
        // A direction given twice, such as "up" and later "UP", keeps the value that comes later
        // in the map.
        out.set(*d, e.value.isNumber() ? e.value.toDouble() : 0.0);
    }
    return out;
}
