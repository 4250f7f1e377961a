/*
 * Decides whether an address is loopback or private, and resolves a host name to one address plus
 * that verdict.
 */
#include "transport/private_host.h"

#include <QHostInfo>
#include <QObject>
#include <QPointer>

bool isPrivateAddress(const QHostAddress &address)
{
    bool isV4 = false;
    quint32 v4 = address.toIPv4Address(&isV4); // also an IPv4 address mapped into IPv6
    if (isV4) {
        return (v4 & 0xFF000000u) == 0x7F000000u     // 127.0.0.0/8
               || (v4 & 0xFFFF0000u) == 0xC0A80000u  // 192.168.0.0/16
               || (v4 & 0xFFF00000u) == 0xAC100000u  // 172.16.0.0/12
               || (v4 & 0xFF000000u) == 0x0A000000u; // 10.0.0.0/8
    }
    if (address.protocol() == QAbstractSocket::IPv6Protocol)
        return address.isLoopback() || address.isLinkLocal();
    return false;
}

void resolvePrivateHost(const QString &host, QObject *context, std::function<void(const ResolvedHost &)> done)
{
    QHostAddress literal;
    // A literal address answers synchronously, before this function returns.
    if (literal.setAddress(host)) {
        done(ResolvedHost{literal, isPrivateAddress(literal), QString()});
        return;
    }
    QHostInfo::lookupHost(host, context, [host, done = std::move(done)](const QHostInfo &info) {
        // A lookup error or an empty address list gives no address, not private, and the error
        // text.
        if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
            done(ResolvedHost{QHostAddress(), false, QStringLiteral("Cannot resolve host: ") + host});
            return;
        }
        // Only the first resolved address is checked and returned.
        const QHostAddress first = info.addresses().constFirst();
        done(ResolvedHost{first, isPrivateAddress(first), QString()});
    });
}
