// Lists benchmark: a "ListView" of 100 000 one-line "ListTile" rows against one of 100 rows, in the
// same run and the same 1280 × 720 offscreen window (the list fills it: about 13 rows show).
// A lazy list costs what it shows, so the large list must cost about what the small one does:
//   (a) first frame   - from the control tree built to the first rendered frame (elements made,
//                       laid out, drawn and read back); 100 000 / 100 must stay within 2. Decoding
//                       the patch and building the control tree are printed per control beside
//                       it: they are linear by nature.
//   (b) element heap  - the heap held once rendered less the control tree's own; within 2.
//   (c) scroll        - "scroll_to" one viewport further (or back) and the frame that shows it,
//                       the large list around its middle, the small one from its start; within 1.5.
//   (d) append        - a patch adding 1 000 rows at the end of the 100 000-row list and the frame
//                       after it, against the same patch on a 1 000-row list; within 1.5.
// Medians over several runs, each in a fresh session.
//
// Then a list without a bound along its axis: a "ListView" inside a scrolling "Column" is as long
// as its rows (shrink-wrapped), so it builds every row; 10 000 rows against 100, the same figures
// as (a) and (b) with their ratio per row.
//
// "bench_lists --one <rows> [shrink]" renders one list once and scrolls it, "bench_lists --append
// <rows>" appends 1 000 rows 20 times to a list of that many (for profilers).

#include "bench_measure.h"
#include "frame_phases.h"
#include "render_session.h"

#include "controls/lists/lazy_items_layout.h"
#include "models/control.h"
#include "protocol/msgpack_codec.h"
#include "render/control_tree_view.h"
#include "render/control_widget.h"
#include "services/core_services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kListId = 10;
constexpr int kRowIds = 100;
constexpr double kViewport = 720;

Value tile(int i)
{
    return ValueMap{{"_c", "ListTile"}, {"_i", kRowIds + i}, {"title", Value("Row " + std::to_string(i + 1))}};
}

// The list, alone as the page's content, or inside a scrolling Column (id 9).
ValueMap listOf(int n, bool inColumn)
{
    ValueList rows;
    rows.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        rows.append(tile(i));
    ValueMap list{{"_c", "ListView"}, {"_i", kListId}, {"controls", Value(std::move(rows))}};
    if (!inColumn)
        return list;
    return ValueMap{{"_c", "Column"}, {"_i", 9}, {"scroll", "auto"}, {"controls", ValueList{Value(std::move(list))}}};
}

// The patch that makes `content` the page's content, as the session receives it.
ValueList contentPatch(const ValueMap &content)
{
    return ValueList{ValueList{0}, ValueList{0, 0, "content", Value(content)}};
}

// 1 000 rows added at the end of a list of `n` (ids after `nextId`).
ValueList appendPatch(int n, int nextId)
{
    ValueList patch{ValueList{0, ValueMap{{"controls", ValueList{1}}}}};
    for (int i = 0; i < 1000; ++i)
        patch.append(ValueList{1, 1, n + i, tile(nextId + i)});
    return patch;
}

struct Figures {
    int n = 0;
    double decodeUs = 0, treeUs = 0; // per control
    double firstFrameMs = 0;         // control tree built -> first frame
    double elementsMs = 0, layoutMs = 0;
    double elementHeapKb = 0;
    double scrollMs = 0;
    double appendMs = 0;
    int built = 0; // rows with elements after the first frame
};

LazyItemsLayout *listElement(RenderSession &s)
{
    std::vector<QQuickItem *> stack{&s.view()};
    while (!stack.empty()) {
        QQuickItem *item = stack.back();
        stack.pop_back();
        if (auto *l = qobject_cast<LazyItemsLayout *>(item))
            return l;
        for (QQuickItem *c : item->childItems())
            stack.push_back(c);
    }
    return nullptr;
}

void scrollTo(RenderSession &s, double offset)
{
    bool answered = false;
    s.backend().findControl(kListId)->invokeMethod(QStringLiteral("scroll_to"), ValueMap{{"offset", offset}}, 1000,
                                                   [&](const MethodResult &) { answered = true; });
    while (!answered)
        QCoreApplication::processEvents();
}

// One session: the list arrives, is rendered, scrolled and (unless `appendTo` is 0) a second
// list of `appendTo` rows gets 1 000 more.
Figures runOnce(int n, bool inColumn, int scrollSteps)
{
    Figures f;
    f.n = n;
    RenderSession s;
    const ValueMap content = listOf(n, inColumn);
    const QByteArray wire = serialize(Value(contentPatch(content)));

    QElapsedTimer t;
    t.start();
    const Value decoded = deserialize(wire);
    f.decodeUs = 1000 * msSince(t) / n;

    t.restart();
    s.patch(1, decoded.list());
    f.treeUs = 1000 * msSince(t) / n;
    const size_t treeBuilt = heapInUse();

    t.restart();
    s.view().setControl(s.backend().page()->child("content"));
    f.elementsMs = msSince(t);
    {
        const double framed = msSince(t);
        FramePhases phases(s.window(), t);
        s.frame();
        f.firstFrameMs = msSince(t);
        f.layoutMs = phases.polishedMs() >= 0 ? phases.polishedMs() - framed : 0;
    }
    f.elementHeapKb = (double(heapInUse()) - double(treeBuilt)) / 1024;
    if (LazyItemsLayout *l = listElement(s))
        f.built = int(l->builtWidgets().size());

    if (scrollSteps > 0) {
        // The large list around its middle, the small one from its start: forward a viewport at
        // a time, then back.
        const double start = n > 1000 ? 56.0 * n / 2 : 0;
        scrollTo(s, start);
        s.frame();
        std::vector<double> steps;
        for (int i = 0; i < scrollSteps; ++i) {
            const int k = i % 10 < 5 ? i % 10 + 1 : 9 - i % 10;
            t.restart();
            scrollTo(s, start + k * kViewport);
            s.frame();
            steps.push_back(msSince(t));
        }
        f.scrollMs = median(steps);
    }
    return f;
}

// Appending 1 000 rows to a list of n, `times` times in one session; median of patch + frame.
double appendMs(int n, int times)
{
    RenderSession s;
    s.patch(1, contentPatch(listOf(n, false)));
    s.view().setControl(s.backend().page()->child("content"));
    s.frame();
    std::vector<double> runs;
    int count = n;
    for (int i = 0; i < times; ++i) {
        const ValueList patch = appendPatch(count, count);
        QElapsedTimer t;
        t.start();
        s.patch(kListId, patch);
        s.frame();
        runs.push_back(msSince(t));
        count += 1000;
    }
    return median(runs);
}

Figures measure(int n, bool inColumn, int runs, int scrollSteps)
{
    std::vector<Figures> all;
    for (int i = 0; i < runs; ++i)
        all.push_back(runOnce(n, inColumn, scrollSteps));
    auto med = [&](double Figures::*field) {
        std::vector<double> v;
        for (const Figures &f : all)
            v.push_back(f.*field);
        return median(v);
    };
    Figures f = all.back();
    f.decodeUs = med(&Figures::decodeUs);
    f.treeUs = med(&Figures::treeUs);
    f.firstFrameMs = med(&Figures::firstFrameMs);
    f.elementsMs = med(&Figures::elementsMs);
    f.layoutMs = med(&Figures::layoutMs);
    f.elementHeapKb = med(&Figures::elementHeapKb);
    f.scrollMs = med(&Figures::scrollMs);
    return f;
}

void printRow(const Figures &f)
{
    std::printf("%8d rows: decode %.2f us + tree %.2f us per control; first frame %8.2f ms (elements %.2f, layout "
                "%.2f); element heap %9.1f KB; %d rows built",
                f.n, f.decodeUs, f.treeUs, f.firstFrameMs, f.elementsMs, f.layoutMs, f.elementHeapKb, f.built);
    if (f.scrollMs > 0)
        std::printf("; scroll a viewport + frame %.2f ms", f.scrollMs);
    std::printf("\n");
}

bool check(const char *what, double large, double small, double target, const char *unit)
{
    const double ratio = large / small;
    const bool holds = ratio <= target;
    std::printf("  %-34s %10.2f / %8.2f %s = %6.2f (target <= %.1f): %s\n", what, large, small, unit, ratio, target,
                holds ? "holds" : "FAILS");
    return holds;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerCoreServices();

    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == u"--append") {
        std::printf("append 1 000 rows + frame to %d rows: %.2f ms\n", args[2].toInt(), appendMs(args[2].toInt(), 20));
        return 0;
    }
    if (args.size() >= 3 && args[1] == u"--one") {
        printRow(runOnce(args[2].toInt(), args.size() > 3 && args[3] == u"shrink", 20));
        return 0;
    }

    const int runs = 5;
    const int scrollSteps = 40;
    const Figures small = measure(100, false, runs, scrollSteps);
    const Figures large = measure(100000, false, runs, scrollSteps);
    std::printf("ListView of one-line ListTiles in a 1280 x 720 window, medians of %d runs\n", runs);
    printRow(small);
    printRow(large);

    std::vector<double> appendSmall, appendLarge;
    for (int i = 0; i < runs; ++i) {
        appendSmall.push_back(appendMs(1000, 3));
        appendLarge.push_back(appendMs(100000, 3));
    }
    const double appendS = median(appendSmall), appendL = median(appendLarge);
    std::printf("append 1 000 rows + frame: to 1 000 rows %.2f ms, to 100 000 rows %.2f ms\n", appendS, appendL);

    std::printf("100 000 rows against 100:\n");
    bool ok = check("(a) tree built -> first frame", large.firstFrameMs, small.firstFrameMs, 2.0, "ms");
    ok &= check("(b) element heap", large.elementHeapKb, small.elementHeapKb, 2.0, "KB");
    ok &= check("(c) scroll a viewport + frame", large.scrollMs, small.scrollMs, 1.5, "ms");
    ok &= check("(d) append 1 000 (100 000 vs 1 000)", appendL, appendS, 1.5, "ms");

    // Unbounded along its axis: every row is built.
    const Figures shrinkSmall = measure(100, true, 3, 0);
    const Figures shrinkLarge = measure(10000, true, 3, 0);
    std::printf("ListView shrink-wrapped in a scrolling Column, medians of 3 runs\n");
    printRow(shrinkSmall);
    printRow(shrinkLarge);
    std::printf("  per row: first frame %.1f us (10 000) against %.1f us (100); element heap %.2f KB against %.2f KB\n",
                1000 * shrinkLarge.firstFrameMs / shrinkLarge.n, 1000 * shrinkSmall.firstFrameMs / shrinkSmall.n,
                shrinkLarge.elementHeapKb / shrinkLarge.n, shrinkSmall.elementHeapKb / shrinkSmall.n);
    std::printf("%s\n", ok ? "all ratios hold" : "a ratio fails");
    return ok ? 0 : 1;
}
