/*
 * Keeps the screen on by calling Inhibit on the session bus's org.freedesktop.ScreenSaver, and
 * stops by calling UnInhibit with the cookie that Inhibit returned. Several "enable" calls made
 * while one Inhibit is still on its way share that call: their replies wait in pendingEnables_,
 * and its answer settles all of them. wanted_ holds the latest request, so an answer that arrives
 * after "disable" or dispose releases its new cookie at once.
 */
#include "services/wakelock_service.h"

#include "services/dbus_call.h"
#include "utils/log.h"

#include <QCoreApplication>

namespace {

// Both the service and the interface are org.freedesktop.ScreenSaver; callers append the method's
// arguments to the returned message.
QDBusMessage screenSaverCall(const QString &method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("/org/freedesktop/ScreenSaver"),
                                          QStringLiteral("org.freedesktop.ScreenSaver"), method);
}

} // namespace

WakelockService::WakelockService(Control &control, QDBusConnection sessionBus, QObject *parent)
    : MethodService(control, QStringLiteral("Wakelock"), parent), bus_(std::move(sessionBus))
{
}

WakelockService::~WakelockService()
{
    release();
}

void WakelockService::dispose()
{
    MethodService::dispose();
    wanted_ = false;
    release();
}

void WakelockService::release()
{
    // With no cookie nothing is held, so a second release (for example dispose and then the
    // destructor) sends nothing.
    if (!cookie_)
        return;
    QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
    call << *cookie_;
    // The cookie is cleared before sending, so enabled() answers false at once.
    cookie_.reset();
    // Nothing to wait for: the message leaves on the bus's own thread.
    bus_.send(call);
}

void WakelockService::handle(const QString &method, const Value &, MethodReply reply)
{
    if (method == QLatin1String("enable")) {
        wanted_ = true;
        if (cookie_) {
            reply.resolve();
            return;
        }
        pendingEnables_.append(reply);
        if (pendingEnables_.size() > 1)
            return; // one inhibit call answers them all
        QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
        const QString app = QCoreApplication::applicationName();
        // Inhibit takes the application name, with a fixed name when it is empty, and a reason
        // text.
        call << (app.isEmpty() ? QStringLiteral("harbolt") : app) << QStringLiteral("The app keeps the screen on");
        callDBus(bus_, call, this, [this](const QDBusMessage &answer) {
            // The queue is emptied before any reply is settled, so an "enable" arriving afterwards
            // starts a new Inhibit call.
            const QList<MethodReply> waiting = std::exchange(pendingEnables_, {});
            const QString error = dbusErrorText(answer);
            if (!error.isEmpty() || answer.arguments().isEmpty()) {
                for (const MethodReply &r : waiting)
                    r.reject(QStringLiteral("Cannot keep the screen on: ") + (error.isEmpty() ? "no answer" : error));
                return;
            }
            // The cookie is the answer's first argument, read as an unsigned int.
            cookie_ = answer.arguments().constFirst().toUInt();
            // A "disable" (or the end of the service) came while the call was on its way.
            if (!wanted_)
                release();
            for (const MethodReply &r : waiting)
                r.resolve();
        });
    } else if (method == QLatin1String("disable")) {
        wanted_ = false;
        release();
        reply.resolve();
    } else if (method == QLatin1String("is_enabled")) {
        reply.resolve(Value(enabled()));
    } else {
        rejectUnknown(method, reply);
    }
}

MivoService *makeWakelockService(Control &control, QObject *parent)
{
    return new WakelockService(control, QDBusConnection::sessionBus(), parent);
}
