#pragma once

// The target platform of the page ("platform" property): the look and behaviour that elements
// adapt to. Unknown or missing names fall back to the platform the program runs on.

#include "utils/layout_enums.h" // TargetPlatform

#include <QString>

TargetPlatform hostTargetPlatform();
// Compared ignoring letter case; anything else gives hostTargetPlatform().
TargetPlatform parseTargetPlatform(const QString &name);
// The wire name: "android", "fuchsia", "ios", "linux", "macos", "windows".
const char *targetPlatformName(TargetPlatform platform);
