#include "services/window_service.h"

#include "backend/mivo_backend.h"
#include "models/control.h"

#include <QPointer>

WindowService *makeWindowService(Control &control, DesktopWindowManager &manager, QObject *parent)
{
    QPointer<MivoBackend> backend = backendOf(control);
    WindowServiceHooks hooks;
    hooks.report = [backend](const QString &event, const WindowState &state) {
        if (backend)
            backend->onWindowEvent(event, state);
    };
    hooks.setStateReader = [backend](WindowStateReader reader) {
        if (backend)
            backend->setWindowStateReader(std::move(reader));
    };
    return new WindowService(control, manager, std::move(hooks), parent);
}
