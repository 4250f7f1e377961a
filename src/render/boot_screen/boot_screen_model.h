#pragma once

// BootScreenModel: what the boot screen of one session reads: the session's boot status, the
// boot screen options ("bgcolor_light", "spinner_color_dark", "startup_message", ...), the host's
// brightness and the icons of the error view.
//
// showBootOverlay() stacks the boot overlay above an application root: it covers the root while
// the session starts, loads, reconnects or has failed, and fades out whenever the page is ready.

#include "models/boot_status.h"
#include "protocol/value.h"
#include "utils/color_scheme.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

class QQmlEngine;
class QQuickItem;

class BootScreenModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(ObservableBootStatus *status READ status CONSTANT)
    Q_PROPERTY(QVariantMap options READ options CONSTANT)
    Q_PROPERTY(int fadeOutDuration READ fadeOutDuration CONSTANT)
    Q_PROPERTY(bool platformDark READ platformDark NOTIFY lookChanged)
    // The look: dark or light ("theme_mode", else the desktop's brightness, followed while the
    // screen shows) and the colors, each an option decoded as a color text against the default
    // theme of that brightness, else that theme's own.
    Q_PROPERTY(bool dark READ dark NOTIFY lookChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY lookChanged)
    Q_PROPERTY(QColor spinnerColor READ spinnerColor NOTIFY lookChanged)
    Q_PROPERTY(QColor textColor READ textColor NOTIFY lookChanged)
    Q_PROPERTY(QColor errorContainerColor READ errorContainerColor NOTIFY lookChanged)
    Q_PROPERTY(QColor onErrorContainerColor READ onErrorContainerColor NOTIFY lookChanged)
    Q_PROPERTY(QString errorIcon READ errorIcon CONSTANT)
    Q_PROPERTY(QString copyIcon READ copyIcon CONSTANT)
    Q_PROPERTY(QString iconFontFamily READ iconFontFamily CONSTANT)

public:
    BootScreenModel(ObservableBootStatus *status, ValueMap options, QObject *parent = nullptr);

    ObservableBootStatus *status() const { return status_; }
    QVariantMap options() const;
    int fadeOutDuration() const { return fadeOutDurationOf(options_); }
    bool platformDark() const;
    bool dark() const { return look_.dark; }
    QColor backgroundColor() const { return look_.background; }
    QColor spinnerColor() const { return look_.spinner; }
    QColor textColor() const { return look_.text; }
    QColor errorContainerColor() const { return look_.errorContainer; }
    QColor onErrorContainerColor() const { return look_.onErrorContainer; }
    QString errorIcon() const;
    QString copyIcon() const;
    QString iconFontFamily() const;

    Q_INVOKABLE void copyToClipboard(const QString &text) const;

    // "fade_out_duration" of the options as whole milliseconds; 0 when absent or not a number.
    static int fadeOutDurationOf(const ValueMap &options);

    struct Look {
        bool dark = false;
        QColor background, spinner, text, errorContainer, onErrorContainer;
    };
    // The look for `options` on a desktop of brightness `platform`.
    static Look lookFor(const ValueMap &options, Brightness platform);

Q_SIGNALS:
    void lookChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateLook();

    QPointer<ObservableBootStatus> status_;
    ValueMap options_;
    Look look_;
};

// Makes the boot overlay for `model` with `engine` as the topmost child of `parent`, filling it.
// Returns null (and logs why) when the overlay cannot be made. Each time the overlay shows or
// goes, a debug line "Boot overlay: shown" or "Boot overlay: hidden" is written.
QQuickItem *showBootOverlay(QQmlEngine *engine, BootScreenModel *model, QQuickItem *parent);
