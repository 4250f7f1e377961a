#pragma once

// The directions in which an item may be swiped away (a dismissible row, a snack bar) and the
// share of its extent a swipe must cover before a release dismisses it.
//
// "startToEnd" and "endToStart" follow the reading direction: under right-to-left text a swipe to
// the left is "startToEnd". "horizontal" and "vertical" allow both ways of their axis; "none"
// allows no swipe.

#include "protocol/value.h"
#include "utils/enums.h"

#include <array>
#include <optional>

enum class DismissDirection { Vertical, Horizontal, EndToStart, StartToEnd, Up, Down, None };
template <> struct EnumTraits<DismissDirection> {
    static constexpr std::array<std::string_view, 7> names{"vertical", "horizontal", "endToStart", "startToEnd",
                                                           "up",       "down",       "none"};
};

// Not set or unknown → "horizontal".
inline DismissDirection parseDismissDirection(const Value &value,
                                              DismissDirection defaultValue = DismissDirection::Horizontal)
{
    return parseEnum(value, defaultValue);
}

// Whether the allowed direction swipes along x (horizontal, startToEnd, endToStart); "none" is
// neither axis.
bool isHorizontalDismiss(DismissDirection direction);
bool isVerticalDismiss(DismissDirection direction);

// The direction of a swipe that moved the item by `extent` (positive: right or down) along its
// axis; 0 is "none".
DismissDirection swipeDirection(bool horizontal, double extent, bool rtl);

// Whether `allowed` lets the item move by `extent` along its axis.
bool swipeAllowed(DismissDirection allowed, double extent, bool rtl);

// A threshold per direction: the fraction of the item's width (height) a swipe must cover.
class DismissThresholds {
public:
    static constexpr double kDefault = 0.4;

    // The threshold of a swipe in `swipe` (a concrete direction): its own entry, else the entry of
    // its axis ("horizontal", "vertical"), else the default.
    double of(DismissDirection swipe) const;
    std::optional<double> entry(DismissDirection direction) const { return values_[size_t(direction)]; }
    void set(DismissDirection direction, double threshold) { values_[size_t(direction)] = threshold; }

    friend bool operator==(const DismissThresholds &, const DismissThresholds &) = default;

private:
    std::array<std::optional<double>, 7> values_{};
};

// A map from direction name (any letter case) to a number. Keys that name no direction, and
// "none", are left out; values that are not numbers count as 0.0. Anything but a map → defaults.
DismissThresholds parseDismissThresholds(const Value &value);
