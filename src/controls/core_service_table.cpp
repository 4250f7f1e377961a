#include "controls/core_service_table.h"

#include "models/control.h"
#include "services/tester_service.h"

#include <array>

namespace {

// What each service is made with (its own file says how): sensors start enabled, not yet
// listening, sampling every 200 ms; battery and connectivity get a fresh status source; screen
// brightness the process-wide brightness source; the test driver an empty finder table. The
// window service needs the host window and is made by the page, which has it.
constexpr std::array kRows{
    CoreServiceRow{"Accelerometer", nullptr},
    CoreServiceRow{"Barometer", nullptr},
    CoreServiceRow{"Battery", nullptr},
    CoreServiceRow{"BrowserContextMenu", nullptr},
    CoreServiceRow{"Clipboard", nullptr},
    CoreServiceRow{"Connectivity", nullptr},
    CoreServiceRow{"FilePicker", nullptr},
    CoreServiceRow{"Gyroscope", nullptr},
    CoreServiceRow{"HapticFeedback", nullptr},
    CoreServiceRow{"Magnetometer", nullptr},
    CoreServiceRow{"ScreenBrightness", nullptr},
    CoreServiceRow{"SemanticsService", nullptr},
    CoreServiceRow{"ShakeDetector", nullptr},
    CoreServiceRow{"Share", nullptr},
    CoreServiceRow{"SharedPreferences", nullptr},
    CoreServiceRow{"StoragePaths", nullptr},
    CoreServiceRow{"Tester", makeTesterService},
    CoreServiceRow{"UrlLauncher", nullptr},
    CoreServiceRow{"UserAccelerometer", nullptr},
    CoreServiceRow{"Wakelock", nullptr},
    CoreServiceRow{"Window", nullptr},
};

} // namespace

std::span<const CoreServiceRow> coreServiceTable()
{
    return kRows;
}

ServiceFactory findCoreServiceFactory(std::string_view typeName)
{
    for (const CoreServiceRow &row : kRows)
        if (typeName == row.typeName)
            return row.make;
    return nullptr;
}
