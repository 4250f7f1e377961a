#pragma once

// The "ScreenBrightness" service. Brightness is a number from 0 to 1 (a share of the backlight's
// maximum).
//
// The system brightness is the first backlight's (/sys/class/backlight/<name>/brightness over
// max_brightness); it is changed through logind (org.freedesktop.login1 Session.SetBrightness,
// which lets the user of the seat change it without privileges), or by writing the file when it
// is writable. A host without a backlight cannot change it: "can_change_system_screen_brightness"
// answers false and reading or setting it fails. The application brightness is the app's own
// wish (a desktop cannot dim one window): it starts as the system brightness and is kept until
// reset. While "system_screen_brightness_change" is subscribed the backlight is read twice a
// second and changes are sent; "application_screen_brightness_change" is sent when the
// application brightness changes.

#include "services/method_service.h"

#include <QDBusConnection>
#include <QTimer>

#include <optional>

struct BrightnessHost {
    QDBusConnection systemBus = QDBusConnection::systemBus();
    QString backlightDir = QStringLiteral("/sys/class/backlight");
};

class ScreenBrightnessService : public MethodService {
    Q_OBJECT

public:
    ScreenBrightnessService(Control &control, BrightnessHost host, QObject *parent = nullptr);

    void init() override;
    void update() override;
    void dispose() override;

    bool watchingSystem() const { return poll_.isActive(); }

protected:
    void handle(const QString &method, const Value &args, MethodReply reply) override;

private:
    struct Backlight {
        QString name, dir;
        int max = 0;
    };
    std::optional<Backlight> backlight() const;
    std::optional<double> systemBrightness() const;
    void setSystem(double value, MethodReply reply);
    void setApplication(std::optional<double> value);
    void sync();

    BrightnessHost host_;
    std::optional<double> application_;
    std::optional<double> lastSystem_;
    bool animate_ = true;
    bool autoReset_ = true;
    QTimer poll_;
};

MivoService *makeScreenBrightnessService(Control &control, QObject *parent);
