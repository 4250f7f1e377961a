/*
 * Builds a WindowService whose hooks forward to the control's backend. The backend is held through
 * a QPointer, so each hook checks that it still exists. Icon references resolve to a local asset
 * path or to a file URL's path. Anything else logs a warning and gives an empty path, so no icon
 * is set.
 */
#include "services/window_service.h"

#include "backend/asset_source.h"
#include "backend/mivo_backend.h"
#include "models/control.h"
#include "utils/log.h"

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
    hooks.resolveAsset = [backend](const QString &asset) -> QString {
        // Without a backend, the reference is returned unchanged as the path.
        if (!backend)
            return asset;
        const AssetLocation location = resolveAssetSource(asset, backend->pageUri(), backend->options().assetsDir);
        if (location.local)
            return location.path;
        if (location.url.isLocalFile())
            return location.url.toLocalFile();
        qCWarning(lcServices).noquote() << "The window icon must be a local file or an asset: " +
                                               location.url.toString();
        return QString();
    };
    return new WindowService(control, manager, std::move(hooks), parent);
}
