/*
 * Ties each application root item to a backend created on first use, linked to the backend of the
 * nearest enclosing root and disposed with the item. The handler's errors are relayed as "error"
 * events.
 */
#include "backend/mivo_app.h"

#include "backend/mivo_app_errors_handler.h"
#include "backend/mivo_backend.h"

MivoApp::MivoApp(MivoAppOptions options, QQuickItem *parent) : QQuickItem(parent), options_(std::move(options)) {}

MivoApp::~MivoApp()
{
    // There is nothing to dispose when backend() was never called.
    if (backend_)
        backend_->dispose();
}

MivoApp *MivoApp::enclosing(const QQuickItem *item)
{
    // The walk starts at the item itself, so a root looks from its parent to avoid finding itself.
    for (QQuickItem *i = const_cast<QQuickItem *>(item); i; i = i->parentItem())
        if (auto *app = qobject_cast<MivoApp *>(i))
            return app;
    return nullptr;
}

MivoBackend *MivoBackend::of(const QQuickItem *item)
{
    MivoApp *app = MivoApp::enclosing(item);
    return app ? app->backend() : nullptr;
}

MivoBackend *MivoApp::backend()
{
    if (!backend_) {
        MivoApp *outer = parentItem() ? enclosing(parentItem()) : nullptr;
        // The outer root's backend is created first if needed, so a parent backend always exists
        // before its child.
        backend_ = std::make_unique<MivoBackend>(options_, outer ? outer->backend() : nullptr);
        if (MivoAppErrorsHandler *handler = options_.errorsHandler)
            QObject::connect(handler, &MivoAppErrorsHandler::errorChanged, this, &MivoApp::relayError);
    }
    return backend_.get();
}

void MivoApp::relayError(const QString &error)
{
    MivoBackend *b = backend();
    // Without a control id the error goes to this app's own page. With one, it goes to that
    // control in the parent backend, and is dropped when there is no parent.
    if (!options_.controlId) {
        b->triggerControlEvent(*b->page(), QStringLiteral("error"), Value(error));
    } else if (MivoBackend *parent = b->parentBackend()) {
        parent->triggerControlEventById(*options_.controlId, QStringLiteral("error"), Value(error));
    }
}
