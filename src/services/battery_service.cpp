/*
 * Answers the Battery service's method calls and sends state changes. Each level or state request
 * first reads the UPower display device's properties through readDevice and uses them only when
 * hasBattery accepts them; otherwise it falls back to the first power-supply directory typed as a
 * battery. syncListener runs on init and on every update; it connects or disconnects the
 * PropertiesChanged listener to match whether a state_change handler exists, and listening_
 * records the outcome. onPropertiesChanged compares each reported state with lastState_, so only
 * real changes are sent.
 */
#include "services/battery_service.h"

#include "render/control_access.h"
#include "services/dbus_call.h"
#include "utils/log.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace {

const QString kUPower = QStringLiteral("org.freedesktop.UPower");
const QString kDisplayDevice = QStringLiteral("/org/freedesktop/UPower/devices/DisplayDevice");
const QString kDeviceInterface = QStringLiteral("org.freedesktop.UPower.Device");

// Only the first line is read, trimmed; a file that cannot be opened gives an empty string.
QString readLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readLine()).trimmed();
}

// A display device that stands for a real battery (UPower reports one even without).
bool hasBattery(const QVariantMap &device)
{
    // A failed read gives an empty map, whose missing keys convert to false and 0, so it counts as
    // no battery.
    return device.value(QStringLiteral("IsPresent")).toBool() && device.value(QStringLiteral("Type")).toUInt() == 2;
}

} // namespace

QString batteryStateName(uint upowerState)
{
    // Numbers outside 1 to 6 give "unknown".
    switch (upowerState) {
    case 1: return QStringLiteral("charging");
    case 2:                                       // discharging
    case 3:                                       // empty
    case 6: return QStringLiteral("discharging"); // pending discharge
    case 4: return QStringLiteral("full");
    case 5: return QStringLiteral("connectedNotCharging"); // pending charge
    default: return QStringLiteral("unknown");
    }
}

QString batteryStateFromStatus(const QString &status)
{
    // Case and surrounding space are ignored: " Not Charging" gives "connectedNotCharging"; any
    // other text, such as "Unknown", gives "unknown".
    const QString s = status.trimmed().toLower();
    if (s == QLatin1String("charging"))
        return QStringLiteral("charging");
    if (s == QLatin1String("discharging"))
        return QStringLiteral("discharging");
    if (s == QLatin1String("full"))
        return QStringLiteral("full");
    if (s == QLatin1String("not charging"))
        return QStringLiteral("connectedNotCharging");
    return QStringLiteral("unknown");
}

BatteryService::BatteryService(Control &control, BatteryHost host, QObject *parent)
    : MethodService(control, QStringLiteral("Battery"), parent), host_(std::move(host))
{
}

void BatteryService::init()
{
    MethodService::init();
    // Brings the listener in line with the handlers the control has at start.
    syncListener();
}

void BatteryService::update()
{
    MethodService::update();
    // A state_change handler added or removed later takes effect only here.
    syncListener();
}

void BatteryService::dispose()
{
    MethodService::dispose();
    // The bus connection is dropped only if syncListener made one.
    if (listening_)
        host_.systemBus.disconnect(kUPower, kDisplayDevice, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"), this,
                                   SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
    listening_ = false;
}

void BatteryService::syncListener()
{
    const Control *c = control();
    // No control means no listener, even if one was connected before.
    const bool wanted = c && hasEventHandler(*c, "state_change");
    if (wanted == listening_)
        return;
    const QString iface = QStringLiteral("org.freedesktop.DBus.Properties");
    const QString signal = QStringLiteral("PropertiesChanged");
    const char *slot = SLOT(onPropertiesChanged(QString, QVariantMap, QStringList));
    if (!wanted) {
        host_.systemBus.disconnect(kUPower, kDisplayDevice, iface, signal, this, slot);
        listening_ = false;
        return;
    }
    // On failure listening_ stays false, so the next update tries to connect again and logs again.
    if (!host_.systemBus.connect(kUPower, kDisplayDevice, iface, signal, this, slot)) {
        qCWarning(lcServices).noquote() << "BatteryService: error listening to state changes: " +
                                               host_.systemBus.lastError().message();
        return;
    }
    listening_ = true;
    // The state to compare the first change with.
    readDevice([this](const QVariantMap &device, const QString &) {
        // Without a battery lastState_ keeps its previous value, empty at first, so the first
        // reported state is sent.
        if (hasBattery(device))
            lastState_ = batteryStateName(device.value(QStringLiteral("State")).toUInt());
    });
}

void BatteryService::onPropertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
{
    // Changes to other interfaces, or to other properties such as the percentage, are ignored.
    if (interface != kDeviceInterface || !changed.contains(QStringLiteral("State")))
        return;
    const QString state = batteryStateName(changed.value(QStringLiteral("State")).toUInt());
    // Several raw states share a name: going from 2 to 3 reports "discharging" both times and
    // sends nothing.
    if (state == lastState_)
        return;
    lastState_ = state;
    // lastState_ is updated even with no control, so the next event compares with the true last
    // state.
    if (const Control *c = control())
        triggerEvent(*c, QStringLiteral("state_change"), Value(ValueMap{{"state", Value(state)}}));
}

void BatteryService::readDevice(std::function<void(const QVariantMap &, const QString &)> done)
{
    // Reads all properties of UPower's display device; done receives the property map and an error
    // text, which the callers treat as success when it is empty.
    getAllProperties(host_.systemBus, kUPower, kDisplayDevice, kDeviceInterface, this, std::move(done));
}

QString BatteryService::powerSupplyBattery() const
{
    const QDir dir(host_.powerSupplyDir);
    // Directories are scanned in name order and the first whose type file reads exactly "Battery"
    // wins: with AC and BAT0, BAT0's path is returned. A missing directory yields an empty string.
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (readLine(dir.filePath(name + QStringLiteral("/type"))) == QLatin1String("Battery"))
            return dir.filePath(name);
    return {};
}

void BatteryService::handle(const QString &method, const Value &, MethodReply reply)
{
    if (method == QLatin1String("get_battery_level")) {
        readDevice([this, reply](const QVariantMap &device, const QString &error) {
            if (hasBattery(device)) {
                reply.resolve(
                    Value(static_cast<long long>(std::lround(device.value(QStringLiteral("Percentage")).toDouble()))));
                return;
            }
            const QString battery = powerSupplyBattery();
            bool ok = false;
            // With no battery directory the read is skipped and ok stays false; a capacity file
            // that is missing or not an integer also leaves ok false.
            const int capacity = battery.isEmpty() ? 0 : readLine(battery + QStringLiteral("/capacity")).toInt(&ok);
            if (ok) {
                reply.resolve(Value(capacity));
                return;
            }
            const QString why = error.isEmpty() ? QStringLiteral("no battery") : error;
            qCWarning(lcServices).noquote()
                << "BatteryService.get_battery_level: unavailable battery level (" + why + ")";
            // A host that cannot tell gets null, not an error.
            reply.resolve(Value());
        });
    } else if (method == QLatin1String("get_battery_state")) {
        readDevice([this, reply](const QVariantMap &device, const QString &) {
            if (hasBattery(device)) {
                reply.resolve(Value(batteryStateName(device.value(QStringLiteral("State")).toUInt())));
                return;
            }
            // Unlike the level, a missing battery is not logged here; it answers "unknown".
            const QString battery = powerSupplyBattery();
            reply.resolve(Value(battery.isEmpty()
                                    ? QStringLiteral("unknown")
                                    : batteryStateFromStatus(readLine(battery + QStringLiteral("/status")))));
        });
    } else if (method == QLatin1String("is_in_battery_save_mode")) {
        // power-profiles-daemon, under its current name and its older one.
        getAllProperties(host_.systemBus, QStringLiteral("org.freedesktop.UPower.PowerProfiles"),
                         QStringLiteral("/org/freedesktop/UPower/PowerProfiles"),
                         QStringLiteral("org.freedesktop.UPower.PowerProfiles"), this,
                         [this, reply](const QVariantMap &profiles, const QString &error) {
                             // Any error from the current name falls through to the older name.
                             if (error.isEmpty()) {
                                 reply.resolve(Value(profiles.value(QStringLiteral("ActiveProfile")).toString() ==
                                                     QLatin1String("power-saver")));
                                 return;
                             }
                             getAllProperties(host_.systemBus, QStringLiteral("net.hadess.PowerProfiles"),
                                              QStringLiteral("/net/hadess/PowerProfiles"),
                                              QStringLiteral("net.hadess.PowerProfiles"), this,
                                              [reply](const QVariantMap &old, const QString &) {
                                                  // The older query's error is ignored: a failed read
                                                  // gives an empty map and so false.
                                                  reply.resolve(
                                                      Value(old.value(QStringLiteral("ActiveProfile")).toString() ==
                                                            QLatin1String("power-saver")));
                                              });
                         });
    } else {
        rejectUnknown(method, reply);
    }
}

MivoService *makeBatteryService(Control &control, QObject *parent)
{
    // Uses the default host, which is the system bus and /sys/class/power_supply; other hosts go
    // through the constructor.
    return new BatteryService(control, BatteryHost{}, parent);
}
