#pragma once

// The Material color scheme: 46 color roles plus on-background, any of which may be undefined
// (a theme's scheme built from a seed defines them all). Reading a role follows the fallback
// chain of the roles it derives from.

#include <QColor>

#include <array>
#include <optional>
#include <string_view>

enum class Brightness { Dark, Light };

enum class ColorRole {
    Primary, OnPrimary, PrimaryContainer, OnPrimaryContainer,
    PrimaryFixed, PrimaryFixedDim, OnPrimaryFixed, OnPrimaryFixedVariant,
    Secondary, OnSecondary, SecondaryContainer, OnSecondaryContainer,
    SecondaryFixed, SecondaryFixedDim, OnSecondaryFixed, OnSecondaryFixedVariant,
    Tertiary, OnTertiary, TertiaryContainer, OnTertiaryContainer,
    TertiaryFixed, TertiaryFixedDim, OnTertiaryFixed, OnTertiaryFixedVariant,
    Error, OnError, ErrorContainer, OnErrorContainer,
    Surface, OnSurface, OnSurfaceVariant, SurfaceDim, SurfaceBright,
    SurfaceContainerLowest, SurfaceContainerLow, SurfaceContainer, SurfaceContainerHigh,
    SurfaceContainerHighest, SurfaceTint,
    Outline, OutlineVariant, Shadow, Scrim,
    InverseSurface, OnInverseSurface, InversePrimary,
    OnBackground, // not settable from the protocol; outline falls back to it
};
constexpr size_t kColorRoleCount = static_cast<size_t>(ColorRole::OnBackground) + 1;
constexpr size_t kProtocolColorRoleCount = 46;

// "on_primary_container": the key of the theme's "color_scheme" map.
std::string_view colorRoleKey(ColorRole role);
// "onprimarycontainer": the name used in color texts.
std::string_view colorRoleName(ColorRole role);
// Looks a role up by its color-text name, in lower case.
std::optional<ColorRole> colorRoleFromName(std::string_view lowerCaseName);
std::optional<ColorRole> colorRoleFromKey(std::string_view key);

struct ColorScheme {
    Brightness brightness = Brightness::Light;
    std::array<std::optional<QColor>, kColorRoleCount> roles{};

    // The role's own color, else the fallback chain; primary, secondary, error, surface and their
    // on-colors have no fallback; shadow and scrim fall back to opaque black.
    std::optional<QColor> color(ColorRole role) const;
    // color(role) or transparent black.
    QColor at(ColorRole role) const { return color(role).value_or(QColor(0, 0, 0, 0)); }
    void set(ColorRole role, QColor c) { roles[static_cast<size_t>(role)] = c; }
    bool has(ColorRole role) const { return roles[static_cast<size_t>(role)].has_value(); }
};
