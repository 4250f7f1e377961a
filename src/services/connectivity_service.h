#pragma once

// The "Connectivity" service: the kinds of the active connections ("bluetooth", "wifi",
// "ethernet", "mobile", "vpn", "other", "satellite"; ["none"] without any).
//
// The kinds come from the host's network interfaces that are up, running and have an address
// (QNetworkInterface: Ethernet, Wi-Fi, tunnels as "vpn"; bridges and container links are not
// connections of this machine). While "change" is subscribed the service follows the host:
// through QNetworkInformation's change signals where a backend (NetworkManager) runs, else by
// looking at the interfaces every two seconds; each change sends {"connectivity": kinds}.

#include "services/method_service.h"

#include <QStringList>
#include <QTimer>

#include <functional>

// One network interface as the kinds are derived from it.
struct NetworkLink {
    QString name;
    enum class Kind { Loopback, Ethernet, Wifi, Bluetooth, Mobile, Tunnel, Virtual, Other } kind = Kind::Other;
    bool up = false;         // up and running
    bool hasAddress = false; // a routable address (not only link-local)
};

// The connection kinds of a set of interfaces, each once, in a fixed order; ["none"] when none.
QStringList connectivityKinds(const QList<NetworkLink> &links);
// This host's interfaces.
QList<NetworkLink> hostNetworkLinks();

class ConnectivityService : public MethodService {
    Q_OBJECT

public:
    using LinkSource = std::function<QList<NetworkLink>()>;
    ConnectivityService(Control &control, LinkSource links, QObject *parent = nullptr);

    void init() override;
    void update() override;
    void dispose() override;

    bool listening() const { return listening_; }
    // Sends "change" when the kinds differ from the last ones sent.
    void recheck();

protected:
    void handle(const QString &method, const Value &args, MethodReply reply) override;

private:
    void sync();
    void stopListening();

    LinkSource links_;
    bool listening_ = false;
    QStringList last_;
    QTimer poll_;
    QList<QMetaObject::Connection> connections_;
};

MivoService *makeConnectivityService(Control &control, QObject *parent);
