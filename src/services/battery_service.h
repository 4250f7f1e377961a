#pragma once

// The "Battery" service: the charge level, the charging state and battery-save mode.
//
// The level and state come from UPower's display device on the system bus
// (org.freedesktop.UPower, .../devices/DisplayDevice), else from the kernel's power-supply files
// (/sys/class/power_supply/*/capacity and status of a "Battery"); battery-save mode is
// power-profiles-daemon's "power-saver" profile. While "state_change" is subscribed the service
// listens to UPower's property changes and sends {"state": name} whenever the state changes.
//
// Methods: "get_battery_level" → integer or null (a host that cannot tell is logged),
// "get_battery_state" → "full", "charging", "connectedNotCharging", "discharging" or "unknown",
// "is_in_battery_save_mode" → bool.

#include "services/method_service.h"

#include <QDBusConnection>

struct BatteryHost {
    QDBusConnection systemBus = QDBusConnection::systemBus();
    QString powerSupplyDir = QStringLiteral("/sys/class/power_supply");
};

// UPower's device state number as a state name.
QString batteryStateName(uint upowerState);
// The kernel's power-supply "status" text as a state name.
QString batteryStateFromStatus(const QString &status);

class BatteryService : public MethodService {
    Q_OBJECT

public:
    BatteryService(Control &control, BatteryHost host, QObject *parent = nullptr);

    void init() override;
    void update() override;
    void dispose() override;

    bool listening() const { return listening_; }

protected:
    void handle(const QString &method, const Value &args, MethodReply reply) override;

private Q_SLOTS:
    void onPropertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &invalidated);

private:
    void syncListener();
    void readDevice(std::function<void(const QVariantMap &device, const QString &error)> done);
    // The first battery of the power-supply files: its directory, or empty.
    QString powerSupplyBattery() const;

    BatteryHost host_;
    bool listening_ = false;
    QString lastState_;
};

MivoService *makeBatteryService(Control &control, QObject *parent);
