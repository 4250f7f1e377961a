/*
 * Starts a dbus-daemon on a private session bus, reads the bus address it prints on its standard
 * output, and opens two named connections to that bus. The destructor closes both connections and
 * kills the daemon. A startup failure throws nothing and only leaves the address empty, so callers
 * check ok() before using client() or fakes().
 */
#pragma once

// A private D-Bus daemon for tests (Debian's dbus-daemon), with two connections to it: one for
// the code under test, one for the fake services the test registers.

#include <QDBusConnection>
#include <QProcess>
#include <QString>

class PrivateBus {
public:
    PrivateBus()
    {
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                       QStringLiteral("--print-address=1")});
        if (!daemon_.waitForStarted(5000))
            return;
        // --print-address=1 writes the address to standard output, and each wait is bounded to 5 s
        // until a whole line is in.
        while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {
        }
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        if (address_.isEmpty())
            return;
        // Connection names are shared across the whole process, so a counter keeps each instance's
        // names distinct.
        static int serial = 0;
        ++serial;
        clientName_ = QStringLiteral("harbolt-test-client-%1").arg(serial);
        fakeName_ = QStringLiteral("harbolt-test-fakes-%1").arg(serial);
        QDBusConnection::connectToBus(address_, clientName_);
        QDBusConnection::connectToBus(address_, fakeName_);
    }
    ~PrivateBus()
    {
        QDBusConnection::disconnectFromBus(clientName_);
        QDBusConnection::disconnectFromBus(fakeName_);
        daemon_.kill();
        daemon_.waitForFinished();
    }

    bool ok() const { return !address_.isEmpty() && client().isConnected() && fakes().isConnected(); }
    QDBusConnection client() const { return QDBusConnection(clientName_); }
    QDBusConnection fakes() const { return QDBusConnection(fakeName_); }

private:
    QProcess daemon_;
    QString address_, clientName_, fakeName_;
};
