#pragma once

// The settings file beside the executable, "harbolt.settings.json", written by the packer
// (`python -m mivo pack`). It overrides the build-time settings for one packed app:
//
//   {"app_name": "notes", "hide_window_on_start": true,
//    "boot_screen_options": {"startup_message": "...", ...}}
//
// "app_name" names the app's data and cache directories (see appDirectoryName).
// "hide_window_on_start" is a bool or a text ("true" / "false", any case; anything else is
// false). "boot_screen_options" is a JSON object, or the Base64 text of one. A key that is absent
// or of another kind keeps the default; a file that is absent keeps all defaults; a file that
// cannot be read or parsed keeps all defaults and logs a warning.

#include "app/startup_state.h"

#include <QString>

inline constexpr const char *kBuildSettingsFileName = "harbolt.settings.json";

// "<executable dir>/harbolt.settings.json"; empty before the application object exists.
QString buildSettingsFilePath();

BuildSettings readBuildSettingsFile(const QString &path, BuildSettings defaults);
