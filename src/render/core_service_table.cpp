/*
 * Holds the built-in service names in a mutable array whose rows start with no maker;
 * registerCoreServiceFactory fills a row's maker by name and findCoreServiceFactory reads it back,
 * both by linear exact-match search, so a lookup gets null until that service's maker is
 * registered.
 */
#include "render/core_service_table.h"

#include "models/control.h"

#include <array>

namespace {

// The built-in service names; each maker comes from its service's file through
// `registerCoreServiceFactory`.
std::array kRows{
    CoreServiceRow{"Accelerometer"},
    CoreServiceRow{"Barometer"},
    CoreServiceRow{"Battery"},
    CoreServiceRow{"BrowserContextMenu"},
    CoreServiceRow{"Clipboard"},
    CoreServiceRow{"Connectivity"},
    CoreServiceRow{"FilePicker"},
    CoreServiceRow{"Gyroscope"},
    CoreServiceRow{"HapticFeedback"},
    CoreServiceRow{"Magnetometer"},
    CoreServiceRow{"ScreenBrightness"},
    CoreServiceRow{"SemanticsService"},
    CoreServiceRow{"ShakeDetector"},
    CoreServiceRow{"Share"},
    CoreServiceRow{"SharedPreferences"},
    CoreServiceRow{"StoragePaths"},
    CoreServiceRow{"Tester"},
    CoreServiceRow{"UrlLauncher"},
    CoreServiceRow{"UserAccelerometer"},
    CoreServiceRow{"Wakelock"},
    CoreServiceRow{"Window"},
};

} // namespace

std::span<const CoreServiceRow> coreServiceTable()
{
    return kRows;
}

bool registerCoreServiceFactory(std::string_view typeName, ServiceFactory make)
{
    for (CoreServiceRow &row : kRows) {
        if (typeName == row.typeName) {
            // A second registration for the same name replaces the earlier maker.
            row.make = make;
            return true;
        }
    }
    return false;
}

ServiceFactory findCoreServiceFactory(std::string_view typeName)
{
    // Names in kRows are distinct, so the first match is the only one; a row with no maker yet
    // returns null.
    for (const CoreServiceRow &row : kRows)
        if (typeName == row.typeName)
            return row.make;
    return nullptr;
}
