// Event round trip measured inside the client: a click on a Container up to the rendered frame
// that shows the Text the Python handler changed, with the client's own share split out.
//
//   build/bench/bench_event_roundtrip [rounds] [--transport tcp|unix|both] [--handler sync|async]
//
// (200 rounds, both transports, a plain handler by default; about 15 s.) Per transport, one run:
//  - the Python side (click_app.py beside this file, /usr/bin/python3 or HARBOLT_BENCH_PYTHON)
//    serves a mivo app whose page is a Container with "on_click" holding a Text; the handler sets
//    the Text to the next number and calls update() at once;
//  - the client is the real one in this process (click_session.h): the application root in an
//    offscreen window, the session, the socket channel; a press and a release are synthesized on
//    the Container (QTest, through the window's own event delivery), and the event loop runs until
//    the window's own frame shows the new text;
//  - timestamps on one steady clock, taken in the client: the press; the "click" message handed
//    to the socket channel and its bytes written to the socket; the patch taken off the socket
//    and handled (decoded, control tree patched, elements updated); the frame that shows the new
//    text: its start (afterAnimating), polish done, scene graph synchronised, drawn, swapped;
//  - baselines in the same run: the same sizes (click packet, patch packet) bounced off an echo
//    peer in the same Python process over the same transport, from a blocking socket (the raw
//    ping-pong) and through the client's socket channel on the event loop.
// Printed: median and 95th percentile of each part (each part's own), the client's share (the
// round trip less the span from the hand-over to the answer's arrival), and the ratio (client's
// share) / (raw ping-pong + one frame), where one frame is this window's frame as measured in the
// rounds (its start to its swap); the target is a ratio of at most 2. The window schedules its
// frames as the app does (scheduleFramesPromptly: no idle time between an update request and the
// frame); "waiting for the frame" is what remains between the patch and the frame's start.

#include "click_session.h"
#include "ping_pong.h"
#include "python_peer.h"

#include "app/frame_schedule.h"
#include "services/core_services.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Stat {
    double median = 0, p95 = 0; // microseconds
};

Stat statOf(std::vector<double> ns)
{
    if (ns.empty())
        return {};
    std::sort(ns.begin(), ns.end());
    const auto at = [&](double q) { return ns[std::min(ns.size() - 1, size_t(q * double(ns.size())))] / 1000.0; };
    return {at(0.5), at(0.95)};
}

using Part = std::function<double(const RoundStamps &)>;

Stat statOf(const std::vector<RoundStamps> &rounds, const Part &part)
{
    std::vector<double> v;
    v.reserve(rounds.size());
    for (const RoundStamps &r : rounds)
        v.push_back(part(r));
    return statOf(std::move(v));
}

// Stamps a round may lack: the socket reports no write of its own when it wrote at once, and a
// frame whose animation step came before the patch starts at its polish.
RoundStamps completed(RoundStamps r)
{
    if (r.written < r.sent)
        r.written = r.sent;
    if (r.frameStart < r.handled)
        r.frameStart = r.handled;
    return r;
}

void row(const char *name, Stat s, double totalMedian = 0)
{
    std::printf("  %-58s %9.0f us %9.0f us", name, s.median, s.p95);
    if (totalMedian > 0)
        std::printf(" %5.1f %%", 100 * s.median / totalMedian);
    std::printf("\n");
}

int runTransport(const QString &transport, const QString &handler, int rounds)
{
    PythonPeer peer(transport, handler);
    QString error;
    if (!peer.start(&error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(transport), qPrintable(error));
        return 1;
    }
    std::vector<RoundStamps> all;
    double frameIntervalUs = 1e6 / 60;
    {
        ClickSession session;
        if (!session.open(peer.appAddress(), &error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(transport), qPrintable(error));
            return 1;
        }
        if (QScreen *screen = session.window().screen(); screen && screen->refreshRate() > 0)
            frameIntervalUs = 1e6 / screen->refreshRate();
        const int warmUp = std::max(5, rounds / 10);
        for (int i = 0; i < rounds + warmUp; ++i) {
            std::optional<RoundStamps> r = session.click(QString::number(i + 1));
            if (!r) {
                std::fprintf(stderr, "%s: round %d: no frame showed \"%d\"\n", qPrintable(transport), i, i + 1);
                return 1;
            }
            if (i >= warmUp)
                all.push_back(completed(*r));
        }
    }
    const RoundStamps &last = all.back();
    const std::vector<double> raw = rawPingPong(peer.echoAddress(), last.eventBytes, last.patchBytes, rounds * 10);
    const std::vector<double> channel =
        channelPingPong(peer.echoAddress(), last.eventBytes, last.patchBytes, rounds * 5);
    if (raw.empty() || channel.empty()) {
        std::fprintf(stderr, "%s: the echo peer did not answer\n", qPrintable(transport));
        return 1;
    }

    const Stat total = statOf(all, [](const RoundStamps &r) { return double(r.swapped - r.press); });
    // The channel writes a packet to the socket as it is handed over; on a busy machine the
    // scheduler may run the woken peer inside that write call, so the whole span from the hand-over
    // to the answer's arrival is the wait, and the client's share is the rest.
    const Stat wait = statOf(all, [](const RoundStamps &r) { return double(r.arrived - r.sent); });
    const Stat client =
        statOf(all, [](const RoundStamps &r) { return double(r.swapped - r.press - (r.arrived - r.sent)); });
    const Stat clientWork = statOf(all, [](const RoundStamps &r) {
        return double(r.swapped - r.press - (r.arrived - r.sent) - (r.frameStart - r.handled));
    });
    const Stat frame = statOf(all, [](const RoundStamps &r) { return double(r.swapped - r.frameStart); });
    const Stat rawStat = statOf(raw), channelStat = statOf(channel);

    std::printf("\n%s, %s handler: %zu clicks; click packet %d B, patch packet %d B (medians and 95th "
                "percentiles of each part)\n",
                qPrintable(transport), qPrintable(handler), all.size(), last.eventBytes, last.patchBytes);
    std::printf("  %-58s %12s %12s %7s\n", "", "median", "p95", "share");
    row("click -> frame showing the new text (round trip)", total, total.median);
    std::printf(" client, out:\n");
    row("press + release -> \"click\" handed to the socket channel",
        statOf(all, [](const RoundStamps &r) { return double(r.sent - r.press); }), total.median);
    std::printf(" waiting for the answer:\n");
    row("handed -> patch off the socket (transport + Python)", wait, total.median);
    row("  of which handed -> written (the write call)",
        statOf(all, [](const RoundStamps &r) { return double(r.written - r.sent); }), total.median);
    std::printf(" client, in:\n");
    row("patch handled (decode, control tree, element update)",
        statOf(all, [](const RoundStamps &r) { return double(r.handled - r.arrived); }), total.median);
    row("waiting for the frame (the window's update schedule)",
        statOf(all, [](const RoundStamps &r) { return double(r.frameStart - r.handled); }), total.median);
    row("frame: polish (layout)", statOf(all, [](const RoundStamps &r) { return double(r.polished - r.frameStart); }),
        total.median);
    row("frame: scene graph synchronisation",
        statOf(all, [](const RoundStamps &r) { return double(r.synced - r.polished); }), total.median);
    row("frame: drawing", statOf(all, [](const RoundStamps &r) { return double(r.rendered - r.synced); }),
        total.median);
    row("frame: swap (to the backing store)",
        statOf(all, [](const RoundStamps &r) { return double(r.swapped - r.rendered); }), total.median);
    std::printf(" client's share:\n");
    row("client (round trip less the wait for the answer)", client, total.median);
    row("client's own work (less the wait for the frame too)", clientWork, total.median);
    std::printf(" baselines (same transport, same packet sizes, same Python process):\n");
    row("raw ping-pong (blocking socket)", rawStat);
    row("ping-pong through the client's socket channel", channelStat);
    row("one frame of this window (start to swap, in the rounds)", frame);
    row("wait for the answer less the raw ping-pong (Python's own)",
        Stat{wait.median - rawStat.median, wait.p95 - rawStat.p95});
    const double ratio = client.median / (rawStat.median + frame.median);
    std::printf("  client's share / (raw ping-pong + one frame) = %.0f / (%.0f + %.0f) = %.2f: target <= 2 %s\n",
                client.median, rawStat.median, frame.median, ratio, ratio <= 2 ? "holds" : "does NOT hold");
    std::printf("  round trip / (raw ping-pong + one frame) = %.2f (with a display frame of %.0f us instead: %.2f)\n",
                total.median / (rawStat.median + frame.median), frameIntervalUs,
                total.median / (rawStat.median + frameIntervalUs));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    scheduleFramesPromptly(); // as the app does
    QGuiApplication app(argc, argv);
    registerCoreServices();

    int rounds = 200;
    QStringList transports{QStringLiteral("unix"), QStringLiteral("tcp")};
    QString handler = QStringLiteral("sync");
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == u"--transport" && i + 1 < args.size()) {
            const QString t = args[++i];
            transports = t == u"both" ? transports : QStringList{t};
        } else if (args[i] == u"--handler" && i + 1 < args.size()) {
            handler = args[++i];
        } else if (args[i].toInt() > 0) {
            rounds = args[i].toInt();
        } else {
            std::fprintf(stderr, "usage: %s [rounds] [--transport tcp|unix|both] [--handler sync|async]\n",
                         qPrintable(args[0]));
            return 2;
        }
    }
    int failures = 0;
    for (const QString &t : transports)
        failures += runTransport(t, handler, rounds);
    return failures ? 1 : 0;
}
