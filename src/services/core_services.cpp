#include "services/core_services.h"

#include "models/control.h"
#include "render/core_service_table.h"
#include "services/qt_window_manager.h"
#include "services/tester_service.h"
#include "services/window_service.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

// The host window of the item that owns the service's binding (the page element).
QQuickWindow *hostWindow(QObject *parent)
{
    for (QObject *o = parent; o; o = o->parent()) {
        if (auto *item = qobject_cast<QQuickItem *>(o))
            return item->window();
    }
    return nullptr;
}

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

void registerCoreServices()
{
    registerCoreServiceFactory("Tester", makeTesterService);
    registerCoreServiceFactory("Window", makeHostWindowService);
}
