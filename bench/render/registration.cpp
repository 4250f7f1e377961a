/*
 * Measures a whole registration of a page of n Texts through MivoApp over a scripted channel.
 * registrationResponse encodes the response packet once. registerOnce builds an engine, a window
 * and the app, waits until the app has sent its registerClient, and times a standalone decode of
 * the same bytes. It then delivers the packet and splits the time up to the first frame using the
 * page's change signal and FramePhases. measureRegistration takes a median of each figure across
 * runs, and printRegistration prints the total with each part's share.
 */
#include "registration.h"

#include "bench_measure.h"
#include "frame_phases.h"
#include "support/scripted_channel.h"

#include "protocol/packet.h"
#include "render/control_widget.h"
#include "render/element_park.h"
#include "render/mivo_app.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQuickWindow>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The Text controls get ids from 100 upward under a view with id 3: n = 3 gives ids 100, 101 and
// 102, holding "Item 0" to "Item 2".
QByteArray registrationResponse(int n)
{
    ValueList texts;
    texts.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        texts.append(ValueMap{{"_c", "Text"}, {"_i", 100 + i}, {"value", Value("Item " + std::to_string(i))}});
    const ValueMap view{{"_c", "View"}, {"_i", 3}, {"route", "/"}, {"controls", Value(std::move(texts))}};
    const ValueMap page{{"views", ValueList{Value(view)}}};
    return encodeMessagePacket(Message{MessageAction::registerClient,
                                       ValueMap{{"session_id", Value()}, {"page_patch", page}, {"error", Value()}}});
}

RegistrationFigures registerOnce(const QByteArray &packet, int n)
{
    auto script = std::make_shared<ScriptedChannel::Script>();
    MivoAppOptions o;
    o.pageUrl = QStringLiteral("tcp://127.0.0.1:1");
    // The app's channel comes from the shared script, which records what the app sends and lets
    // this code hand it packets.
    o.channelBuilder = scriptedChannelBuilder(script);
    o.printOutput = [](const QString &) {};

    RegistrationFigures f;
    f.n = n;
    {
        QQmlEngine engine;
        QQuickWindow window;
        window.setColor(Qt::white);
        window.resize(1280, 720);
        auto *app = new MivoApp(o, window.contentItem());
        app->setSize(QSizeF(1280, 720));
        QElapsedTimer t;
        bool armed = false;
        double treeDone = -1;
        // The handler sees every page change; "armed" counts only changes after delivery, and the
        // check on treeDone keeps only the first of them.
        QObject::connect(app->backend()->page(), &Control::changed, app, [&](const QStringList &) {
            if (armed && treeDone < 0)
                treeDone = msSince(t);
        });
        app->showPage(&engine);
        window.show();
        QElapsedTimer wait;
        wait.start();
        // Events are pumped in 10 ms slices until registerClient has been sent, for at most 5 s;
        // after that the code goes on regardless.
        while (script->sentOf(MessageAction::registerClient).empty() && wait.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // This grab renders the empty page before timing, keeping the window's first-frame setup
        // out of the figures.
        window.grabWindow();

        std::vector<double> decodes;
        // Delivery decodes the packet internally, so the decode is timed separately five times and
        // its median is subtracted from the tree figure.
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer d;
            d.start();
            const Packet decoded = decodePacket(packet);
            (void)decoded;
            decodes.push_back(msSince(d));
        }
        f.decodeMs = median(decodes);

        const size_t before = heapInUse();
        armed = true;
        t.start();
        script->current->deliver(packet);
        const double delivered = msSince(t);
        {
            FramePhases phases(window, t);
            window.grabWindow();
            const double grabbed = msSince(t);
            QCoreApplication::processEvents();
            f.totalMs = msSince(t);
            // Without a polish signal, polishing is taken to end at delivery, so the layout is 0
            // and the drawing covers the whole grab.
            const double polished = phases.polishedMs() >= 0 ? phases.polishedMs() : delivered;
            f.layoutMs = polished - delivered;
            f.drawingMs = grabbed - polished;
            f.eventsMs = f.totalMs - grabbed;
        }
        f.widgets = int(window.contentItem()->findChildren<ControlWidget *>().size());
        f.heap = double(heapInUse() - before) / n;
        const double tree = treeDone >= 0 ? treeDone : delivered;
        // With a 5 ms decode, the first page change at 20 ms and delivery returning at 50 ms, the
        // tree takes 15 ms and the elements 30 ms.
        f.treeMs = tree - f.decodeMs;
        f.elementsMs = delivered - tree;
        // The app is deleted before the window and engine at the end of this scope are destroyed.
        delete app;
    }
    ElementPark::instance().purge();
    return f;
}

} // namespace

RegistrationFigures measureRegistration(int n, int runs)
{
    // The packet is encoded once and delivered unchanged in every run.
    const QByteArray packet = registrationResponse(n);
    std::vector<RegistrationFigures> all;
    for (int run = 0; run < runs; ++run)
        all.push_back(registerOnce(packet, n));
    auto med = [&](double RegistrationFigures::*field) {
        std::vector<double> v;
        for (const RegistrationFigures &f : all)
            v.push_back(f.*field);
        return median(v);
    };
    RegistrationFigures m;
    m.n = n;
    // The widget count comes from the last run, not from a median.
    m.widgets = all.back().widgets;
    // Each part is a median of its own, so the parts need not add up to the median total.
    for (double RegistrationFigures::*field :
         {&RegistrationFigures::decodeMs, &RegistrationFigures::treeMs, &RegistrationFigures::elementsMs,
          &RegistrationFigures::eventsMs, &RegistrationFigures::layoutMs, &RegistrationFigures::drawingMs,
          &RegistrationFigures::totalMs, &RegistrationFigures::heap})
        m.*field = med(field);
    return m;
}

void printRegistration(const RegistrationFigures &f, double bareFirstFrameMs)
{
    // This is the factor from milliseconds to microseconds per control: n = 10000 gives 0.1, so
    // 120 ms becomes 12 us per control.
    const double us = 1000.0 / f.n;
    std::printf("\nregistration of a page of %d Texts in one view, from the response's arrival to the first frame "
                "(medians; parts are medians of their own):\n",
                f.n);
    std::printf("  %.1f ms, %.1f us per control, %.0f B heap per control, %d ControlWidgets", f.totalMs, f.totalMs * us,
                f.heap, f.widgets);
    // The comparison is printed only for a positive figure; the "--one registration" path passes
    // 0.
    if (bareFirstFrameMs > 0)
        std::printf("; bare Qt's column of as many Texts: %.1f ms (ratio %.2f)", bareFirstFrameMs,
                    f.totalMs / bareFirstFrameMs);
    std::printf("\n");
    const struct {
        const char *name;
        double ms;
    } parts[] = {{"decode", f.decodeMs}, {"control tree", f.treeMs}, {"elements", f.elementsMs},
                 {"layout", f.layoutMs}, {"drawing", f.drawingMs},   {"event loop", f.eventsMs}};
    // Each part is shown as a percentage of the median total.
    for (const auto &p : parts)
        std::printf("  %-13s %8.1f ms %7.2f us per control %5.1f %%\n", p.name, p.ms, p.ms * us,
                    100 * p.ms / f.totalMs);
}
