// The window service against a recording window manager, and the Qt window manager on a real
// (offscreen) window.

#include "backend/mivo_backend.h"
#include "models/control.h"
#include "models/control_list_model.h"
#include "render/service_registry.h"
#include "services/qt_window_manager.h"
#include "services/window_service.h"
#include "support/scripted_channel.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Records every command; answers queries from its fields.
class RecordingWindowManager : public DesktopWindowManager {
public:
    // Each command appends one line of text here in call order, and the tests compare the whole
    // list, so these exact texts (such as "size 800x720") are what the assertions match.
    QStringList calls;
    // These values answer the size and position queries. setSize adopts the size it is given, but
    // setPosition leaves currentPosition alone, so a test moves the window only by writing this
    // field.
    QSizeF currentSize{1280, 720};
    QPointF currentPosition{10, 20};
    // The is* queries read these flags. maximize, unmaximize and setFullScreen keep maximized and
    // fullScreen in step with their commands; the other flags change only when a test writes them.
    bool maximized = false, minimized = false, fullScreen = false, focused = true, visible = true;
    bool preventClose = false;
    // Kept by setEventListener so that a test can raise a window event by name, as in
    // wm.listener("resize").
    EventListener listener;

    void setEventListener(EventListener l) override { listener = std::move(l); }
    // The callback runs at once, so wait_until_ready_to_show is answered without delay.
    void waitUntilReadyToShow(std::function<void()> ready) override { ready(); }
    QSizeF size() const override { return currentSize; }
    QPointF position() const override { return currentPosition; }
    bool isMaximized() const override { return maximized; }
    bool isMinimized() const override { return minimized; }
    bool isFullScreen() const override { return fullScreen; }
    bool isAlwaysOnTop() const override { return false; }
    bool isFocused() const override { return focused; }
    bool isVisible() const override { return visible; }
    double opacity() const override { return 1; }
    bool isMinimizable() const override { return true; }
    bool isMaximizable() const override { return true; }
    bool isResizable() const override { return true; }
    bool isPreventClose() const override { return preventClose; }
    bool isSkipTaskBar() const override { return false; }

    void setTitle(const QString &t) override { calls << "title " + t; }
    void setBackgroundColor(const QColor &c) override { calls << "bgcolor " + c.name(); }
    // The size is recorded and adopted, so a later width-only change keeps the height set here.
    // The bool argument is ignored.
    void setSize(QSizeF s, bool) override
    {
        calls << QStringLiteral("size %1x%2").arg(s.width()).arg(s.height());
        currentSize = s;
    }
    void setMinimumSize(QSizeF s) override { calls << QStringLiteral("min %1x%2").arg(s.width()).arg(s.height()); }
    void setMaximumSize(QSizeF s) override { calls << QStringLiteral("max %1x%2").arg(s.width()).arg(s.height()); }
    void setPosition(QPointF p, bool) override { calls << QStringLiteral("position %1,%2").arg(p.x()).arg(p.y()); }
    void setOpacity(double o) override { calls << QStringLiteral("opacity %1").arg(o); }
    void setAspectRatio(double) override { calls << "aspect"; }
    void setBrightness(const QString &b) override { calls << "brightness " + b; }
    void setMinimizable(bool) override { calls << "minimizable"; }
    void setMaximizable(bool) override { calls << "maximizable"; }
    void minimize() override { calls << "minimize"; }
    void maximize() override
    {
        calls << "maximize";
        maximized = true;
    }
    void unmaximize() override
    {
        calls << "unmaximize";
        maximized = false;
    }
    void restore() override { calls << "restore"; }
    void setAlignment(QPointF a, bool) override { calls << QStringLiteral("align %1,%2").arg(a.x()).arg(a.y()); }
    void setBadgeLabel(const QString &) override { calls << "badge"; }
    void setIcon(const QString &p) override { calls << "icon " + p; }
    void setHasShadow(bool) override { calls << "shadow"; }
    void setResizable(bool) override { calls << "resizable"; }
    void setMovable(bool) override { calls << "movable"; }
    void setFullScreen(bool on) override
    {
        calls << QStringLiteral("fullscreen %1").arg(on);
        fullScreen = on;
    }
    void setAlwaysOnTop(bool) override { calls << "ontop"; }
    void setAlwaysOnBottom(bool) override { calls << "onbottom"; }
    // Adopting the flag lets isPreventClose report what the service last asked for.
    void setPreventClose(bool on) override
    {
        calls << QStringLiteral("preventclose %1").arg(on);
        preventClose = on;
    }
    void setTitleBarStyle(bool, bool) override { calls << "titlebar"; }
    void show() override { calls << "show"; }
    void hide() override { calls << "hide"; }
    void focus() override { calls << "focus"; }
    void blur() override { calls << "blur"; }
    void setFrameless() override { calls << "frameless"; }
    void setProgressBar(double p) override { calls << QStringLiteral("progress %1").arg(p); }
    void setSkipTaskBar(bool) override { calls << "skiptaskbar"; }
    void setIgnoreMouseEvents(bool) override { calls << "ignoremouse"; }
    void center() override { calls << "center"; }
    void close() override { calls << "close"; }
    void startDragging() override { calls << "drag"; }
    void startResizing(const QString &edge) override { calls << "resize " + edge; }
};

// Builds a backend on a scripted channel and binds the window service to the page's "window"
// child, with the recording manager as its target.
class WindowServiceTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedChannel::Script> script = std::make_shared<ScriptedChannel::Script>();
    std::unique_ptr<MivoBackend> backend;
    RecordingWindowManager wm;
    QTemporaryDir assets;
    // Declared last so that it is destroyed first, while the window control and wm it refers to
    // still exist.
    std::unique_ptr<ServiceBinding> binding;

    void SetUp() override
    {
        MivoAppOptions o;
        o.pageUrl = QStringLiteral("http://127.0.0.1:8550/");
        // Icon asset paths are resolved against this temporary directory (see
        // TheIconIsAnAssetOfTheApplication).
        o.assetsDir = assets.path();
        o.channelBuilder = scriptedChannelBuilder(script);
        backend = std::make_unique<MivoBackend>(o);
        binding = std::make_unique<ServiceBinding>(
            *window(), [this](Control &c, QObject *parent) { return makeWindowService(c, wm, parent); });
        // The binding's first update runs here. Clearing the record afterwards makes each test
        // start from an empty call list.
        settle();
        wm.calls.clear();
    }

    Control *page() const { return backend->page(); }
    Control *window() const { return page()->child("window"); }

    // Changes values the way the program does, with true as the second argument. Tests that stand
    // in for reports coming from the window call update with false instead.
    void set(Control *c, const ValueMap &values) { c->update(values, true); }
    // Lets the scheduled update run.
    void settle() { QCoreApplication::processEvents(); }

    // Invokes a method on the window control with a 1000 ms time-out and spins the event loop for
    // up to 2000 ms waiting for the answer. A missing answer fails the test and yields a default
    // MethodResult.
    MethodResult invoke(const QString &name, const Value &args = {})
    {
        std::optional<MethodResult> result;
        window()->invokeMethod(name, args, 1000, [&](MethodResult r) { result = std::move(r); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 2000));
        return result.value_or(MethodResult{});
    }
};

} // namespace

// Three changes made before the event loop runs must reach the manager as a single update.
TEST_F(WindowServiceTest, ABurstOfChangesIsOneUpdateOfWhatChanged)
{
    set(window(), {{"width", 800}});
    set(window(), {{"opacity", 0.5}});
    set(page(), {{"title", "Hello"}});
    EXPECT_TRUE(wm.calls.isEmpty()); // nothing before the update runs
    settle();
    // In the fixed order; width alone keeps the current height.
    EXPECT_EQ(wm.calls, (QStringList{"title Hello", "size 800x720", "opacity 0.5"}));
    wm.calls.clear();
    set(window(), {{"opacity", 0.5}});
    set(page(), {{"title", "Hello"}});
    settle();
    EXPECT_TRUE(wm.calls.isEmpty()); // the same values again change nothing
}

// The service's memory of what it last applied can go stale once the user moves or resizes the
// window by hand.
TEST_F(WindowServiceTest, TheProgramCanAskAgainForASizeTheUserChangedSince)
{
    set(window(), {{"width", 800}, {"height", 600}, {"left", 5}});
    settle();
    wm.calls.clear();
    // The user drags the window bigger and elsewhere; the page's size report writes the new values
    // into the control without going through the service.
    wm.currentSize = QSizeF(1000, 700);
    wm.currentPosition = QPointF(50, 60);
    wm.listener("resize");
    wm.listener("move");
    // It is this size report, not the events, that writes 1000 into width, as the next check
    // shows.
    backend->updatePageSize(QSizeF(1000, 700));
    EXPECT_EQ(window()->value("width").toDouble(), 1000);
    // The program asks for what it had asked before: the window must follow.
    set(window(), {{"width", 800}, {"height", 600}, {"left", 5}});
    settle();
    // Left 5 without a top keeps the current top, 60, which is read from the moved window.
    EXPECT_EQ(wm.calls, (QStringList{"size 800x600", "position 5,60"}));
}

TEST_F(WindowServiceTest, TheIconIsAnAssetOfTheApplication)
{
    // An asset path is inside the assets directory, wherever the process runs.
    set(window(), {{"icon", "/icons/app.png"}});
    settle();
    // The leading slash is dropped and the rest is joined to the assets directory.
    EXPECT_EQ(wm.calls, QStringList{"icon " + assets.filePath("icons/app.png")});
    // A URL cannot be a window icon: nothing is set.
    wm.calls.clear();
    set(window(), {{"icon", "https://example.com/app.png"}});
    settle();
    EXPECT_TRUE(wm.calls.isEmpty());
}

TEST_F(WindowServiceTest, FullScreenWinsOverANewSizeInTheSameUpdate)
{
    set(window(), {{"width", 640}, {"height", 480}, {"full_screen", true}});
    settle();
    // Width and height are dropped when full_screen is turned on in the same update, so no size
    // line is recorded.
    EXPECT_EQ(wm.calls, QStringList{"fullscreen 1"});
}

TEST_F(WindowServiceTest, MaximizedGoingAbsentUnmaximizesOnce)
{
    set(window(), {{"maximized", true}});
    settle();
    EXPECT_EQ(wm.calls, QStringList{"maximize"});
    wm.calls.clear();
    set(window(), {{"maximized", Value()}});
    settle();
    set(window(), {{"opacity", 0.9}});
    settle();
    EXPECT_EQ(wm.calls, (QStringList{"unmaximize", "opacity 0.9"}));
}

TEST_F(WindowServiceTest, LimitsFillTheMissingSide)
{
    set(window(), {{"min_width", 300}, {"max_height", 900}});
    settle();
    // A missing minimum side becomes 0 and a missing maximum side becomes -1. The Qt manager test
    // below shows -1 leaving that side unbounded.
    EXPECT_EQ(wm.calls, (QStringList{"min 300x0", "max -1x900"}));
}

TEST_F(WindowServiceTest, MethodsAndUnknownNames)
{
    set(window(), {{"width", 1000}});
    // The recorded size comes before "center", which shows the pending width change was applied
    // before the method ran.
    EXPECT_FALSE(invoke("center").error); // waits for the pending update first
    EXPECT_EQ(wm.calls, (QStringList{"size 1000x720", "center"}));
    EXPECT_FALSE(invoke("start_resizing", ValueMap{{"edge", "topLeft"}}).error);
    EXPECT_EQ(wm.calls.last(), "resize topLeft");
    EXPECT_FALSE(invoke("wait_until_ready_to_show").error);
    // An unknown method is answered with an error naming the control type and the method.
    EXPECT_EQ(invoke("fly").error, QString("Unknown method Window.fly"));
}

TEST_F(WindowServiceTest, CloseIsReportedAndInterceptedWhenAsked)
{
    set(window(), {{"prevent_close", true}});
    settle();
    // With prevent_close on, the close event is reported but no close command follows.
    wm.listener("close");
    // Reported with the last known values: the window stays focused since it is not closing.
    EXPECT_TRUE(window()->value("focused").toBool());
    EXPECT_EQ(wm.calls, QStringList{"preventclose 1"});

    EXPECT_FALSE(invoke("destroy").error);
    // mid(1) skips the earlier "preventclose 1". destroy first lifts the interception and then
    // closes.
    EXPECT_EQ(wm.calls.mid(1), (QStringList{"preventclose 0", "close"}));
}

TEST_F(WindowServiceTest, EventsReportTheWindowState)
{
    // The maximize event makes the service read the flag from the manager.
    wm.maximized = true;
    wm.listener("maximize");
    EXPECT_TRUE(window()->value("maximized").toBool());
    // The manager's visible and focused flags are still true here, so both values come from the
    // hide event itself rather than from the queries.
    wm.listener("hide");
    EXPECT_FALSE(window()->value("visible").toBool());
    EXPECT_FALSE(window()->value("focused").toBool());
    // Written with false, so the service is not asked to resize. The resize event must leave this
    // odd width in place.
    window()->update({{"width", 1.0}}, false);
    wm.listener("resize"); // sizes travel as page size updates, not window events
    EXPECT_EQ(window()->value("width"), Value(1.0));
}

TEST_F(WindowServiceTest, AGoneServiceNoLongerReadsTheWindowForTheSession)
{
    wm.maximized = true;
    // While the service is bound, a size report reads maximized through it.
    backend->updatePageSize(QSizeF(300, 200));
    EXPECT_TRUE(window()->value("maximized").toBool());
    // The "window" child removed: its service goes; later size reports leave the window alone
    // instead of reading the state through the service that is gone.
    binding.reset();
    // A value that no query would produce, so any rewrite would show.
    window()->update({{"maximized", Value("untouched")}}, false);
    backend->updatePageSize(QSizeF(320, 240));
    EXPECT_EQ(window()->value("maximized"), Value("untouched"));
}

// Of three services, only the visible one of a type the maker knows gets bound.
TEST(ServiceRegistry, BindsVisibleServicesAndDropsRemovedOnes)
{
    std::shared_ptr<ScriptedChannel::Script> script = std::make_shared<ScriptedChannel::Script>();
    MivoAppOptions o;
    o.pageUrl = QStringLiteral("http://127.0.0.1:8550/");
    o.channelBuilder = scriptedChannelBuilder(script);
    MivoBackend backend(o);
    ControlPtr holder = Control::fromMap(
        ValueMap{
            {"_c", "ServiceRegistry"},
            {"_i", 50},
            {"_services", ValueList{ValueMap{{"_c", "Clipboard"}, {"_i", 51}}, ValueMap{{"_c", "Nope"}, {"_i", 52}},
                                    ValueMap{{"_c", "Clipboard"}, {"_i", 53}, {"visible", false}}}}},
        &backend);
    int disposed = 0;
    // Counts dispose calls through a pointer to the test's local counter.
    struct Probe : MivoService {
        int *disposed;
        Probe(Control &c, QObject *p, int *d) : MivoService(c, p), disposed(d) {}
        void dispose() override { ++*disposed; }
    };
    // Returns nullptr for every type but Clipboard, which is how "Nope" stays unbound.
    ServiceMaker make = [&](Control &c, QObject *parent) -> MivoService * {
        return c.type() == "Clipboard" ? new Probe(c, parent, &disposed) : nullptr;
    };
    ServiceRegistry registry(*holder, make);
    EXPECT_EQ(registry.size(), 1u); // the unknown type stays unbound, the invisible one is skipped
    EXPECT_NE(registry.binding(51), nullptr);

    // A call on the service nobody could make is answered at once with the reason, long before
    // its time-out.
    Control *nope = holder->childList("_services")->controlAt(1);
    ASSERT_EQ(nope->id(), 52);
    std::optional<MethodResult> answer;
    // The 60000 ms time-out is far longer than the 2000 ms wait, so only an immediate answer
    // passes.
    nope->invokeMethod("get", Value(), 60000, [&](MethodResult r) { answer = std::move(r); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 2000));
    EXPECT_EQ(answer->error.value_or(QString()), "Unknown service: Nope");

    // Remove the first service: [[tree index: node 1 is "_services" of node 0], [remove, node 1, index 0]].
    ValueMap index;
    index.insert("_services", ValueList{1});
    holder->applyPatch(ValueList{ValueList{0, index}, ValueList{2, 1, 0}});
    // Removing the bound service empties the registry and disposes the service exactly once.
    EXPECT_EQ(registry.size(), 0u);
    EXPECT_EQ(disposed, 1);
}

TEST(QtWindowManager, DrivesARealWindow)
{
    QQuickWindow window;
    window.resize(400, 300);
    window.show();
    // Waits until the window is exposed, so the manager works on a window that is really shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QtWindowManager wm(&window);
    QStringList events;
    wm.setEventListener([&](const QString &e) { events << e; });

    wm.setTitle("Title");
    EXPECT_EQ(window.title(), "Title");
    wm.setSize(QSizeF(500, 350), false);
    EXPECT_EQ(window.size(), QSize(500, 350));
    wm.setMinimumSize(QSizeF(200, 0));
    // A maximum width of -1 leaves the width unbounded, checked below as any value over 100000.
    wm.setMaximumSize(QSizeF(-1, 800));
    EXPECT_EQ(window.minimumSize(), QSize(200, 0));
    EXPECT_EQ(window.maximumHeight(), 800);
    EXPECT_GT(window.maximumWidth(), 100000);
    wm.setOpacity(0.5);
    EXPECT_DOUBLE_EQ(window.opacity(), 0.5);
    wm.setAlwaysOnTop(true);
    EXPECT_TRUE(wm.isAlwaysOnTop());

    // While close is prevented, window.close() keeps the window visible and the listener receives
    // "close".
    wm.setPreventClose(true);
    window.close();
    EXPECT_TRUE(window.isVisible()); // intercepted
    EXPECT_TRUE(events.contains("close"));
    wm.setPreventClose(false);
    window.close();
    EXPECT_FALSE(window.isVisible());
}
