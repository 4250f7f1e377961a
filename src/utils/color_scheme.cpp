/*
 * Holds a table describing every color role: its theme-map key, its color-text name and the role
 * it falls back to. The lookups index the table by the role's enum value. ColorScheme::color walks
 * the fallback links until it finds a role the scheme defines. Only the first
 * kProtocolColorRoleCount rows are searched by key or name, so on-background can be a fallback
 * target but is never found from a protocol name or key.
 */
#include "utils/color_scheme.h"

#include <string>

namespace {

// One row of the role table; an empty fallback ends the chain.
struct RoleInfo {
    std::string_view key;
    std::string_view name;
    std::optional<ColorRole> fallback;
};

using R = ColorRole;
// Spells an empty fallback in the table.
constexpr std::optional<ColorRole> none = std::nullopt;

// Rows must stay in the exact order of ColorRole, because info and the name and key lookups use
// the row index as the enum value.
const RoleInfo kRoles[kColorRoleCount] = {
    {"primary", "primary", none},
    {"on_primary", "onprimary", none},
    {"primary_container", "primarycontainer", R::Primary},
    {"on_primary_container", "onprimarycontainer", R::OnPrimary},
    {"primary_fixed", "primaryfixed", R::Primary},
    {"primary_fixed_dim", "primaryfixeddim", R::Primary},
    {"on_primary_fixed", "onprimaryfixed", R::OnPrimary},
    {"on_primary_fixed_variant", "onprimaryfixedvariant", R::OnPrimary},
    {"secondary", "secondary", none},
    {"on_secondary", "onsecondary", none},
    {"secondary_container", "secondarycontainer", R::Secondary},
    {"on_secondary_container", "onsecondarycontainer", R::OnSecondary},
    {"secondary_fixed", "secondaryfixed", R::Secondary},
    {"secondary_fixed_dim", "secondaryfixeddim", R::Secondary},
    {"on_secondary_fixed", "onsecondaryfixed", R::OnSecondary},
    {"on_secondary_fixed_variant", "onsecondaryfixedvariant", R::OnSecondary},
    {"tertiary", "tertiary", R::Secondary},
    {"on_tertiary", "ontertiary", R::OnSecondary},
    {"tertiary_container", "tertiarycontainer", R::Tertiary},
    {"on_tertiary_container", "ontertiarycontainer", R::OnTertiary},
    {"tertiary_fixed", "tertiaryfixed", R::Tertiary},
    {"tertiary_fixed_dim", "tertiaryfixeddim", R::Tertiary},
    {"on_tertiary_fixed", "ontertiaryfixed", R::OnTertiary},
    {"on_tertiary_fixed_variant", "ontertiaryfixedvariant", R::OnTertiary},
    {"error", "error", none},
    {"on_error", "onerror", none},
    {"error_container", "errorcontainer", R::Error},
    {"on_error_container", "onerrorcontainer", R::OnError},
    {"surface", "surface", none},
    {"on_surface", "onsurface", none},
    {"on_surface_variant", "onsurfacevariant", R::OnSurface},
    {"surface_dim", "surfacedim", R::Surface},
    {"surface_bright", "surfacebright", R::Surface},
    {"surface_container_lowest", "surfacecontainerlowest", R::Surface},
    {"surface_container_low", "surfacecontainerlow", R::Surface},
    {"surface_container", "surfacecontainer", R::Surface},
    {"surface_container_high", "surfacecontainerhigh", R::Surface},
    {"surface_container_highest", "surfacecontainerhighest", R::Surface},
    {"surface_tint", "surfacetint", R::Primary},
    {"outline", "outline", R::OnBackground},
    {"outline_variant", "outlinevariant", R::OnBackground},
    {"shadow", "shadow", none},
    {"scrim", "scrim", none},
    {"inverse_surface", "inversesurface", R::OnSurface},
    {"on_inverse_surface", "oninversesurface", R::Surface},
    {"inverse_primary", "inverseprimary", R::OnPrimary},
    {"on_background", "onbackground", R::OnSurface},
};

const RoleInfo &info(ColorRole role)
{
    return kRoles[static_cast<size_t>(role)];
}

} // namespace

std::string_view colorRoleKey(ColorRole role)
{
    return info(role).key;
}

std::string_view colorRoleName(ColorRole role)
{
    return info(role).name;
}

std::optional<ColorRole> colorRoleFromName(std::string_view lowerCaseName)
{
    // A linear scan with an exact comparison, so the caller must lower-case the name first.
    for (size_t i = 0; i < kProtocolColorRoleCount; ++i)
        if (kRoles[i].name == lowerCaseName)
            return static_cast<ColorRole>(i);
    return std::nullopt;
}

std::optional<ColorRole> colorRoleFromKey(std::string_view key)
{
    for (size_t i = 0; i < kProtocolColorRoleCount; ++i)
        if (kRoles[i].key == key)
            return static_cast<ColorRole>(i);
    return std::nullopt;
}

std::optional<QColor> ColorScheme::color(ColorRole role) const
{
    // The chains are at most three long and acyclic.
    for (std::optional<ColorRole> r = role; r; r = info(*r).fallback) {
        // Example: with only primary set, reading primary container finds nothing in its own slot,
        // moves to primary and returns that color; reading outline with nothing set tries
        // on-background, then on-surface, then stops.
        if (const auto &c = roles[static_cast<size_t>(*r)])
            return c;
    }
    // Shadow and scrim get opaque black only after their own slot is empty, so a scheme value set
    // for them still wins.
    if (role == ColorRole::Shadow || role == ColorRole::Scrim)
        return QColor(0, 0, 0);
    return std::nullopt;
}
