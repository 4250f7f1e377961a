#pragma once

// UI tests of the page: an application root (MivoApp) in a window rendered offscreen, talking to
// a Python-side stand-in (TestPeer) over a real TCP socket. The page element reports the size and
// route itself, which lets the registration go ahead; the peer's page patch then fills the page.

#include "render/mivo_app.h"
#include "controls/page/page_element.h"
#include "controls/page/page_media_reporter.h"
#include "controls/page/view_element.h"
#include "support/render_fixture.h"
#include "support/test_peer.h"

class PageTest : public ::testing::Test {
protected:
    TestPeer peer{TestPeer::Kind::Tcp};
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    MivoApp *app = nullptr;

    void TearDown() override
    {
        // The order matters here: the window and its items go first, the element park is purged
        // next, and the engine is released only after both have let go of what they held.
        window.reset();
        ElementPark::instance().purge();
        engine.reset();
    }

    // Starts the session with `pagePatch` (JSON of the page's properties) as the registration's
    // page patch and waits until the page has it.
    void start(const std::string &pagePatch, QSize size = QSize(400, 300),
               const std::function<void(MivoAppOptions &)> &tweak = {})
    {
        // The QML type is registered once per process, and this function-local flag guards that
        // across every test in the fixture.
        static bool registered = false;
        if (!registered) {
            registered = true;
            TestLineHost::registerType();
        }
        // With the default port 0 the system picks a free port, and port() reads it back for the
        // URL below.
        ASSERT_TRUE(peer.listen());
        // This is stored before the app connects because the peer sends it in its reply to
        // registerClient.
        peer.pagePatch = json(pagePatch.c_str()).map();
        MivoAppOptions o;
        o.pageUrl = QStringLiteral("tcp://127.0.0.1:%1").arg(peer.port());
        o.extensions = {std::make_shared<TestExtension>()};
        // Printed output is discarded so that test runs stay quiet.
        o.printOutput = [](const QString &) {};
        if (tweak)
            tweak(o);
        engine = std::make_unique<QQmlEngine>();
        window = std::make_unique<QQuickWindow>();
        window->setColor(Qt::white);
        window->resize(size);
        app = new MivoApp(o, window->contentItem());
        // The app is sized to match the window and then kept in step by the two connections below,
        // so the page size follows any window resize.
        app->setSize(QSizeF(size));
        QObject::connect(window.get(), &QQuickWindow::widthChanged, app, [this](int w) { app->setWidth(w); });
        QObject::connect(window.get(), &QQuickWindow::heightChanged, app, [this](int h) { app->setHeight(h); });
        app->showPage(engine.get());
        window->show();
        // The test fails if loading has not finished within five seconds. The grab() that follows
        // renders once, so the first frame is laid out.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !app->backend()->isLoading(); }, 5000));
        grab();
    }

    MivoBackend *backend() const { return app->backend(); }
    PageElement *page() const
    {
        // Returns null until the app has a page widget, and also when that widget's element is not
        // a PageElement.
        return app->pageWidget() ? qobject_cast<PageElement *>(app->pageWidget()->element()) : nullptr;
    }
    ViewElement *topView() const
    {
        // The last shown route is taken as the top view. page() is used without a check, so
        // start() must have succeeded before this is called.
        const QStringList routes = page()->shownRoutes();
        if (routes.isEmpty())
            return nullptr;
        ControlWidget *w = page()->viewWidget(routes.back());
        return w ? qobject_cast<ViewElement *>(w->element()) : nullptr;
    }

    ControlWidget *widgetOf(int64_t id) const
    {
        // Does a linear search over every ControlWidget descendant and returns the first one whose
        // target control has the given id, or null if none does.
        for (auto *w : window->contentItem()->findChildren<ControlWidget *>())
            if (w->target() && w->target()->id() == id)
                return w;
        return nullptr;
    }

    void patch(int64_t id, const std::string &patchJson)
    {
        PatchControlRequestBody body;
        body.id = id;
        // The patch string must parse as a JSON list. It reaches the app as a patchControl message
        // sent by the peer.
        body.patch = json(patchJson.c_str()).list();
        peer.send(Message{MessageAction::patchControl, body.toMap()});
    }

    QImage grab()
    {
        // Processes pending events, grabs once to drive a render pass, processes whatever that
        // pass posted, and then returns a second grab so that changes made during the first pass
        // appear in the result.
        QCoreApplication::processEvents();
        window->grabWindow();
        QCoreApplication::processEvents();
        return window->grabWindow();
    }

    std::vector<ControlEventBody> events(const QString &name = QString()) const
    {
        std::vector<ControlEventBody> out;
        // Every call rescans all messages the peer has received, so repeated calls return the same
        // events plus any new ones.
        for (const Message &m : peer.messages)
            if (m.action == MessageAction::controlEvent) {
                ControlEventBody e = ControlEventBody::fromJson(m.payload);
                if (name.isEmpty() || e.name == name)
                    out.push_back(e);
            }
        return out;
    }

    bool waitForEvent(const QString &name, size_t count = 1, int timeoutMs = 3000)
    {
        // Polls events(name) until enough have arrived. An empty name counts every control event.
        return QTest::qWaitFor([&] { return events(name).size() >= count; }, timeoutMs);
    }

    // Invokes a page or control method from the Python side and waits for the answer.
    std::optional<InvokeMethodResponseBody> invoke(int64_t controlId, const QString &name,
                                                   const std::string &args = "{}", int timeoutMs = 5000)
    {
        // A process-wide counter gives each call a unique id (call1, call2, and so on), so an
        // answer to an earlier invocation is never taken for this one.
        static int calls = 0;
        InvokeMethodRequestBody body;
        body.controlId = controlId;
        body.callId = QStringLiteral("call%1").arg(++calls);
        body.name = name;
        body.args = json(args.c_str());
        peer.send(Message{MessageAction::invokeControlMethod, body.toMap()});
        std::optional<InvokeMethodResponseBody> answer;
        (void)QTest::qWaitFor(
            [&] {
                for (const Message &m : peer.messages)
                    if (m.action == MessageAction::invokeControlMethod) {
                        auto r = InvokeMethodResponseBody::fromJson(m.payload);
                        if (r.callId == body.callId) {
                            answer = r;
                            return true;
                        }
                    }
                return false;
            },
            timeoutMs);
        return answer;
    }
};
