#pragma once

// The host's device facts for the page method "get_device_info": a map with a fixed set of keys
// in a fixed order. The key set comes from the desktop platform the protocol was first written
// for; on this host each key carries the nearest fact the operating system has (the kernel's
// version numbers, the distribution's name and version, the machine id) and null where the host
// has no such fact.

#include "protocol/value.h"
#include "utils/color_scheme.h" // Brightness

ValueMap deviceInfo();

// The system's preferred locales, as locale maps ("language_code", "country_code",
// "script_code"), most preferred first.
ValueList systemLocales();

// The desktop's light or dark preference, read from the application palette.
Brightness hostBrightness();
