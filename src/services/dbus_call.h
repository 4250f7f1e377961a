#pragma once

// Asynchronous D-Bus calls for the services: nothing waits on the GUI thread; the answer comes
// back to `context` (dropped when it is gone).

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariant>

#include <functional>

class QObject;

// Calls and hands the reply (or the error message) to `done`.
void callDBus(QDBusConnection bus, const QDBusMessage &call, QObject *context,
              std::function<void(const QDBusMessage &reply)> done, int timeoutMs = 5000);

// org.freedesktop.DBus.Properties.GetAll of an interface: the properties, or `error` set.
void getAllProperties(QDBusConnection bus, const QString &service, const QString &path, const QString &interface,
                      QObject *context, std::function<void(const QVariantMap &properties, const QString &error)> done);

// The error text of a reply (its name and message), empty for a reply that is not an error.
QString dbusErrorText(const QDBusMessage &reply);
