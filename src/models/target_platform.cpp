#include "models/target_platform.h"

#include <QtGlobal>

namespace {
constexpr struct {
    TargetPlatform platform;
    const char *name;
} kPlatforms[] = {
    {TargetPlatform::android, "android"}, {TargetPlatform::fuchsia, "fuchsia"}, {TargetPlatform::iOS, "ios"},
    {TargetPlatform::linux, "linux"},     {TargetPlatform::macOS, "macos"},     {TargetPlatform::windows, "windows"},
};
} // namespace

TargetPlatform hostTargetPlatform()
{
#if defined(Q_OS_WIN)
    return TargetPlatform::windows;
#elif defined(Q_OS_MACOS)
    return TargetPlatform::macOS;
#else
    return TargetPlatform::linux;
#endif
}

TargetPlatform parseTargetPlatform(const QString &name)
{
    const QString lower = name.toLower();
    for (const auto &p : kPlatforms)
        if (lower == QLatin1String(p.name))
            return p.platform;
    return hostTargetPlatform();
}

const char *targetPlatformName(TargetPlatform platform)
{
    for (const auto &p : kPlatforms)
        if (p.platform == platform)
            return p.name;
    return "linux";
}
