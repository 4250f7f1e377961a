/*
 * Turns the host's network interfaces into an ordered list of connection kinds and reports it to
 * the page. kindOf classifies each interface by Qt type and name prefix. hostNetworkLinks records
 * each interface's kind, its up state and whether it has a routable address. connectivityKinds
 * reduces those links to kind names. ConnectivityService answers "get_connectivity" from its
 * LinkSource and, while a "change" handler exists, follows the host through QNetworkInformation
 * signals or a two-second timer, sending the kinds only when they differ from last_. sync runs
 * after init and update so that listening matches the subscription, and dispose stops it.
 */
#include "services/connectivity_service.h"

#include "render/control_access.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace {

// Ethernet-typed interfaces are split by name: "docker0" or "br-1a2b" give Virtual, while "eth0"
// gives Ethernet. Loopback and Virtual are absent from connectivityKinds' order, so those links
// never appear in the result.
NetworkLink::Kind kindOf(const QNetworkInterface &iface)
{
    const QString name = iface.name();
    switch (iface.type()) {
    case QNetworkInterface::Loopback: return NetworkLink::Kind::Loopback;
    case QNetworkInterface::Ethernet:
        // Bridges and container or VM links look like Ethernet; they connect nothing outside.
        if (name.startsWith(QLatin1String("docker")) || name.startsWith(QLatin1String("veth")) ||
            name.startsWith(QLatin1String("br-")) || name.startsWith(QLatin1String("virbr")))
            return NetworkLink::Kind::Virtual;
        return NetworkLink::Kind::Ethernet;
    case QNetworkInterface::Wifi: return NetworkLink::Kind::Wifi;
    case QNetworkInterface::Ieee802154:
    case QNetworkInterface::SixLoWPAN: return NetworkLink::Kind::Other;
    case QNetworkInterface::Phonet:
    case QNetworkInterface::Ieee80216: return NetworkLink::Kind::Mobile;
    // Virtual and PPP interfaces count as Tunnel, reported as "vpn", only when named like tun0,
    // tap0, wg0, ppp0 or vpn0; any other virtual interface is left out of the result.
    case QNetworkInterface::Virtual:
    case QNetworkInterface::Ppp:
        if (name.startsWith(QLatin1String("tun")) || name.startsWith(QLatin1String("tap")) ||
            name.startsWith(QLatin1String("wg")) || name.startsWith(QLatin1String("ppp")) ||
            name.startsWith(QLatin1String("vpn")))
            return NetworkLink::Kind::Tunnel;
        return NetworkLink::Kind::Virtual;
    // Unlisted types fall back to name prefixes: "bnep" gives Bluetooth and "wwan" or "rmnet" give
    // Mobile. Anything else is Other, which still counts as "other" connectivity.
    default:
        if (name.startsWith(QLatin1String("bnep")))
            return NetworkLink::Kind::Bluetooth;
        if (name.startsWith(QLatin1String("wwan")) || name.startsWith(QLatin1String("rmnet")))
            return NetworkLink::Kind::Mobile;
        return NetworkLink::Kind::Other;
    }
}

} // namespace

// The outer loop walks the fixed order, so kinds come out in that order, and the break keeps each
// kind to one entry. A link counts only when it is up and has a routable address. For example,
// eth0 (Ethernet, up, address), wlan0 (Wifi, up, no address) and tun0 (Tunnel, up, address) give
// ["ethernet", "vpn"].
QStringList connectivityKinds(const QList<NetworkLink> &links)
{
    static const std::pair<NetworkLink::Kind, const char *> order[] = {
        {NetworkLink::Kind::Bluetooth, "bluetooth"}, {NetworkLink::Kind::Wifi, "wifi"},
        {NetworkLink::Kind::Ethernet, "ethernet"},   {NetworkLink::Kind::Mobile, "mobile"},
        {NetworkLink::Kind::Tunnel, "vpn"},          {NetworkLink::Kind::Other, "other"},
    };
    QStringList out;
    for (const auto &[kind, name] : order)
        for (const NetworkLink &link : links)
            if (link.kind == kind && link.up && link.hasAddress) {
                out.append(QLatin1String(name));
                break;
            }
    // Callers always get at least one entry: ["none"] when no link qualifies.
    if (out.isEmpty())
        out.append(QStringLiteral("none"));
    return out;
}

QList<NetworkLink> hostNetworkLinks()
{
    QList<NetworkLink> out;
    for (const QNetworkInterface &iface : QNetworkInterface::allInterfaces()) {
        NetworkLink link;
        link.name = iface.name();
        link.kind = kindOf(iface);
        // testFlags with two flags needs both to be set, so an interface that is up but not
        // running counts as down.
        link.up = iface.flags().testFlags(QNetworkInterface::IsUp | QNetworkInterface::IsRunning);
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            // One routable address is enough; loopback, link-local (fe80::, 169.254.x.x) and null
            // addresses leave hasAddress false.
            if (!ip.isLoopback() && !ip.isLinkLocal() && !ip.isNull())
                link.hasAddress = true;
        }
        out.append(link);
    }
    return out;
}

// A null LinkSource selects hostNetworkLinks, and a non-null one replaces it, for example to feed
// fixed links. The 2000 ms interval is used only when no QNetworkInformation backend is available.
ConnectivityService::ConnectivityService(Control &control, LinkSource links, QObject *parent)
    : MethodService(control, QStringLiteral("Connectivity"), parent),
      links_(links ? std::move(links) : LinkSource(hostNetworkLinks))
{
    poll_.setInterval(2000);
    connect(&poll_, &QTimer::timeout, this, &ConnectivityService::recheck);
}

// Both init and update re-run sync, so adding or removing a "change" handler on the control starts
// or stops listening.
void ConnectivityService::init()
{
    MethodService::init();
    sync();
}

void ConnectivityService::update()
{
    MethodService::update();
    sync();
}

void ConnectivityService::dispose()
{
    MethodService::dispose();
    stopListening();
}

// Disconnects only the connections this service made, leaving the shared QNetworkInformation
// instance alone. A repeated call finds nothing left to stop.
void ConnectivityService::stopListening()
{
    poll_.stop();
    for (const auto &c : std::as_const(connections_))
        disconnect(c);
    connections_.clear();
    listening_ = false;
}

// Acts only when the wanted state differs from the current one, so repeated updates neither
// duplicate the signal connections nor restart the timer. last_ is seeded first, so the first
// recheck reports only a real change and not the state at subscription.
void ConnectivityService::sync()
{
    const Control *c = control();
    const bool wanted = c && hasEventHandler(*c, "change");
    if (wanted == listening_)
        return;
    if (!wanted) {
        stopListening();
        return;
    }
    listening_ = true;
    last_ = connectivityKinds(links_());
    // A backend that tells about changes saves the polling.
    if (QNetworkInformation::loadDefaultBackend()) {
        if (QNetworkInformation *info = QNetworkInformation::instance()) {
            connections_.append(
                connect(info, &QNetworkInformation::reachabilityChanged, this, &ConnectivityService::recheck));
            connections_.append(
                connect(info, &QNetworkInformation::transportMediumChanged, this, &ConnectivityService::recheck));
            return;
        }
    }
    poll_.start();
}

// connectivityKinds yields a fixed order, so list equality means the same set of kinds. For
// example, going from ["wifi"] to ["wifi", "vpn"] sends {"connectivity": ["wifi", "vpn"]}. last_
// is updated even when no control is left to receive the event.
void ConnectivityService::recheck()
{
    const QStringList now = connectivityKinds(links_());
    if (now == last_)
        return;
    last_ = now;
    ValueList kinds;
    for (const QString &k : now)
        kinds.append(Value(k));
    if (const Control *c = control())
        triggerEvent(*c, QStringLiteral("change"), Value(ValueMap{{"connectivity", Value(std::move(kinds))}}));
}

// Arguments are ignored; the kinds are read fresh on each call, whether or not the service is
// listening.
void ConnectivityService::handle(const QString &method, const Value &, MethodReply reply)
{
    if (method != QLatin1String("get_connectivity")) {
        rejectUnknown(method, reply);
        return;
    }
    ValueList kinds;
    for (const QString &k : connectivityKinds(links_()))
        kinds.append(Value(k));
    reply.resolve(Value(std::move(kinds)));
}

MivoService *makeConnectivityService(Control &control, QObject *parent)
{
    return new ConnectivityService(control, nullptr, parent);
}
