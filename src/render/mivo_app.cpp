/*
 * Roots a page in the item tree. The first backend() call builds the session backend, chained to
 * the backend of the nearest enclosing MivoApp and wired to the errors handler. showPage makes the
 * page's ControlWidget once. After that, every size change or child layout change schedules a
 * polish, which measures the widget against a tight box of the root's size and places it at the
 * origin.
 */
#include "render/mivo_app.h"

#include "backend/mivo_app_errors_handler.h"
#include "backend/mivo_backend.h"
#include "render/control_widget.h"
#include "render/element_factory.h"

#include <QQmlContext>
#include <QQmlEngine>

MivoApp::MivoApp(MivoAppOptions options, QQuickItem *parent) : QQuickItem(parent), options_(std::move(options)) {}

MivoApp::~MivoApp()
{
    // The page's elements go before the session they read.
    delete pageWidget_;
    pageWidget_ = nullptr;
    // Dispose runs only when a backend was made; the destructor never creates one.
    if (backend_)
        backend_->dispose();
}

MivoApp *MivoApp::enclosing(const QQuickItem *item)
{
    for (QQuickItem *i = const_cast<QQuickItem *>(item); i; i = i->parentItem())
        if (auto *app = qobject_cast<MivoApp *>(i))
            return app;
    return nullptr;
}

MivoBackend *MivoApp::backendOf(const QQuickItem *item)
{
    MivoApp *app = MivoApp::enclosing(item);
    return app ? app->backend() : nullptr;
}

MivoBackend *MivoApp::backend()
{
    if (!backend_) {
        // The search starts at the parent item because enclosing(this) would return this root
        // itself.
        MivoApp *outer = parentItem() ? enclosing(parentItem()) : nullptr;
        backend_ = std::make_unique<MivoBackend>(options_, outer ? outer->backend() : nullptr);
        if (MivoAppErrorsHandler *handler = options_.errorsHandler)
            QObject::connect(handler, &MivoAppErrorsHandler::errorChanged, this, &MivoApp::relayError);
    }
    return backend_.get();
}

void MivoApp::relayError(const QString &error)
{
    MivoBackend *b = backend();
    // Without a control id this root raises the error on its own page. With an id it sends the
    // error to that control through the parent backend, and it sends nothing when there is no
    // parent backend.
    if (!options_.controlId) {
        b->triggerControlEvent(*b->page(), QStringLiteral("error"), Value(error));
    } else if (MivoBackend *parent = b->parentBackend()) {
        parent->triggerControlEventById(*options_.controlId, QStringLiteral("error"), Value(error));
    }
}

void MivoApp::showPage(QQmlEngine *engine)
{
    if (pageWidget_)
        return;
    if (!engine)
        engine = qmlEngine(this);
    if (!engine)
        return;
    element_factory::prepareEngine(engine);
    if (!qmlContext(this))
        QQmlEngine::setContextForObject(this, engine->rootContext());
    MivoBackend *b = backend();
    pageWidget_ = ControlWidget::create(b->page(), this);
    polish();
}

void MivoApp::childLayoutChanged(ControlWidget *)
{
    polish();
}

void MivoApp::updatePolish()
{
    if (!pageWidget_)
        return;
    pageWidget_->measure(box::tight(size()));
    pageWidget_->setPosition({0, 0});
    pageWidget_->setSize(size());
}

void MivoApp::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        polish();
}
