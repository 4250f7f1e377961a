// Layout benchmark: a Column of 10 000 Rows of three Texts (the path without scrolling).
//   full layout - the column measured under a width it has not seen: every row and text is
//                 measured again
//   relayout    - one text's "value" changed by a patch (its arrival, the element update and the
//                 column measured again under the same limits): only the changed row measures
//                 its children again, the other rows answer from their last measure
// Both are measure passes of the root ControlWidget (the placing pass follows the same rules).
// Printed: medians, and relayout / full layout, which must stay well below 1.

#include "backend/mivo_backend.h"
#include "render/control_tree_view.h"
#include "render/control_widget.h"
#include "render/element_park.h"
#include "protocol/message_bodies.h"
#include "support/scripted_channel.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

ValueMap columnOf(int rows)
{
    ValueList list;
    int64_t id = 100;
    for (int i = 0; i < rows; ++i) {
        ValueList texts;
        for (int j = 0; j < 3; ++j)
            texts.append(ValueMap{{"_c", "Text"}, {"_i", id++}, {"value", Value("Cell " + std::to_string(i * 3 + j))}});
        list.append(ValueMap{{"_c", "Row"},
                             {"_i", id++},
                             {"_internals", ValueMap{{"host_expanded", true}}},
                             {"controls", Value(std::move(texts))}});
    }
    return ValueMap{{"_c", "Column"},
                    {"_i", 10},
                    {"_internals", ValueMap{{"host_expanded", true}}},
                    {"controls", Value(std::move(list))}};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rows = 10000, runs = 15;

    auto script = std::make_shared<ScriptedChannel::Script>();
    MivoAppOptions o;
    o.pageUrl = QStringLiteral("tcp://127.0.0.1:1");
    o.channelBuilder = scriptedChannelBuilder(script);
    o.printOutput = [](const QString &) {};
    MivoBackend backend(o);
    backend.onRouteUpdated(QStringLiteral("/"));
    backend.updatePageSize(QSizeF(1280, 720));
    QElapsedTimer wait;
    wait.start();
    while (script->sentOf(MessageAction::registerClient).empty() && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    script->current->deliver(
        Message{MessageAction::registerClient,
                ValueMap{{"session_id", Value()}, {"page_patch", ValueMap{}}, {"error", Value()}}});
    QQmlEngine engine;
    QQuickWindow window;
    window.resize(1280, 720);
    auto *view = new ControlTreeView(window.contentItem());
    view->setEngine(&engine);
    view->setSize(QSizeF(1280, 720));
    // Not shown: no frame runs between the steps, so the measures below are all the layout work.

    auto patch = [&](int64_t id, ValueList p) {
        PatchControlRequestBody body;
        body.id = id;
        body.patch = std::move(p);
        script->current->deliver(Message{MessageAction::patchControl, body.toMap()});
    };
    patch(1, ValueList{ValueList{0}, ValueList{0, 0, "content", Value(columnOf(rows))}});
    view->setControl(backend.page()->child("content"));
    QCoreApplication::processEvents();

    ControlWidget *root = nullptr;
    for (QQuickItem *c : view->childItems())
        if ((root = qobject_cast<ControlWidget *>(c)))
            break;
    if (!root) {
        std::fprintf(stderr, "no root ControlWidget\n");
        return 1;
    }

    std::vector<double> full, relayout;
    const int64_t target = 100 + (rows / 2) * 4; // the first text of the middle row
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        root->measure({0, 1000.0 + i, 0, 720});
        full.push_back(double(t.nsecsElapsed()) / 1e6);

        // The patch's arrival, the element update it causes and the measure after it.
        t.restart();
        patch(target, ValueList{ValueList{0}, ValueList{0, 0, "value", Value("Changed text " + std::to_string(i))}});
        QCoreApplication::processEvents();
        root->measure({0, 1000.0 + i, 0, 720});
        relayout.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const double f = median(full), r = median(relayout);
    std::printf("Column of %d Rows of 3 Texts (medians of %d)\n", rows, runs);
    std::printf("  full layout   %9.3f ms\n", f);
    std::printf("  relayout      %9.3f ms  (one text changed)\n", r);
    std::printf("  ratio relayout / full layout: %.4f\n", r / f);
    delete view;
    ElementPark::instance().purge();
    return r / f < 1 ? 0 : 1;
}
