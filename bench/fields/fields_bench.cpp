// A keystroke in a text field against a click on a Container, inside the client: from the input
// event to the event message it causes written to the socket.
//
//   build/bench/bench_fields [rounds] [--transport tcp|unix]
//
// (300 rounds of each, over a Unix socket by default; a few seconds.) The Python side
// (fields_app.py beside this file, /usr/bin/python3 or HARBOLT_BENCH_PYTHON) serves a page with a
// Container subscribed to "click" and a TextField subscribed to "change". The client is the real
// one in this process (input_session.h): the application root in an offscreen window, the session
// and the socket channel. Rounds alternate a click on the Container and a keystroke in the field
// (a character, then Backspace), each synthesized through the window's own event delivery. Per
// round: the input, the event handed to the socket channel, its bytes written to the socket (the
// socket's bytesWritten). A keystroke's path holds the field's work: the edit rules, the value
// written to the control and sent as "updateControl", the counter and label, then "change".
// Printed: medians and 95th percentiles of each part for both inputs, and the ratio of the
// keystroke's median to the click's (input to written); the target is at most 1.5.

#include "input_session.h"

#include "services/core_services.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Stat {
    double median = 0, p95 = 0; // microseconds
};

using Part = std::function<qint64(const RoundStamps &)>;

Stat statOf(const std::vector<RoundStamps> &rounds, const Part &part)
{
    std::vector<double> ns;
    for (const RoundStamps &r : rounds)
        ns.push_back(double(part(r)));
    if (ns.empty())
        return {};
    std::sort(ns.begin(), ns.end());
    const auto at = [&](double q) { return ns[std::min(ns.size() - 1, size_t(q * double(ns.size())))] / 1000.0; };
    return {at(0.5), at(0.95)};
}

// The socket reports no write of its own when it wrote at once.
RoundStamps completed(RoundStamps r)
{
    if (r.written < r.sent)
        r.written = r.sent;
    return r;
}

void row(const char *name, Stat click, Stat key)
{
    std::printf("  %-44s %9.1f %9.1f   %9.1f %9.1f\n", name, click.median, click.p95, key.median, key.p95);
}

int run(const QString &transport, int rounds)
{
    FieldsPeer peer(transport);
    QString error;
    if (!peer.start(&error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(transport), qPrintable(error));
        return 1;
    }
    InputSession session;
    if (!session.open(peer.address(), &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(transport), qPrintable(error));
        return 1;
    }
    std::vector<RoundStamps> clicks, keys;
    const int warmUp = std::max(10, rounds / 10);
    for (int i = 0; i < rounds + warmUp; ++i) {
        const std::optional<RoundStamps> c = session.click();
        const std::optional<RoundStamps> k = session.keystroke(i % 2 == 1);
        if (!c || !k) {
            std::fprintf(stderr, "%s: round %d: no %s written\n", qPrintable(transport), i, !c ? "click" : "change");
            return 1;
        }
        if (i >= warmUp) {
            clicks.push_back(completed(*c));
            keys.push_back(completed(*k));
        }
    }
    const Part handed = [](const RoundStamps &r) { return r.sent - r.press; };
    const Part writing = [](const RoundStamps &r) { return r.written - r.sent; };
    const Part total = [](const RoundStamps &r) { return r.written - r.press; };
    std::printf("\n%s: %zu clicks and %zu keystrokes; event packets %d B (click), %d B (change)\n",
                qPrintable(transport), clicks.size(), keys.size(), clicks.back().eventBytes, keys.back().eventBytes);
    std::printf("  %-44s %9s %9s   %9s %9s\n", "(us)", "click", "p95", "keystroke", "p95");
    row("input -> event handed to the socket channel", statOf(clicks, handed), statOf(keys, handed));
    row("handed -> written to the socket", statOf(clicks, writing), statOf(keys, writing));
    const Stat c = statOf(clicks, total), k = statOf(keys, total);
    row("input -> event written (the measured path)", c, k);
    const double ratio = k.median / c.median;
    std::printf("  ratio keystroke / click (medians) = %.1f / %.1f = %.2f: target <= 1.5 %s\n", k.median, c.median,
                ratio, ratio <= 1.5 ? "holds" : "does NOT hold");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerCoreServices();

    int rounds = 300;
    QString transport = QStringLiteral("unix");
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == u"--transport" && i + 1 < args.size()) {
            transport = args[++i];
        } else if (args[i].toInt() > 0) {
            rounds = args[i].toInt();
        } else {
            std::fprintf(stderr, "usage: %s [rounds] [--transport tcp|unix]\n", qPrintable(args[0]));
            return 2;
        }
    }
    return run(transport, rounds);
}
