/*
 * Measures baseline request and reply round trips against an echo peer: rawPingPong over a
 * blocking POSIX socket, channelPingPong through MivoSocketBackendChannel on a Qt event loop. Both
 * send a request whose first four little-endian bytes give the reply size, run rounds/10 untimed
 * warm-up rounds first and return each timed round in nanoseconds. Each returns an empty vector
 * when it cannot connect, and stops early, keeping the times it has, when a round fails.
 */
#include "ping_pong.h"

#include "transport/packet_frame_reader.h"
#include "transport/socket_backend_channel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

// The request: `requestBytes` bytes whose first four ask the peer for `replyBytes`.
QByteArray request(int requestBytes, int replyBytes)
{
    // At least 4 bytes so the reply size fits: a requestBytes of 2 still gives a 4-byte packet.
    QByteArray packet(std::max(requestBytes, 4), '\0');
    qToLittleEndian<uint32_t>(uint32_t(replyBytes), packet.data());
    return packet;
}

int connectTo(const QString &address)
{
    // The tcp host goes through inet_pton, so it must be a numeric IPv4 address; any other address
    // is taken as a Unix socket path.
    if (address.startsWith(QLatin1String("tcp://"))) {
        const QUrl url(address);
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in in{};
        in.sin_family = AF_INET;
        in.sin_port = htons(quint16(url.port()));
        inet_pton(AF_INET, url.host().toLatin1().constData(), &in.sin_addr);
        const int one = 1;
        // With Nagle's algorithm off, small packets go out without waiting to be merged.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (::connect(fd, reinterpret_cast<sockaddr *>(&in), sizeof in) != 0) {
            close(fd);
            return -1;
        }
        return fd;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un un{};
    un.sun_family = AF_UNIX;
    const QByteArray path = address.toLocal8Bit();
    // Copies at most one byte less than sun_path holds, so the zeroed struct keeps a terminating
    // zero.
    std::strncpy(un.sun_path, path.constData(), sizeof un.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&un), sizeof un) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool readExactly(int fd, char *into, size_t n)
{
    while (n > 0) {
        const ssize_t got = read(fd, into, n);
        // End of stream (0) or an error both end the read as a failure.
        if (got <= 0)
            return false;
        into += got;
        n -= size_t(got);
    }
    return true;
}

} // namespace

std::vector<double> rawPingPong(const QString &address, int requestBytes, int replyBytes, int rounds)
{
    std::vector<double> times;
    const int fd = connectTo(address);
    if (fd < 0)
        return times;
    const QByteArray framed = PacketFrameReader::frame(request(requestBytes, replyBytes));
    QByteArray reply(replyBytes, '\0');
    QElapsedTimer t;
    // For 100 rounds, 10 untimed rounds run first, leaving up to 100 times.
    const int warmUp = rounds / 10;
    for (int i = 0; i < rounds + warmUp; ++i) {
        t.start();
        // A short write ends the run.
        if (write(fd, framed.constData(), size_t(framed.size())) != framed.size())
            break;
        char length[4];
        // A reply whose length is not the one asked for ends the run as well.
        if (!readExactly(fd, length, 4) || qFromLittleEndian<uint32_t>(length) != uint32_t(replyBytes) ||
            !readExactly(fd, reply.data(), size_t(replyBytes)))
            break;
        if (i >= warmUp)
            times.push_back(double(t.nsecsElapsed()));
    }
    close(fd);
    return times;
}

std::vector<double> channelPingPong(const QString &address, int requestBytes, int replyBytes, int rounds)
{
    std::vector<double> times;
    QEventLoop loop;
    bool replied = false, lost = false;
    MivoSocketBackendChannel channel(
        address,
        [&] {
            lost = true;
            loop.quit();
        },
        [&](const QByteArray &) {
            replied = true;
            loop.quit();
        });
    bool connected = false;
    channel.connect(
        [&] {
            connected = true;
            loop.quit();
        },
        [&](const QString &) { loop.quit(); });
    // Connecting is bounded by 5 s; the failure callback also quits, leaving connected false.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    if (!connected)
        return times;
    const QByteArray packet = request(requestBytes, replyBytes);
    QTimer timeout;
    timeout.setSingleShot(true);
    // A round without a reply within 5 s marks the channel lost, which also ends the rounds.
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&] {
        lost = true;
        loop.quit();
    });
    QElapsedTimer t;
    const int warmUp = rounds / 10;
    for (int i = 0; i < rounds + warmUp && !lost; ++i) {
        replied = false;
        timeout.start(5000);
        t.start();
        channel.send(packet);
        // The loop is re-entered because the earlier 5 s single shot may still fire and quit it
        // before any reply.
        while (!replied && !lost)
            loop.exec();
        const double ns = double(t.nsecsElapsed());
        // A round that timed out is not recorded.
        if (replied && i >= warmUp)
            times.push_back(ns);
    }
    channel.disconnect();
    // Gives the event loop one turn after the disconnect, before the channel and the loop are
    // destroyed.
    QCoreApplication::processEvents();
    return times;
}
