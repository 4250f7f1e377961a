#pragma once

// MivoApp: the application root element. It makes one session backend when first needed (with
// the backend of an enclosing MivoApp as parent backend), disposes it when it goes, and relays
// the errors handler's text as an "error" event. The page's element goes below it.

#include "backend/mivo_app_options.h"
#include "backend/mivo_backend.h"

#include <QQuickItem>

#include <memory>


class MivoApp : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(MivoBackend *backend READ backend CONSTANT)

public:
    explicit MivoApp(MivoAppOptions options, QQuickItem *parent = nullptr);
    ~MivoApp() override;

    MivoBackend *backend();
    // The nearest application root at or above `item`.
    static MivoApp *enclosing(const QQuickItem *item);

private:
    void relayError(const QString &error);

    MivoAppOptions options_;
    std::unique_ptr<MivoBackend> backend_;
};
