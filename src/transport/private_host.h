#pragma once

// The private-host test: is a peer on this machine or on a private network? Loopback and
// link-local IPv6 addresses; 127/8, 10/8, 172.16/12 and 192.168/16 for IPv4.

#include <QHostAddress>
#include <QString>

#include <functional>

class QObject;

bool isPrivateAddress(const QHostAddress &address);

struct ResolvedHost {
    QHostAddress address; // the literal address, or the first address the name resolves to
    bool isPrivate = false;
    QString error; // "Cannot resolve host: <host>" when resolution failed
};

// Resolves `host` without blocking and answers on the event loop (a literal address at once).
// Nothing is answered once `context` is gone.
void resolvePrivateHost(const QString &host, QObject *context, std::function<void(const ResolvedHost &)> done);
