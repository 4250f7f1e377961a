/*
 * Answers the ScreenBrightness service's calls using the first usable backlight directory, which
 * backlight() finds anew on each use. systemBrightness turns that backlight's level into a share
 * of its maximum. setSystem writes the file when it can and otherwise asks logind over the system
 * bus. sync runs on init and on every update; it starts the half-second poll_ timer while a
 * system-change handler exists and stops it otherwise, and the timer's activity is the listening
 * state. The application brightness is only a stored value that falls back to the system one.
 */
#include "services/brightness_service.h"

#include "render/control_access.h"
#include "services/dbus_call.h"
#include "services/service_args.h"
#include "utils/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

// Empty when the file cannot be opened or its first line is not an integer.
std::optional<int> readInt(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    bool ok = false;
    const int v = QString::fromUtf8(file.readLine()).trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// A null or non-numeric value throws an ArgumentError naming "value".
double requiredValue(const Value &args)
{
    const Value &v = argument(args, "value");
    if (!v.isNumber())
        throw ArgumentError("value", QStringLiteral("Must not be null"));
    return v.toDouble();
}

bool requiredFlag(const Value &args)
{
    const Value &v = argument(args, "value");
    if (!v.isBool())
        throw ArgumentError("value", QStringLiteral("Must not be null"));
    return v.toBool();
}

} // namespace

ScreenBrightnessService::ScreenBrightnessService(Control &control, BrightnessHost host, QObject *parent)
    : MethodService(control, QStringLiteral("ScreenBrightness"), parent), host_(std::move(host))
{
    poll_.setInterval(500);
    connect(&poll_, &QTimer::timeout, this, [this] {
        const auto now = systemBrightness();
        // Ticks with an unreadable backlight or an unchanged level send nothing; the first
        // readable level after an unreadable one counts as a change.
        if (!now || now == lastSystem_)
            return;
        // Stored before sending, so each level is reported once.
        lastSystem_ = now;
        if (const Control *c = this->control())
            triggerEvent(*c, QStringLiteral("system_screen_brightness_change"),
                         Value(ValueMap{{"brightness", Value(*now)}}));
    });
}

void ScreenBrightnessService::init()
{
    MethodService::init();
    sync();
}

void ScreenBrightnessService::update()
{
    MethodService::update();
    sync();
}

void ScreenBrightnessService::dispose()
{
    MethodService::dispose();
    poll_.stop();
}

void ScreenBrightnessService::sync()
{
    const Control *c = control();
    const bool wanted = c && hasEventHandler(*c, "system_screen_brightness_change");
    if (wanted == poll_.isActive())
        return;
    if (!wanted) {
        poll_.stop();
        return;
    }
    // Without a backlight the timer stays stopped, so each later update warns and tries again.
    if (!backlight()) {
        qCWarning(lcServices).noquote()
            << "ScreenBrightnessService: error listening for system changes: no backlight on this host";
        return;
    }
    // Seeded with the current level so the first tick reports only a real change.
    lastSystem_ = systemBrightness();
    poll_.start();
}

std::optional<ScreenBrightnessService::Backlight> ScreenBrightnessService::backlight() const
{
    const QDir dir(host_.backlightDir);
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString path = dir.filePath(name);
        const auto max = readInt(path + QStringLiteral("/max_brightness"));
        // A positive maximum is required, so systemBrightness never divides by zero; entries are
        // tried in name order.
        if (max && *max > 0 && QFileInfo::exists(path + QStringLiteral("/brightness")))
            return Backlight{name, path, *max};
    }
    return std::nullopt;
}

std::optional<double> ScreenBrightnessService::systemBrightness() const
{
    const auto light = backlight();
    if (!light)
        return std::nullopt;
    const auto level = readInt(light->dir + QStringLiteral("/brightness"));
    if (!level)
        return std::nullopt;
    // Level 120 of 255 gives about 0.47; a level above the maximum is clamped to 1.
    return std::clamp(double(*level) / light->max, 0.0, 1.0);
}

void ScreenBrightnessService::setSystem(double value, MethodReply reply)
{
    const auto light = backlight();
    if (!light)
        throw std::runtime_error("The system screen brightness cannot be changed on this host");
    // A value of 0.5 with a maximum of 255 gives lround(127.5) = 128; values outside 0 to 1 are
    // clamped first.
    const uint level = uint(std::lround(std::clamp(value, 0.0, 1.0) * light->max));
    QFile file(light->dir + QStringLiteral("/brightness"));
    // A writable file is written directly; if it cannot be opened, the logind route is taken.
    if (QFileInfo(file.fileName()).isWritable() && file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray::number(level));
        file.close();
        reply.resolve();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1/session/auto"),
        QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("SetBrightness"));
    // The arguments are the subsystem, the backlight's directory name and the raw level.
    call << QStringLiteral("backlight") << light->name << level;
    callDBus(host_.systemBus, call, this, [reply](const QDBusMessage &answer) {
        const QString error = dbusErrorText(answer);
        if (error.isEmpty())
            reply.resolve();
        else
            reply.reject(QStringLiteral("Cannot change the screen brightness: ") + error);
    });
}

void ScreenBrightnessService::setApplication(std::optional<double> value)
{
    application_ = value;
    // The event carries the effective brightness: the stored value, else the system one, else 1.0
    // when the backlight cannot be read. It is sent even if nothing changed.
    const double now = application_ ? *application_ : systemBrightness().value_or(1.0);
    if (const Control *c = control())
        triggerEvent(*c, QStringLiteral("application_screen_brightness_change"),
                     Value(ValueMap{{"brightness", Value(now)}}));
}

void ScreenBrightnessService::handle(const QString &method, const Value &args, MethodReply reply)
{
    if (method == QLatin1String("get_system_screen_brightness")) {
        const auto now = systemBrightness();
        if (!now)
            throw std::runtime_error("No screen backlight on this host");
        reply.resolve(Value(*now));
    } else if (method == QLatin1String("can_change_system_screen_brightness")) {
        const auto light = backlight();
        if (!light) {
            reply.resolve(Value(false));
            return;
        }
        if (QFileInfo(light->dir + QStringLiteral("/brightness")).isWritable()) {
            reply.resolve(Value(true));
            return;
        }
        // logind lets the seat's user change it.
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
        call << QStringLiteral("org.freedesktop.login1");
        callDBus(host_.systemBus, call, this, [reply](const QDBusMessage &answer) {
            // True only when logind's name has an owner; an error or an empty answer gives false.
            reply.resolve(Value(dbusErrorText(answer).isEmpty() && !answer.arguments().isEmpty() &&
                                answer.arguments().constFirst().toBool()));
        });
    } else if (method == QLatin1String("set_system_screen_brightness")) {
        setSystem(requiredValue(args), reply);
    } else if (method == QLatin1String("get_application_screen_brightness")) {
        // Same fallback as the application brightness event.
        reply.resolve(Value(application_ ? *application_ : systemBrightness().value_or(1.0)));
    } else if (method == QLatin1String("set_application_screen_brightness")) {
        // Clamped: 1.4 is stored as 1.0.
        setApplication(std::clamp(requiredValue(args), 0.0, 1.0));
        reply.resolve();
    } else if (method == QLatin1String("reset_application_screen_brightness")) {
        setApplication(std::nullopt);
        reply.resolve();
    } else if (method == QLatin1String("is_animate")) {
        reply.resolve(Value(animate_));
    } else if (method == QLatin1String("set_animate")) {
        animate_ = requiredFlag(args);
        reply.resolve();
    } else if (method == QLatin1String("is_auto_reset")) {
        reply.resolve(Value(autoReset_));
    } else if (method == QLatin1String("set_auto_reset")) {
        autoReset_ = requiredFlag(args);
        reply.resolve();
    } else {
        rejectUnknown(method, reply);
    }
}

MivoService *makeScreenBrightnessService(Control &control, QObject *parent)
{
    // Uses the default host, which is the system bus and /sys/class/backlight.
    return new ScreenBrightnessService(control, BrightnessHost{}, parent);
}
