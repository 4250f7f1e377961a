/*
 * Maps platform wire names to TargetPlatform values through one table that is read in both
 * directions; names that are not in the table fall back to the host platform chosen at build time.
 */
#include "models/target_platform.h"

#include <QtGlobal>

namespace {
constexpr struct {
    TargetPlatform platform;
    const char *name;
} kPlatforms[] = {
    {TargetPlatform::Android, "android"}, {TargetPlatform::Fuchsia, "fuchsia"}, {TargetPlatform::IOS, "ios"},
    {TargetPlatform::Linux, "linux"},     {TargetPlatform::MacOS, "macos"},     {TargetPlatform::Windows, "windows"},
};
} // namespace

// Chosen at compile time; any host that is neither Windows nor macOS reports Linux.
TargetPlatform hostTargetPlatform()
{
#if defined(Q_OS_WIN)
    return TargetPlatform::Windows;
#elif defined(Q_OS_MACOS)
    return TargetPlatform::MacOS;
#else
    return TargetPlatform::Linux;
#endif
}

TargetPlatform parseTargetPlatform(const QString &name)
{
    // Lower-casing first makes "IOS" and "ios" match the same entry.
    const QString lower = name.toLower();
    for (const auto &p : kPlatforms)
        if (lower == QLatin1String(p.name))
            return p.platform;
    // An unknown or empty name gets the host platform rather than an error.
    return hostTargetPlatform();
}

const char *targetPlatformName(TargetPlatform platform)
{
    for (const auto &p : kPlatforms)
        if (p.platform == platform)
            return p.name;
    return "linux";
}
