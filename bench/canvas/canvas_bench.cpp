// Canvas benchmark: a Canvas of 10 000 "Line" shapes (various colours and widths) on an
// 800 × 600 canvas.
//   repaint      - the canvas painting every shape into its image (what each frame that shows a
//                  change costs: the canvas is one image)
//   bare QPainter - the same lines drawn by QPainter into an image of the same size, each with its
//                  own pen, in the same run: the baseline
//   one changed  - a patch to one line's paint arriving, that line decoded again and the canvas
//                  repainted (the other 9 999 lines are not decoded again)
// Printed: medians, and repaint / bare QPainter with its target (at most 1.5).

#include "backend/mivo_backend.h"
#include "controls/canvas/canvas_item.h"
#include "protocol/message_bodies.h"
#include "render/control_tree_view.h"
#include "render/control_widget.h"
#include "render/element_park.h"
#include "support/scripted_channel.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// kLines is the shape count, kRuns the timed rounds of each measurement, and kWidth × kHeight the
// canvas and image size in pixels. The id of the shape patched in the loop is derived from kLines.
constexpr int kLines = 10000, kRuns = 15, kWidth = 800, kHeight = 600;

// Takes the samples by value, so sorting leaves the caller's vector as it was. Returns the upper
// middle element and needs a non-empty vector: with kRuns = 15 that is index 7.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct LineSpec {
    double x1, y1, x2, y2, width;
    QColor color;
};

// Builds the lines deterministically. Start points step by 37 and 53 modulo the canvas size, and
// end points add 20 + i % 40 and 10 + i % 30, clamped to the canvas edge. Widths cycle 1, 2, 3 and
// hues step by 7 degrees. Example: i = 25 starts at (125, 125), ends at (170, 160) and has width
// 2.
std::vector<LineSpec> lines()
{
    std::vector<LineSpec> out;
    out.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        const double x = (i * 37) % kWidth, y = (i * 53) % kHeight;
        out.push_back({x, y, std::min<double>(kWidth, x + 20 + i % 40), std::min<double>(kHeight, y + 10 + i % 30),
                       1.0 + i % 3, QColor::fromHsv((i * 7) % 360, 200, 200)});
    }
    return out;
}

// Builds the Canvas as a control map. Line i gets id 100 + i, which the one-changed patch relies
// on, and its paint carries the colour as its name string.
ValueMap canvasOf(const std::vector<LineSpec> &specs)
{
    ValueList shapes;
    int64_t id = 100;
    for (const LineSpec &l : specs)
        shapes.append(
            ValueMap{{"_c", "Line"},
                     {"_i", id++},
                     {"x1", l.x1},
                     {"y1", l.y1},
                     {"x2", l.x2},
                     {"y2", l.y2},
                     {"paint", ValueMap{{"color", Value(l.color.name().toStdString())}, {"stroke_width", l.width}}}});
    return ValueMap{
        {"_c", "Canvas"}, {"_i", 10}, {"width", kWidth}, {"height", kHeight}, {"shapes", Value(std::move(shapes))}};
}

// Depth-first search that checks the item itself before its children; returns the first CanvasItem
// found, or null when the tree holds none.
CanvasItem *findCanvas(QQuickItem *item)
{
    if (auto *c = qobject_cast<CanvasItem *>(item))
        return c;
    for (QQuickItem *child : item->childItems())
        if (CanvasItem *c = findCanvas(child))
            return c;
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QGuiApplication is constructed, since that is when the platform is chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    auto script = std::make_shared<ScriptedChannel::Script>();
    MivoAppOptions o;
    o.pageUrl = QStringLiteral("tcp://127.0.0.1:1");
    // The backend's channel is the scripted one: it sends into `script` and receives only what the
    // script delivers.
    o.channelBuilder = scriptedChannelBuilder(script);
    o.printOutput = [](const QString &) {};
    MivoBackend backend(o);
    backend.onRouteUpdated(QStringLiteral("/"));
    backend.updatePageSize(QSizeF(kWidth, kHeight));
    QElapsedTimer wait;
    wait.start();
    // Waits up to 5 s for the backend's registerClient request, then answers it with an empty page
    // patch, so the patches below apply to a registered page.
    while (script->sentOf(MessageAction::registerClient).empty() && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    script->current->deliver(
        Message{MessageAction::registerClient,
                ValueMap{{"session_id", Value()}, {"page_patch", ValueMap{}}, {"error", Value()}}});
    QQmlEngine engine;
    QQuickWindow window;
    window.resize(kWidth, kHeight);
    auto *view = new ControlTreeView(window.contentItem());
    view->setEngine(&engine);
    view->setSize(QSizeF(kWidth, kHeight));
    window.show();

    // Delivers a patchControl message for control `id` as if the server had sent it.
    auto patch = [&](int64_t id, ValueList p) {
        PatchControlRequestBody body;
        body.id = id;
        body.patch = std::move(p);
        script->current->deliver(Message{MessageAction::patchControl, body.toMap()});
    };
    const std::vector<LineSpec> specs = lines();
    // Sets the page's (id 1) "content" to the Canvas, then points the view at that control.
    patch(1, ValueList{ValueList{0}, ValueList{0, 0, "content", Value(canvasOf(specs))}});
    view->setControl(backend.page()->child("content"));
    // Rendering one frame builds the elements, so the CanvasItem exists when it is searched for
    // below.
    window.grabWindow();
    CanvasItem *canvas = findCanvas(window.contentItem());
    if (!canvas) {
        std::fprintf(stderr, "no canvas\n");
        return 1;
    }

    // One premultiplied ARGB image serves all three measurements and is cleared before each of
    // them.
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    const QSizeF size(kWidth, kHeight);
    std::vector<double> repaint, bare, changed;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        image.fill(Qt::transparent);
        {
            // Each painter is scoped so that it ends before the elapsed time is read.
            QPainter p(&image);
            canvas->paintContent(p, size, 1.0, QImage(), QSizeF());
        }
        repaint.push_back(double(t.nsecsElapsed()) / 1e6);

        t.restart();
        image.fill(Qt::transparent);
        {
            // The baseline: antialiased, with a new pen per line, flat caps and SVG miter joins.
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            for (const LineSpec &l : specs) {
                p.setPen(QPen(l.color, l.width, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin));
                p.drawLine(QLineF(l.x1, l.y1, l.x2, l.y2));
            }
        }
        bare.push_back(double(t.nsecsElapsed()) / 1e6);

        // One line's paint changed: the patch, its decoding and the repaint.
        const quint64 decodes = canvas->decodeCount();
        t.restart();
        // Patches line kLines / 2 (id 5100), alternating red and blue so that each round changes
        // the value.
        patch(100 + kLines / 2, ValueList{ValueList{0}, ValueList{0, 0, "paint",
                                                                  ValueMap{{"color", i % 2 ? "#ff0000" : "#0000ff"},
                                                                           {"stroke_width", 2}}}});
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            canvas->paintContent(p, size, 1.0, QImage(), QSizeF());
        }
        changed.push_back(double(t.nsecsElapsed()) / 1e6);
        // A one-shape patch must add exactly one decode. Any other count ends the run with status
        // 1.
        if (canvas->decodeCount() != decodes + 1) {
            std::fprintf(stderr, "a one-shape patch decoded %llu shapes\n",
                         static_cast<unsigned long long>(canvas->decodeCount() - decodes));
            return 1;
        }
    }
    const double r = median(repaint), b = median(bare), c = median(changed);
    std::printf("Canvas of %d Line shapes, %d x %d (medians of %d)\n", kLines, kWidth, kHeight, kRuns);
    std::printf("  repaint        %9.3f ms\n", r);
    std::printf("  bare QPainter  %9.3f ms  (the same lines, one pen each)\n", b);
    std::printf("  one changed    %9.3f ms  (patch, one decode, repaint)\n", c);
    std::printf("  ratio repaint / bare QPainter: %.3f (target <= 1.5)\n", r / b);
    delete view;
    ElementPark::instance().purge();
    // Exits with 0 only when the repaint median is at most 1.5 times the bare QPainter median.
    return r / b <= 1.5 ? 0 : 1;
}
