#pragma once

// The application's root element: runs the start-up sequence, then places the application root
// (MivoApp) under the boot overlay, which shows the boot screen while the session is not ready
// (starting, loading, reconnecting or failed) and fades out whenever the page is ready. In production mode it also
// starts the embedded program and turns its error end into an error on the boot screen.

#include "app/startup_state.h"
#include "models/boot_status.h"
#include "render/mivo_app.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

class QQmlEngine;

class BootHost : public QQuickItem {
    Q_OBJECT

public:
    // `args`: the process's arguments without the program name.
    // `engine` makes the QML overlay. Without `runStartup` the host only shows the boot screen
    // (for tests of the screen itself).
    BootHost(QStringList args, QQmlEngine *engine, QQuickItem *parent = nullptr, bool runStartup = true);
    ~BootHost() override;

    // The boot screen options; the build's settings unless replaced before the host shows.
    void setBootScreenOptions(ValueMap options) { options_ = std::move(options); }

    MivoApp *app() const { return app_; }

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void attach();
    void start();
    void buildApp();
    // Logs "First page frame" with the next frame once the page is ready (the first time only).
    void markFirstPageFrame();
    void runPythonApp();
    void setupDesktop();

    QStringList processArgs_;
    QQmlEngine *engine_;
    bool runStartup_;
    ValueMap options_;
    bool started_ = false;
    bool firstPageMarked_ = false;
    QPointer<MivoApp> app_;
    QQuickItem *overlay_ = nullptr;
};
