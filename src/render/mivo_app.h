#pragma once

// MivoApp: the application root element (the rendering side of a session: the session itself is
// the backend's). It makes one session backend when first needed (with
// the backend of an enclosing MivoApp as parent backend), disposes it when it goes, and relays
// the errors handler's text as an "error" event. The page's ControlWidget goes below it and
// fills its area.

#include "backend/mivo_app_options.h"
#include "backend/mivo_backend.h"
#include "render/box_layout.h"

#include <QQuickItem>

#include <memory>

class ControlWidget;
class QQmlEngine;

class MivoApp : public QQuickItem, public LayoutHost {
    Q_OBJECT
    Q_PROPERTY(MivoBackend *backend READ backend CONSTANT)

public:
    explicit MivoApp(MivoAppOptions options, QQuickItem *parent = nullptr);
    ~MivoApp() override;

    MivoBackend *backend();
    // The nearest application root at or above `item`.
    static MivoApp *enclosing(const QQuickItem *item);
    // The backend of the nearest application root at or above `item`.
    static MivoBackend *backendOf(const QQuickItem *item);

    // Shows the page: its ControlWidget, made with `engine` (or the engine of this item's QML
    // context), fills the root. Until then the root shows nothing.
    void showPage(QQmlEngine *engine = nullptr);
    ControlWidget *pageWidget() const { return pageWidget_; }

    void childLayoutChanged(ControlWidget *child) override;

protected:
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void relayError(const QString &error);

    MivoAppOptions options_;
    std::unique_ptr<MivoBackend> backend_;
    ControlWidget *pageWidget_ = nullptr;
};
