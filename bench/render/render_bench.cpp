// Rendering benchmark: a "Column" of n simple controls ("Text") arriving as one patch, for n =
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
//
// Baseline (baseline_table.h, bare_baseline.h): the same columns of "Text"s, of red 20 × 20
// "Container"s and of red "Container"s holding a "Text" against what bare Qt Quick pays for them
// in the same process and window size: Text, Rectangle and Rectangle-with-a-Text items made from
// one cached QQmlComponent into a plain Column and rendered once. Heap per element, creation per
// element and first frame, each with the ratio harbolt / bare Qt; then the resident memory per
// element, each column in a fresh process. The ratios are what to compare across runs and
// machines.
//
// Registration (registration.h): a page of 10 000 Texts arriving with the registration response,
// through the application root, up to its first frame, with the share of each part.
//
// "bench_render --one <column> <count> [runs]" makes one column once (or runs times, one after
// the other) and prints the figures of the last on one line (heap and resident bytes per element,
// tree heap per element, tree, elements and first-frame milliseconds); the resident table runs
// it, and it is the program to hand a profiler.
// "bench_render --one registration <count>" registers such a page once and prints its parts.

#include "baseline_table.h"
#include "bench_measure.h"
#include "registration.h"
#include "render_session.h"
#include "services/core_services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Figures {
    int n = 0;
    double firstFrameMs = 0, treeMs = 0, elementsMs = 0, layoutMs = 0;
    double heapPerControl = 0, treeHeapPerControl = 0;
    double valueUpdateUs = 0, valueColdUs = 0, valueFrameMs = 0;
    double colorUpdateUs = 0, colorColdUs = 0, colorFrameMs = 0;
};

Figures measure(int n, int runs)
{
    Figures f;
    f.n = n;
    const ValueMap tree = textColumn(n);
    std::vector<double> firstFrames, treeTimes, elementTimes, layoutTimes, heap, treeHeap;
    for (int run = 0; run < 3; ++run) {
        RenderSession s;
        const FirstFrame first = renderColumn(s, tree, n);
        firstFrames.push_back(first.firstFrameMs);
        treeTimes.push_back(first.treeMs);
        elementTimes.push_back(first.elementsMs);
        layoutTimes.push_back(first.layoutMs);
        heap.push_back(first.heap);
        treeHeap.push_back(first.treeHeap);

        if (run == 2) {
            // One control in the middle, again and again.
            const int64_t target = 100 + n / 2;
            auto value = [](int i) {
                return ValueList{ValueList{0}, ValueList{0, 0, "value", Value("Changed " + std::to_string(i))}};
            };
            auto color = [](int i) {
                return ValueList{ValueList{0}, ValueList{0, 0, "color", i % 2 ? "#ff0000" : "#0000ff"}};
            };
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
    f.layoutMs = median(layoutTimes);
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
    registerCoreServices();

    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == u"--one" && args[2] == u"registration") {
        printRegistration(measureRegistration(args[3].toInt(), 1), 0);
        return 0;
    }
    if ((args.size() == 4 || args.size() == 5) && args[1] == u"--one") {
        // A count of runs after the column's size repeats it (for profilers); the last run's
        // figures are printed.
        const int repeats = args.size() == 5 ? std::max(1, args[4].toInt()) : 1;
        std::optional<FirstFrame> f;
        for (int run = 0; run < repeats; ++run)
            f = measureColumnOnce(args[2].toStdString(), args[3].toInt());
        if (!f) {
            std::fprintf(stderr, "unknown column %s (text, container, container-text, or one of them after bare-)\n",
                         qPrintable(args[2]));
            return 2;
        }
        printColumnFigures(*f);
        return 0;
    }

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
        std::printf("%d controls: first frame %.1f ms = control tree %.1f ms + elements %.1f ms + layout %.1f ms + "
                    "drawing %.1f ms; %.1f us per control\n",
                    f.n, f.firstFrameMs, f.treeMs, f.elementsMs, f.layoutMs,
                    f.firstFrameMs - f.treeMs - f.elementsMs - f.layoutMs, 1000 * f.firstFrameMs / f.n);
    std::printf("update time 10 000 / 1 000 (must stay below 1.5): value %.2f, color %.2f; after a frame: value %.2f, "
                "color %.2f\n",
                large.valueUpdateUs / small.valueUpdateUs, large.colorUpdateUs / small.colorUpdateUs,
                large.valueColdUs / small.valueColdUs, large.colorColdUs / small.colorColdUs);
    const int baselineRuns = 5;
    const std::vector<BaselineRow> rows = measureAgainstBaseline({1000, 10000}, baselineRuns);
    printBaselineTable(rows, baselineRuns);
    printResidentTable(QCoreApplication::applicationFilePath(), 10000, 3);

    double bareTextFirstFrameMs = 0;
    for (const BaselineRow &r : rows)
        if (std::string(r.element) == "Text" && r.n == 10000)
            bareTextFirstFrameMs = r.bareFirstFrameMs;
    printRegistration(measureRegistration(10000, 3), bareTextFirstFrameMs);
    return 0;
}
