#pragma once

// Scrollbar configurations: the "scroll" property of scrollable controls.

#include "protocol/value.h"
#include "utils/borders.h"
#include "utils/enums.h"

#include <optional>

enum class ScrollMode { Auto, Adaptive, Always, Hidden };
template <> struct EnumTraits<ScrollMode> {
    static constexpr std::array<std::string_view, 4> names{"auto", "adaptive", "always", "hidden"};
};

enum class ScrollbarOrientation { Left, Right, Top, Bottom };
template <> struct EnumTraits<ScrollbarOrientation> {
    static constexpr std::array<std::string_view, 4> names{"left", "right", "top", "bottom"};
};

struct ScrollbarConfiguration {
    ScrollMode mode = ScrollMode::Auto;
    std::optional<bool> thumbVisibility, trackVisibility;
    std::optional<double> thickness;
    std::optional<BorderRadius> radius; // the thumb's corners
    std::optional<bool> interactive;
    std::optional<ScrollbarOrientation> orientation;
};

// A mode name ("auto", "adaptive" and "always" show the thumb, "hidden" has thickness 0), or
// {"mode", "thumb_visibility", "track_visibility", "thickness", "radius", "interactive",
// "orientation"} starting from its mode ("radius" a number for every corner, or a map of
// corners). An unknown mode name → not set.
std::optional<ScrollbarConfiguration> parseScrollbarConfiguration(const Value &value);
