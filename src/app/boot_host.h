#pragma once

// The application's root element: runs the start-up sequence, then places the application root
// (MivoApp) under the boot overlay, which shows the boot screen until the session reports the
// page ready and then fades out. In production mode it also starts the embedded program and turns
// its error end into an error on the boot screen.

#include "app/startup_state.h"
#include "render/mivo_app.h"
#include "models/boot_status.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>

#include <memory>

class QQmlEngine;

class BootHost : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(ObservableBootStatus *status READ status CONSTANT)
    Q_PROPERTY(QVariantMap options READ options CONSTANT)
    Q_PROPERTY(int fadeOutDuration READ fadeOutDuration CONSTANT)
    Q_PROPERTY(bool platformDark READ platformDark CONSTANT)
    Q_PROPERTY(QString errorIcon READ errorIcon CONSTANT)
    Q_PROPERTY(QString copyIcon READ copyIcon CONSTANT)
    Q_PROPERTY(QString iconFontFamily READ iconFontFamily CONSTANT)

public:
    // `args`: the process's arguments without the program name.
    // `engine` makes the QML overlay. Without `runStartup` the host only shows the boot screen
    // (for tests of the screen itself).
    BootHost(QStringList args, QQmlEngine *engine, QQuickItem *parent = nullptr, bool runStartup = true);
    ~BootHost() override;

    ObservableBootStatus *status() const;
    QVariantMap options() const;
    int fadeOutDuration() const;
    bool platformDark() const;
    QString errorIcon() const;
    QString copyIcon() const;
    QString iconFontFamily() const;

    Q_INVOKABLE void copyToClipboard(const QString &text) const;

    // The boot screen options; the build's settings unless replaced before the host shows.
    void setBootScreenOptions(ValueMap options) { options_ = std::move(options); }

    MivoApp *app() const { return app_; }

    // "fade_out_duration" of the options as whole milliseconds; 0 when absent or not a number.
    static int fadeOutDurationOf(const ValueMap &options);

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void attach();
    void start();
    void buildApp();
    void runPythonApp();
    void setupDesktop();

    QStringList processArgs_;
    QQmlEngine *engine_;
    bool runStartup_;
    ValueMap options_;
    bool started_ = false;
    QPointer<MivoApp> app_;
    QQuickItem *overlay_ = nullptr;
};
