/*
 * Wraps QtDBus asynchronous calls in callbacks. callDBus sends a message with a timeout and hands
 * the reply to done through the context object. When the bus is down, done instead gets an error
 * reply built from the call. getAllProperties builds a Properties.GetAll call on top of callDBus
 * and unpacks the a{sv} answer into a QVariantMap. dbusErrorText gives readable text for an error
 * reply.
 */
#include "services/dbus_call.h"

#include <QDBusArgument>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QPointer>

void callDBus(QDBusConnection bus, const QDBusMessage &call, QObject *context,
              std::function<void(const QDBusMessage &reply)> done, int timeoutMs)
{
    // When the bus is unusable, done runs synchronously before callDBus returns, with an error
    // reply made from the call, so callers see the same ErrorMessage shape either way.
    if (!bus.isConnected()) {
        const QString error = bus.lastError().isValid() ? bus.lastError().message() : QStringLiteral("not connected");
        done(call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.NoServer"),
                                   QStringLiteral("The bus is not available: ") + error));
        return;
    }
    // The watcher is a child of context and the lambda is bound to context. If context is
    // destroyed first, the watcher goes with it and done never runs. Deletion is deferred, so w
    // stays valid while done reads its reply.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, timeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [done = std::move(done)](QDBusPendingCallWatcher *w) {
                         w->deleteLater();
                         done(w->reply());
                     });
}

// Prefers the readable message, falling back to the error name when the message is empty.
QString dbusErrorText(const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ErrorMessage)
        return {};
    return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
}

void getAllProperties(QDBusConnection bus, const QString &service, const QString &path, const QString &interface,
                      QObject *context, std::function<void(const QVariantMap &properties, const QString &error)> done)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("GetAll"));
    call << interface;
    callDBus(bus, call, context, [done = std::move(done)](const QDBusMessage &reply) {
        // Error replies, unexpected message types and replies without arguments all become an
        // error string; "no answer" covers the cases that carry no error text.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            done({}, dbusErrorText(reply).isEmpty() ? QStringLiteral("no answer") : dbusErrorText(reply));
            return;
        }
        QVariantMap out;
        const QVariant first = reply.arguments().constFirst();
        // The a{sv} normally arrives as an unparsed QDBusArgument that is demarshalled into the
        // map; the toMap branch takes a value that is already a map.
        if (first.canConvert<QDBusArgument>())
            qvariant_cast<QDBusArgument>(first) >> out;
        else
            out = first.toMap();
        done(out, QString());
    });
}
