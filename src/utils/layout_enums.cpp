/*
 * Chooses the host platform at compile time from Qt's OS macros; any other system, Linux included,
 * yields Linux.
 */
#include "utils/layout_enums.h"

#include <QtGlobal>

TargetPlatform hostPlatform()
{
#if defined(Q_OS_WIN)
    return TargetPlatform::Windows;
#elif defined(Q_OS_MACOS)
    return TargetPlatform::MacOS;
#elif defined(Q_OS_IOS)
    return TargetPlatform::IOS;
#elif defined(Q_OS_ANDROID)
    return TargetPlatform::Android;
#else
    return TargetPlatform::Linux;
#endif
}
