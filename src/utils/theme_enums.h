#pragma once

// Theme mode, brightness, visual density and page transitions.

#include "utils/color_scheme.h"
#include "utils/enums.h"

template <> struct EnumTraits<Brightness> {
    static constexpr std::array<std::string_view, 2> names{"dark", "light"};
};
inline Brightness parseBrightness(const Value &v, Brightness defaultValue) { return parseEnum(v, defaultValue); }

enum class ThemeMode { System, Light, Dark };
template <> struct EnumTraits<ThemeMode> {
    static constexpr std::array<std::string_view, 3> names{"system", "light", "dark"};
};

enum class VisualDensity { AdaptivePlatformDensity, Comfortable, Compact, Standard };
template <> struct EnumTraits<VisualDensity> {
    static constexpr std::array<std::string_view, 4> names{"adaptivePlatformDensity", "comfortable", "compact", "standard"};
};
inline VisualDensity parseVisualDensity(const Value &v, VisualDensity defaultValue) { return parseEnum(v, defaultValue); }

// The density's adjustment to control sizes, in steps of 4 logical pixels (0 standard, -1
// comfortable, -2 compact); the platform density of a desktop is compact.
struct DensityDelta {
    double horizontal = 0, vertical = 0;
};
DensityDelta densityDelta(VisualDensity density);

enum class PageTransition { FadeUpwards, OpenUpwards, Cupertino, Zoom, None, Predictive, FadeForwards };
template <> struct EnumTraits<PageTransition> {
    static constexpr std::array<std::string_view, 7> names{"fadeUpwards", "openUpwards", "cupertino", "zoom", "none", "predictive", "fadeForwards"};
};
inline std::optional<PageTransition> parseTransitionsBuilder(const Value &v) { return parseEnum<PageTransition>(v); }

// The design the page draws its controls in.
enum class PageDesign { Material, Cupertino };
