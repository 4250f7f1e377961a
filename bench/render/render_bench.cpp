// Rendering benchmark: a column of n simple controls ("Text") arriving as one patch, for n =
// 1 000 and 10 000.
//   first frame     - from the patch's arrival to the first rendered frame (elements made, laid
//                     out, drawn offscreen and read back), also split into its parts
//   heap / control  - heap bytes held per control once rendered; in brackets the part that is the
//                     control tree alone (measured before it is shown)
//   update          - one control's "value" (a change of size) or "color" (paint only) replaced by
//                     a patch: from the patch's arrival to the end of the element updates it causes,
//                     before rendering; patches one after another with the event loop between them
//   after a frame   - the same, each patch right after a rendered frame (the offscreen renderer
//                     walks every item of the page in a frame, so the update starts on cold caches)
//   frame           - the frame after one such update
// The update must not grow with the tree: the 10 000 / 1 000 ratios of the update times are
// printed, and must stay below 1.5. Medians of repeated runs; the window renders offscreen.

#include "backend/mivo_backend.h"
#include "render/control_tree_view.h"
#include "render/control_widget.h"
#include "render/element_park.h"
#include "render/mivo_extension.h"
#include "protocol/message_bodies.h"
#include "support/scripted_channel.h"
#include "support/test_line_host.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

class BenchExtension : public MivoExtension {
public:
    std::optional<ElementSpec> createWidget(const ElementKey &key, const Control &control) const override
    {
        static const ElementType column{"TestLine", "file://" HARBOLT_TEST_DATA_DIR "/ui/qml/TestLine.qml"};
        if (control.type() == "TestColumn")
            return ElementSpec{&column, key};
        return std::nullopt;
    }
};

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

struct Figures {
    int n = 0;
    double firstFrameMs = 0, treeMs = 0, elementsMs = 0;
    double heapPerControl = 0, treeHeapPerControl = 0;
    double valueUpdateUs = 0, valueColdUs = 0, valueFrameMs = 0;
    double colorUpdateUs = 0, colorColdUs = 0, colorFrameMs = 0;
};

class Session {
public:
    Session()
    {
        MivoAppOptions o;
        o.pageUrl = QStringLiteral("tcp://127.0.0.1:1");
        o.channelBuilder = scriptedChannelBuilder(script_);
        o.extensions = {std::make_shared<BenchExtension>()};
        o.printOutput = [](const QString &) {};
        backend_ = std::make_unique<MivoBackend>(o);
        backend_->onRouteUpdated(QStringLiteral("/"));
        backend_->updatePageSize(QSizeF(1280, 720));
        QElapsedTimer wait;
        wait.start();
        while (script_->sentOf(MessageAction::registerClient).empty() && wait.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        deliver(Message{MessageAction::registerClient,
                        ValueMap{{"session_id", Value()}, {"page_patch", ValueMap{}}, {"error", Value()}}});
        window_.setColor(Qt::white);
        window_.resize(1280, 720);
        view_ = new ControlTreeView(window_.contentItem());
        view_->setEngine(&engine_);
        view_->setSize(QSizeF(1280, 720));
        window_.show();
        window_.grabWindow();
    }
    ~Session()
    {
        delete view_;
        ElementPark::instance().purge();
    }

    void deliver(const Message &m) { script_->current->deliver(m); }
    void patch(int64_t id, ValueList patch)
    {
        PatchControlRequestBody body;
        body.id = id;
        body.patch = std::move(patch);
        deliver(Message{MessageAction::patchControl, body.toMap()});
    }
    // A frame, then the event loop's turn, as between two packets of a session.
    void frame()
    {
        window_.grabWindow();
        QCoreApplication::processEvents();
    }
    MivoBackend &backend() { return *backend_; }
    ControlTreeView &view() { return *view_; }

private:
    std::shared_ptr<ScriptedChannel::Script> script_ = std::make_shared<ScriptedChannel::Script>();
    std::unique_ptr<MivoBackend> backend_;
    QQmlEngine engine_;
    QQuickWindow window_;
    ControlTreeView *view_ = nullptr;
};

ValueMap columnOf(int n)
{
    ValueList texts;
    texts.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        texts.append(ValueMap{{"_c", "Text"}, {"_i", 100 + i}, {"value", Value("Item " + std::to_string(i))}});
    return ValueMap{{"_c", "TestColumn"}, {"_i", 10}, {"controls", Value(std::move(texts))}};
}

Figures measure(int n, int runs)
{
    Figures f;
    f.n = n;
    const ValueMap tree = columnOf(n);
    std::vector<double> firstFrames, treeTimes, elementTimes, heap, treeHeap;
    for (int run = 0; run < 3; ++run) {
        Session s;
        const size_t before = heapInUse();
        QElapsedTimer t;
        t.start();
        s.patch(1, ValueList{ValueList{0}, ValueList{0, 0, "content", Value(tree)}});
        const size_t treeOnly = heapInUse();
        const double treeMs = msSince(t);
        s.view().setControl(s.backend().page()->child("content"));
        const double elementsMs = msSince(t);
        s.frame();
        firstFrames.push_back(msSince(t));
        treeTimes.push_back(treeMs);
        elementTimes.push_back(elementsMs - treeMs);
        const size_t after = heapInUse();
        heap.push_back(double(after - before) / n);
        treeHeap.push_back(double(treeOnly - before) / n);

        if (run == 2) {
            // One control in the middle, again and again.
            const int64_t target = 100 + n / 2;
            auto value = [](int i) {
                return ValueList{ValueList{0}, ValueList{0, 0, "value", Value("Changed " + std::to_string(i))}};
            };
            auto color = [](int i) { return ValueList{ValueList{0}, ValueList{0, 0, "color", i % 2 ? "#ff0000" : "#0000ff"}}; };
            std::vector<double> valueUpdates, colorUpdates, valueCold, colorCold, valueFrames, colorFrames;
            for (int i = 0; i < runs; ++i) {
                QElapsedTimer u;
                u.start();
                s.patch(target, value(i));
                valueUpdates.push_back(double(u.nsecsElapsed()) / 1e3);
                QCoreApplication::processEvents();
                u.restart();
                s.patch(target, color(i));
                colorUpdates.push_back(double(u.nsecsElapsed()) / 1e3);
                QCoreApplication::processEvents();
            }
            s.frame();
            for (int i = 0; i < runs; ++i) {
                QElapsedTimer u;
                u.start();
                s.patch(target, value(runs + i));
                valueCold.push_back(double(u.nsecsElapsed()) / 1e3);
                u.restart();
                s.frame();
                valueFrames.push_back(msSince(u));
                u.restart();
                s.patch(target, color(i));
                colorCold.push_back(double(u.nsecsElapsed()) / 1e3);
                u.restart();
                s.frame();
                colorFrames.push_back(msSince(u));
            }
            f.valueUpdateUs = median(valueUpdates);
            f.colorUpdateUs = median(colorUpdates);
            f.valueColdUs = median(valueCold);
            f.colorColdUs = median(colorCold);
            f.valueFrameMs = median(valueFrames);
            f.colorFrameMs = median(colorFrames);
        }
    }
    f.firstFrameMs = median(firstFrames);
    f.treeMs = median(treeTimes);
    f.elementsMs = median(elementTimes);
    f.heapPerControl = median(heap);
    f.treeHeapPerControl = median(treeHeap);
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestLineHost::registerType();

    const int runs = 101;
    const Figures small = measure(1000, runs);
    const Figures large = measure(10000, runs);

    std::printf("%8s %12s %19s | %-38s | %-38s\n", "controls", "first frame", "heap per control",
                "  value: update, after a frame, frame", "  color: update, after a frame, frame");
    for (const Figures &f : {small, large})
        std::printf("%8d %9.1f ms %8.0f B (%4.0f B) | %8.1f us %10.1f us %9.2f ms | %8.1f us %10.1f us %9.2f ms\n", f.n,
                    f.firstFrameMs, f.heapPerControl, f.treeHeapPerControl, f.valueUpdateUs, f.valueColdUs,
                    f.valueFrameMs, f.colorUpdateUs, f.colorColdUs, f.colorFrameMs);
    for (const Figures &f : {small, large})
        std::printf("%d controls: first frame %.1f ms = control tree %.1f ms + elements %.1f ms + layout and drawing "
                    "%.1f ms; %.1f us per control\n",
                    f.n, f.firstFrameMs, f.treeMs, f.elementsMs, f.firstFrameMs - f.treeMs - f.elementsMs,
                    1000 * f.firstFrameMs / f.n);
    std::printf("update time 10 000 / 1 000 (must stay below 1.5): value %.2f, color %.2f; after a frame: value %.2f, "
                "color %.2f\n",
                large.valueUpdateUs / small.valueUpdateUs, large.colorUpdateUs / small.colorUpdateUs,
                large.valueColdUs / small.valueColdUs, large.colorColdUs / small.colorColdUs);
    return 0;
}
