/*
 * Fills the core service table with one factory per built-in service name, mostly the services'
 * own make functions. "Window" is the exception: its factory finds the Qt Quick window that hosts
 * the parent item, wraps it in a QtWindowManager and then makes the WindowService over it. That
 * factory returns null when no hosting window is found.
 */
#include "services/core_services.h"

#include "models/control.h"
#include "render/core_service_table.h"
#include "services/battery_service.h"
#include "services/brightness_service.h"
#include "services/clipboard_service.h"
#include "services/connectivity_service.h"
#include "services/feedback_services.h"
#include "services/file_picker_service.h"
#include "services/preferences_service.h"
#include "services/qt_window_manager.h"
#include "services/semantics_service.h"
#include "services/sensor_services.h"
#include "services/share_service.h"
#include "services/storage_paths_service.h"
#include "services/tester_service.h"
#include "services/url_launcher_service.h"
#include "services/wakelock_service.h"
#include "services/window_service.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

// The host window of the item that owns the service's binding (the page element).
QQuickWindow *hostWindow(QObject *parent)
{
    // Walks up the QObject parent chain and takes the window of the first QQuickItem it meets.
    // That window can itself be null when the item is not in a scene.
    for (QObject *o = parent; o; o = o->parent()) {
        if (auto *item = qobject_cast<QQuickItem *>(o))
            return item->window();
    }
    return nullptr;
}

// The manager is created without a parent, handed to makeWindowService by reference, and then
// reparented to the service, so it is deleted together with the service.
MivoService *makeHostWindowService(Control &control, QObject *parent)
{
    QQuickWindow *window = hostWindow(parent);
    if (!window)
        return nullptr;
    auto *manager = new QtWindowManager(window);
    WindowService *service = makeWindowService(control, *manager, parent);
    manager->setParent(service);
    return service;
}

} // namespace

// Each call maps the service name the page uses to its factory. HapticFeedback and
// BrowserContextMenu both build a NoOpService, differing only in name and method list.
void registerCoreServices()
{
    registerCoreServiceFactory("Tester", makeTesterService);
    registerCoreServiceFactory("Window", makeHostWindowService);
    registerCoreServiceFactory("Clipboard", makeClipboardService);
    registerCoreServiceFactory("FilePicker", makeFilePickerService);
    registerCoreServiceFactory("SharedPreferences", makePreferencesService);
    registerCoreServiceFactory("StoragePaths", makeStoragePathsService);
    registerCoreServiceFactory("UrlLauncher", makeUrlLauncherService);
    registerCoreServiceFactory("Share", makeShareService);
    registerCoreServiceFactory("HapticFeedback", makeHapticFeedbackService);
    registerCoreServiceFactory("BrowserContextMenu", makeBrowserContextMenuService);
    registerCoreServiceFactory("SemanticsService", makeSemanticsService);
    registerCoreServiceFactory("Accelerometer", makeAccelerometerService);
    registerCoreServiceFactory("UserAccelerometer", makeUserAccelerometerService);
    registerCoreServiceFactory("Gyroscope", makeGyroscopeService);
    registerCoreServiceFactory("Magnetometer", makeMagnetometerService);
    registerCoreServiceFactory("Barometer", makeBarometerService);
    registerCoreServiceFactory("ShakeDetector", makeShakeDetectorService);
    registerCoreServiceFactory("Battery", makeBatteryService);
    registerCoreServiceFactory("Connectivity", makeConnectivityService);
    registerCoreServiceFactory("Wakelock", makeWakelockService);
    registerCoreServiceFactory("ScreenBrightness", makeScreenBrightnessService);
}
