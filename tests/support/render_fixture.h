#pragma once

// UI tests of the rendering framework: a session backend against a scripted channel (the Python
// side), a window rendered offscreen, and the plain root showing a control tree that arrives as
// a patch of the page. The test extension adds "Box" (a colored box with its own size, "click"
// on tap), "BaseBox" (the same under BaseControl), "Frame" (one "content" child in a gray
// border), "Probe" (reads its control through the ControlWidget's QML functions) and the test host "TestRow",
// "TestColumn", "TestStack" (support/test_line_host.h).

#include "backend/mivo_backend.h"
#include "render/control_tree_view.h"
#include "render/control_widget.h"
#include "render/element_park.h"
#include "render/mivo_extension.h"
#include "models/control.h"
#include "protocol/message_bodies.h"
#include "support/json_value.h"
#include "support/scripted_channel.h"
#include "support/test_line_host.h"

#include <QImage>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#define HARBOLT_TEST_QML(file) "file://" HARBOLT_TEST_DATA_DIR "/ui/qml/" file

class TestExtension : public MivoExtension {
public:
    static const ElementType &box()
    {
        static const ElementType t{"TestBox", HARBOLT_TEST_QML("TestBox.qml"), KeyRule::Plain, WrapperKind::Layout};
        return t;
    }
    static const ElementType &baseBox()
    {
        static const ElementType t{"TestBox", HARBOLT_TEST_QML("TestBox.qml"), KeyRule::Plain, WrapperKind::Base};
        return t;
    }
    static const ElementType &frame()
    {
        static const ElementType t{"TestFrame", HARBOLT_TEST_QML("TestFrame.qml"), KeyRule::Plain, WrapperKind::Layout};
        return t;
    }
    static const ElementType &probe()
    {
        static const ElementType t{"TestProbe", HARBOLT_TEST_QML("TestProbe.qml"), KeyRule::Plain, WrapperKind::Layout};
        return t;
    }
    static const ElementType &line()
    {
        static const ElementType t{"TestLine", HARBOLT_TEST_QML("TestLine.qml"), KeyRule::Plain, WrapperKind::Layout};
        return t;
    }

    std::optional<ElementSpec> createWidget(const ElementKey &key, const Control &control) const override
    {
        const std::string_view type = control.type();
        // "AppBar" stands in for the bar where a test only needs a box of that type.
        if (type == "Box" || type == "AppBar")
            return ElementSpec{&box(), key};
        if (type == "Probe")
            return ElementSpec{&probe(), key};
        if (type == "Frame")
            return ElementSpec{&frame(), key};
        if (type == "BaseBox")
            return ElementSpec{&baseBox(), key};
        if (type == "TestRow" || type == "TestColumn" || type == "TestStack")
            return ElementSpec{&line(), key};
        return std::nullopt;
    }
};

class RenderTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedChannel::Script> script = std::make_shared<ScriptedChannel::Script>();
    qint64 clockMs = 0;
    bool fakeClock = false;
    std::unique_ptr<MivoBackend> backend;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    ControlTreeView *view = nullptr;

    void SetUp() override { start(); }

    void TearDown() override
    {
        window.reset();
        ElementPark::instance().purge();
        engine.reset();
        backend.reset();
    }

    void start(const std::function<void(MivoAppOptions &)> &tweak = {}, QSize size = QSize(400, 300))
    {
        static bool registered = false;
        if (!registered) {
            registered = true;
            TestLineHost::registerType();
        }
        MivoAppOptions o;
        o.pageUrl = QStringLiteral("tcp://127.0.0.1:8550");
        o.channelBuilder = scriptedChannelBuilder(script);
        o.extensions = {std::make_shared<TestExtension>()};
        o.printOutput = [](const QString &) {};
        if (fakeClock)
            o.clock = [this] { return clockMs; };
        if (tweak)
            tweak(o);
        backend = std::make_unique<MivoBackend>(o);
        backend->onRouteUpdated(QStringLiteral("/"));
        backend->updatePageSize(QSizeF(size));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !script->sentOf(MessageAction::registerClient).empty(); }, 5000));
        script->current->deliver(Message{MessageAction::registerClient,
                                         jsonMap(R"({"session_id": null, "page_patch": {}, "error": null})")});
        script->sent.clear();

        engine = std::make_unique<QQmlEngine>();
        window = std::make_unique<QQuickWindow>();
        window->setColor(Qt::white);
        window->resize(size);
        view = new ControlTreeView(window->contentItem());
        view->setEngine(engine.get());
        view->setSize(QSizeF(size));
        window->show();
    }

    // Puts the control tree (a control's map form) under the page's "content" and shows it.
    Control *show(const std::string &tree)
    {
        deliverPatch(1, R"([[0], [0, 0, "content", )" + tree + "]]");
        Control *c = backend->page()->child("content");
        view->setControl(c);
        grab();
        return c;
    }

    void deliverPatch(int64_t id, const std::string &patch)
    {
        PatchControlRequestBody body;
        body.id = id;
        body.patch = json(patch.c_str()).list();
        script->current->deliver(Message{MessageAction::patchControl, body.toMap()});
    }

    // A patch from the Python side, then a frame.
    QImage patch(int64_t id, const std::string &patchJson)
    {
        deliverPatch(id, patchJson);
        return grab();
    }

    // Renders a frame (polishing what changed first).
    QImage grab()
    {
        QCoreApplication::processEvents();
        QImage image = window->grabWindow();
        QCoreApplication::processEvents();
        return window->grabWindow();
    }

    ControlWidget *widgetOf(int64_t id) const
    {
        std::vector<QQuickItem *> stack{window->contentItem()};
        while (!stack.empty()) {
            QQuickItem *item = stack.back();
            stack.pop_back();
            if (auto *w = qobject_cast<ControlWidget *>(item); w && w->target() && w->target()->id() == id)
                return w;
            for (QQuickItem *c : item->childItems())
                stack.push_back(c);
        }
        return nullptr;
    }

    QRectF geometryOf(int64_t id) const
    {
        ControlWidget *w = widgetOf(id);
        return w ? QRectF(w->mapToScene(QPointF(0, 0)), w->size()) : QRectF();
    }

    std::vector<ControlEventBody> events(const QString &name = QString()) const
    {
        std::vector<ControlEventBody> out;
        for (const Message &m : script->sentOf(MessageAction::controlEvent)) {
            ControlEventBody e = ControlEventBody::fromJson(m.payload);
            if (name.isEmpty() || e.name == name)
                out.push_back(e);
        }
        return out;
    }

    bool waitForEvent(const QString &name, size_t count = 1, int timeoutMs = 3000)
    {
        return QTest::qWaitFor([&] { return events(name).size() >= count; }, timeoutMs);
    }
};

// The bounding box of the pixels within `tolerance` of `color` (each channel).
inline QRect colorBounds(const QImage &image, QColor color, int tolerance = 8)
{
    QRect r;
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = line[x];
            if (std::abs(qRed(p) - color.red()) <= tolerance && std::abs(qGreen(p) - color.green()) <= tolerance &&
                std::abs(qBlue(p) - color.blue()) <= tolerance)
                r |= QRect(x, y, 1, 1);
        }
    }
    return r;
}

// With HARBOLT_TEST_IMAGES set to a directory, tests leave their grabbed images there to look at.
inline void saveForReview(const QImage &image, const char *name)
{
    const QString dir = qEnvironmentVariable("HARBOLT_TEST_IMAGES");
    if (!dir.isEmpty())
        image.save(dir + u'/' + QLatin1String(name) + QStringLiteral(".png"));
}

// A file in `dir` holding a `size` PNG of one `color`; empty when it cannot be written.
inline QString writeSolidImage(const QTemporaryDir &dir, QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString file = dir.filePath(QStringLiteral("solid.png"));
    return image.save(file) ? file : QString();
}

// The image's pixel at `point` in device-independent coordinates.
inline QColor pixelAt(const QImage &image, QPoint point)
{
    const qreal dpr = image.devicePixelRatio();
    return image.pixelColor(int(point.x() * dpr), int(point.y() * dpr));
}
