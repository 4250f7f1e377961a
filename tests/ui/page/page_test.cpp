// The page element against a Python-side stand-in over TCP: registration from the page's own
// reports, the navigator (push, system back, "view_pop" once), themes, keyboard events, resize
// debouncing, page methods and a nested application.

#include "controls/display/list_tile_item.h"
#include "controls/page/app_lifecycle.h"
#include "controls/page/nested_app_element.h"
#include "controls/page/semantics_debugger.h"
#include "controls/page/theme_fade.h"
#include "kit/content_slot.h"
#include "routing/deep_linking_bootstrap.h"
#include "support/log_capture.h"
#include "support/page_fixture.h"
#include "utils/theme.h"

#include <QFileInfo>
#include <QFont>
#include <QSignalSpy>

namespace {

// A view whose app bar is a colored box across the top: the color tells which view is shown.
std::string view(int id, const char *route, const char *color)
{
    // The app bar's id is ten times the view's id. For example, view(3, "/", "#ff0000") gives view
    // 3 with app bar box 30, 40 pixels high, so the tests can patch control 30 to change the bar
    // of view 3.
    return QStringLiteral(R"({"_c": "View", "_i": %1, "route": "%2",
        "appbar": {"_c": "Box", "_i": %3, "bgcolor": "%4", "box_height": 40}})")
        .arg(id)
        .arg(QLatin1String(route))
        .arg(id * 10)
        .arg(QLatin1String(color))
        .toStdString();
}

QColor topColor(const QImage &image)
{
    // (200, 20) is the middle of the 400-wide window and halfway down the 40-pixel app bar that
    // view() builds, so the pixel gives the bar's color and not the body's.
    return pixelAt(image, {200, 20});
}

} // namespace

// The registration is the only place the page's first size and route reach the program, so this
// reads them from the registerClient message the peer received.
TEST_F(PageTest, ThePageReportsSizeAndRouteAndTheSessionRegisters)
{
    start(R"({"views": [)" + view(3, "/", "#ff0000") + "]}");
    // If more than one registerClient message arrived, the last one is kept.
    std::optional<RegisterClientRequestBody> request;
    for (const Message &m : peer.messages)
        if (m.action == MessageAction::registerClient)
            request = RegisterClientRequestBody::fromJson(m.payload);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->page.value("route").toQString(), "/");
    // The fixture's window is 400 by 300, and the page reports exactly that size.
    EXPECT_EQ(request->page.value("width").toDouble(), 400);
    EXPECT_EQ(request->page.value("height").toDouble(), 300);
    EXPECT_TRUE(request->page.value("media").isMap());
    EXPECT_TRUE(request->page.value("platform_brightness").isString());
    // The first route is the registration's, not a "route_change".
    EXPECT_TRUE(events("route_change").empty());
    // The red comes from the app bar of the only view, so the registration view is rendered at
    // once.
    EXPECT_EQ(topColor(grab()), QColor("#ff0000"));
}

// Covers a push sent by a patch, the pop that the system back key starts, and a second back press
// that must not send a second pop.
TEST_F(PageTest, PushAnimatesAndSystemBackPopsTheTopViewOnce)
{
    start(R"({"views": [)" + view(3, "/", "#ff0000") + "]}");
    // The first view is looked up by its route string, as the navigator keys views by route.
    ControlWidget *first = page()->viewWidget("/");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->opacity(), 1.0) << "the first view appears without a transition";

    // The patch to the page, control 1, adds view 4 with route "/settings" after the existing
    // view; the shownRoutes count of 2 confirms it was pushed.
    patch(1, R"([[0, {"views": [1]}], [1, 1, 1, )" + view(4, "/settings", "#00ff00") + "]]");
    ASSERT_TRUE(QTest::qWaitFor([this] { return page()->shownRoutes().size() == 2; }, 3000));
    ControlWidget *second = page()->viewWidget("/settings");
    // The opacity is read right after the push, so a value below 1 shows that an entering
    // transition is running.
    EXPECT_LT(second->opacity(), 1.0) << "a pushed view comes in with the transition";
    // This waits for the transition to finish before grabbing, so the green bar is fully opaque
    // when it is sampled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->opacity() == 1.0; }, 3000));
    EXPECT_EQ(topColor(grab()), QColor("#00ff00"));

    QTest::keyClick(window.get(), Qt::Key_Back);
    // Back on a view the program may pop becomes a "view_pop" event to the program, carrying the
    // route of the popped view.
    ASSERT_TRUE(waitForEvent("view_pop"));
    EXPECT_EQ(events("view_pop")[0].data, json(R"({"route": "/settings"})"));
    // The navigator drops the route locally without waiting for the program's patch, so the page
    // reacts to back without a round trip.
    EXPECT_EQ(page()->shownRoutes(), QStringList{"/"}) << "the popped view disappears at once";

    // Back again before the program removed the view: handled, nothing more sent.
    QTest::keyClick(window.get(), Qt::Key_Back);
    // The 50 ms wait gives any second event time to arrive, so the count below means something.
    QTest::qWait(50);
    EXPECT_EQ(events("view_pop").size(), 1u);
    // This polls because the old view's bar may still be shown for a few frames after the route
    // list changed.
    ASSERT_TRUE(QTest::qWaitFor([this] { return topColor(grab()) == QColor("#ff0000"); }, 3000));

    // The program removes the view: the route is forgotten, and a new push of it works again.
    patch(1, R"([[0, {"views": [1]}], [2, 1, 1]])");
    // The same route comes back with a new id (5) and a blue bar; two shown routes again prove the
    // forgotten route did not block the push.
    patch(1, R"([[0, {"views": [1]}], [1, 1, 1, )" + view(5, "/settings", "#0000ff") + "]]");
    ASSERT_TRUE(QTest::qWaitFor([this] { return page()->shownRoutes().size() == 2; }, 3000));
}

// A view with can_pop false hands back to the program through "confirm_pop" and pops only when the
// program's answer says so.
TEST_F(PageTest, AViewThatMayNotPopAsksTheProgramAndFollowsTheAnswer)
{
    start(R"({"views": [)" + view(3, "/", "#ff0000") + "," +
          R"({"_c": "View", "_i": 4, "route": "/edit", "can_pop": false, "on_confirm_pop": true,
              "appbar": {"_c": "Box", "_i": 40, "bgcolor": "#00ff00", "box_height": 40}}]})");
    // Both views are in the registration patch, so they are shown from the start with no push.
    ASSERT_EQ(page()->shownRoutes(), (QStringList{"/", "/edit"}));

    QTest::keyClick(window.get(), Qt::Key_Back);
    ASSERT_TRUE(waitForEvent("confirm_pop"));
    // The event goes to view 4, the view that refused the pop, and not to the page.
    EXPECT_EQ(events("confirm_pop")[0].target, 4);
    EXPECT_TRUE(events("view_pop").empty());

    // Answering should_pop false through the view's confirm_pop method leaves both views in place.
    ASSERT_TRUE(invoke(4, "confirm_pop", R"({"should_pop": false})"));
    EXPECT_EQ(page()->shownRoutes().size(), 2);

    QTest::keyClick(window.get(), Qt::Key_Back);
    // The second argument waits for a second confirm_pop, since the first is already in the list.
    ASSERT_TRUE(waitForEvent("confirm_pop", 2));
    ASSERT_TRUE(invoke(4, "confirm_pop", R"({"should_pop": true})"));
    // Only after a positive answer does the usual view_pop follow, and the stack falls back to the
    // root route.
    ASSERT_TRUE(waitForEvent("view_pop"));
    EXPECT_EQ(page()->shownRoutes(), QStringList{"/"});
}

// Values of the wrong kind read from the window's event dispatch (back navigation) and from the
// page's own start fail softly (a log line, the value counts as not set): nothing unwinds
// through Qt.
TEST_F(PageTest, WrongKindsReadDuringEventsCountAsNotSet)
{
    // "adaptive" should be a boolean, and "platform" is given as a map; the page must still start.
    start(R"({"adaptive": "yes", "platform": {"name": "ios"}, "views": [)" + view(3, "/", "#ff0000") + "]}");
    // "can_pop" is a string here, so during the back handling it reads as not set.
    patch(1, R"([[0, {"views": [1]}], [1, 1, 1, {"_c": "View", "_i": 4, "route": "/next", "can_pop": "maybe"}]])");
    ASSERT_TRUE(QTest::qWaitFor([this] { return page()->shownRoutes().size() == 2; }, 3000));
    QTest::keyClick(window.get(), Qt::Key_Back);
    ASSERT_TRUE(waitForEvent("view_pop"));
    // Because the malformed can_pop counts as not set, back pops normally and no confirm_pop is
    // asked.
    EXPECT_EQ(events("view_pop")[0].data, json(R"({"route": "/next"})"));
    // Setting "adaptive" to a list after start must also leave the page working, which the red
    // root bar shows once the pop is done.
    patch(1, R"([[0], [0, 0, "adaptive", [1]]])");
    ASSERT_TRUE(QTest::qWaitFor([this] { return topColor(grab()) == QColor("#ff0000"); }, 3000));
}

TEST_F(PageTest, ThemeModeSelectsTheSchemeOfTheBackground)
{
    // Only a seed is given; both the dark and the light scheme are derived from it, and theme_mode
    // picks one.
    start(R"({"theme": {"color_scheme_seed": "#6750a4"}, "theme_mode": "dark",
              "views": [{"_c": "View", "_i": 3}]})");
    ThemeObject *dark = page()->darkTheme();
    ThemeObject *light = page()->lightTheme();
    ASSERT_TRUE(dark && light);
    // (200, 150) is the window's center, in the view's empty body, so it shows the background, the
    // surface color of the active scheme.
    EXPECT_EQ(pixelAt(grab(), {200, 150}), dark->surface());
    EXPECT_EQ(page()->scopeTheme(), dark);

    // Only the mode changes; the light theme object built at start is expected to be reused, not
    // rebuilt.
    patch(1, R"([[0], [0, 0, "theme_mode", "light"]])");
    ASSERT_TRUE(QTest::qWaitFor([&] { return pixelAt(grab(), {200, 150}) == light->surface(); }, 3000));
    EXPECT_EQ(page()->lightTheme(), light) << "an unchanged theme keeps its object";
    // The seed drives the scheme: the primary color is the seed's tonal-spot primary.
    EXPECT_EQ(
        light->primary(),
        parseTheme(json(R"({"color_scheme_seed": "#6750a4"})"), Brightness::Light).colorScheme.at(ColorRole::Primary));

    // Without a mode the platform's brightness decides.
    patch(1, R"([[0], [2, 0, "theme_mode"]])");
    // Removing the property (operation 2) is awaited on the backend's copy of the page, so the
    // check below runs after the change took effect.
    ASSERT_TRUE(QTest::qWaitFor([this] { return backend()->page()->value("theme_mode").isNull(); }, 3000));
    // The expected theme is computed from the backend's platform brightness, so this holds on
    // light and dark hosts alike.
    EXPECT_EQ(page()->scopeTheme(), backend()->platformBrightness() == Brightness::Dark ? dark : light);
}

TEST_F(PageTest, KeyboardEventsOnlyForRealKeysAndOnlyWhileSubscribed)
{
    start(R"({"on_keyboard_event": true, "views": [{"_c": "View", "_i": 3}]})");
    // Shift pressed and released alone must not send anything, because a modifier by itself is not
    // a key for this event.
    QTest::keyPress(window.get(), Qt::Key_Shift);
    QTest::keyRelease(window.get(), Qt::Key_Shift);
    QTest::keyPress(window.get(), Qt::Key_A, Qt::ShiftModifier);
    // Only the press of Shift+A is reported; its release is not.
    QTest::keyRelease(window.get(), Qt::Key_A, Qt::ShiftModifier);
    ASSERT_TRUE(waitForEvent("keyboard_event"));
    QTest::qWait(50);
    ASSERT_EQ(events("keyboard_event").size(), 1u) << "Shift alone and releases send nothing";
    EXPECT_EQ(events("keyboard_event")[0].data,
              json(R"({"key": "A", "shift": true, "ctrl": false, "alt": false, "meta": false})"));

    // This reads the subscription from the backend's page properties, so each wait below ends only
    // once the patch has been applied locally.
    auto subscription = [this] { return backend()->page()->value("on_keyboard_event").toBool(); };
    patch(1, R"([[0], [0, 0, "on_keyboard_event", false]])");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !subscription(); }, 3000));
    // This key press happens while unsubscribed; the later count of 2 proves that it sent nothing.
    QTest::keyClick(window.get(), Qt::Key_B);
    patch(1, R"([[0], [0, 0, "on_keyboard_event", true]])");
    ASSERT_TRUE(QTest::qWaitFor(subscription, 3000));
    QTest::keyClick(window.get(), Qt::Key_Return);
    ASSERT_TRUE(waitForEvent("keyboard_event", 2));
    QTest::qWait(50);
    ASSERT_EQ(events("keyboard_event").size(), 2u);
    // Return is reported under the name "Enter".
    EXPECT_EQ(events("keyboard_event")[1].data["key"].toQString(), "Enter");
}

TEST_F(PageTest, AResizeBurstSendsOneResizeAfterTheLastChange)
{
    start(R"({"views": [{"_c": "View", "_i": 3}]})");
    // Four widths in a row within the debounce interval make one burst.
    for (int w : {410, 420, 430, 440}) {
        window->resize(w, 300);
        // Processing events after each resize delivers it as a separate change, which the debounce
        // then has to merge.
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(waitForEvent("resize"));
    // Well past the debounce interval: still one report, with the last size.
    QTest::qWait(PageMediaReporter::kResizeDebounceMs * 3);
    ASSERT_EQ(events("resize").size(), 1u);
    // The one report carries the final width of 440, not any intermediate one.
    EXPECT_EQ(events("resize")[0].data, json(R"({"width": 440.0, "height": 300.0})"));
    // The backend's page width is updated as well, so later reads see the new size.
    EXPECT_EQ(backend()->page()->value("width").toDouble(), 440);
}

TEST_F(PageTest, ScreenshotsOnlyWhenEnabled)
{
    start(R"({"views": [)" + view(3, "/", "#ff0000") + "]}");
    // With screenshots disabled the method answers null without an error, so the caller cannot
    // tell this apart from an empty result by the error field.
    auto off = invoke(1, "take_screenshot");
    ASSERT_TRUE(off);
    EXPECT_TRUE(off->result.isNull());
    EXPECT_FALSE(off->error);

    patch(1, R"([[0], [0, 0, "enable_screenshots", true]])");
    // A pixel_ratio of 1 makes the PNG the window's logical size, 400 by 300.
    auto on = invoke(1, "take_screenshot", R"({"pixel_ratio": 1})");
    ASSERT_TRUE(on);
    ASSERT_TRUE(on->result.isBytes());
    QImage png;
    ASSERT_TRUE(png.loadFromData(on->result.toByteArray(), "PNG"));
    EXPECT_EQ(png.size(), QSize(400, 300));
    // The red app bar at (200, 20) proves the image shows the rendered page.
    EXPECT_EQ(png.pixelColor(200, 20), QColor("#ff0000"));

    // Three frame delays give three frames, one per entry, with the first taken at once.
    auto frames = invoke(1, "take_animation", R"({"frame_delays_ms": [0, 20, 20]})");
    ASSERT_TRUE(frames);
    ASSERT_TRUE(frames->result.isList());
    EXPECT_EQ(frames->result.list().size(), 3u);
}

TEST_F(PageTest, PageMethodsAnswerOrFailByName)
{
    start(R"({"views": [{"_c": "View", "_i": 3}]})");
    auto info = invoke(1, "get_device_info");
    ASSERT_TRUE(info && info->result.isMap());
    const ValueMap &m = info->result.map();
    // Only the first entry of the map is checked, so the test fixes the order in which the method
    // fills its keys.
    EXPECT_EQ(m.begin()->key.toQString(), "computer_name");
    EXPECT_GT(m.value("number_of_cores").toInt(), 0);
    EXPECT_GT(m.value("system_memory").toInt(), 0);
    EXPECT_TRUE(m.value("locales").isList());

    // push_route answers without an error, and the route then returns as a "route_change" event
    // with its query string intact.
    auto push = invoke(1, "push_route", R"({"route": "/store?x=1"})");
    ASSERT_TRUE(push && !push->error);
    ASSERT_TRUE(waitForEvent("route_change"));
    EXPECT_EQ(events("route_change")[0].data, json(R"({"route": "/store?x=1"})"));

    auto unknown = invoke(1, "shake");
    ASSERT_TRUE(unknown && unknown->error);
    // An unknown name fails with an error that contains the page type and the method name.
    EXPECT_EQ(*unknown->error, "Unknown Page method: shake");
}

TEST_F(PageTest, OverlayAndDialogsShowOnTheTopViewOnly)
{
    // The overlay box sits at right 0 and bottom 0, so it covers the bottom-right corner that
    // (390, 290) samples.
    start(R"({"views": [)" + view(3, "/", "#ff0000") + R"(],
              "_overlay": {"_c": "Overlay", "_i": 5, "_internals": {"host_positioned": true},
                  "controls": [{"_c": "Box", "_i": 50, "bgcolor": "#0000ff", "right": 0, "bottom": 0}]},
              "_dialogs": {"_c": "Dialogs", "_i": 6, "controls": []}})");
    EXPECT_EQ(pixelAt(grab(), {390, 290}), QColor("#0000ff"));
    ViewElement *first = topView();
    // The overlay is hosted by the top view, not by the page.
    ASSERT_TRUE(first && first->overlayLayer());

    patch(1, R"([[0, {"views": [1]}], [1, 1, 1, )" + view(4, "/b", "#00ff00") + "]]");
    ASSERT_TRUE(QTest::qWaitFor([this] { return page()->shownRoutes().size() == 2; }, 3000));
    // After a push the first view no longer holds the overlay layer.
    EXPECT_FALSE(first->overlayLayer()) << "the overlay moved to the new top view";
    ASSERT_TRUE(topView()->overlayLayer());
    // The corner shows the overlay again once the new top view is in place, so the overlay stays
    // visible across the push.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pixelAt(grab(), {390, 290}) == QColor("#0000ff"); }, 3000));
}

TEST_F(PageTest, DrawersOpenByMethodAndReportTheirDismissal)
{
    start(R"({"views": [{"_c": "View", "_i": 3,
              "drawer": {"_c": "Box", "_i": 30, "bgcolor": "#00ff00", "box_width": 200, "box_height": 10}}]})");
    // show_drawer is a method of the view (3), not of the drawer control.
    ASSERT_TRUE(invoke(3, "show_drawer"));
    // (20, 150) lies within the 200-wide drawer, which opens from the left.
    ASSERT_TRUE(QTest::qWaitFor([this] { return pixelAt(grab(), {20, 150}) == QColor("#00ff00"); }, 3000));
    // A tap on the scrim closes it.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(350, 150));
    ASSERT_TRUE(waitForEvent("dismiss"));
    // The dismissal is reported to the drawer control (30), not to the view.
    EXPECT_EQ(events("dismiss")[0].target, 30);
}

TEST_F(PageTest, TheAppBarFollowsPatchesOfItsOwnProperties)
{
    start(R"({"views": [)" + view(3, "/", "#ff0000") + "]}");
    EXPECT_EQ(topColor(grab()), QColor("#ff0000"));
    // Control 30 is the app bar box of view 3, as view() derives it, so the patch reaches the bar
    // directly.
    patch(30, R"([[0], [0, 0, "bgcolor", "#00ff00"]])");
    ASSERT_TRUE(QTest::qWaitFor([this] { return topColor(grab()) == QColor("#00ff00"); }, 3000));
    // Its size too: the view lays its body out below the taller bar.
    patch(30, R"([[0], [0, 0, "box_height", 80]])");
    // At y 70 the old 40-high bar did not reach; green there means the bar grew to 80 and the body
    // moved down.
    ASSERT_TRUE(QTest::qWaitFor([this] { return pixelAt(grab(), {200, 70}) == QColor("#00ff00"); }, 3000));
}

TEST_F(PageTest, OpeningOneDrawerDismissesTheOther)
{
    start(R"({"views": [{"_c": "View", "_i": 3,
              "drawer": {"_c": "Box", "_i": 30, "bgcolor": "#00ff00", "box_width": 200, "box_height": 10},
              "end_drawer": {"_c": "Box", "_i": 31, "bgcolor": "#0000ff", "box_width": 200, "box_height": 10}}]})");
    // The start drawer is opened first and is awaited on screen before the end drawer is asked
    // for.
    ASSERT_TRUE(invoke(3, "show_drawer"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return pixelAt(grab(), {20, 150}) == QColor("#00ff00"); }, 3000));
    ASSERT_TRUE(invoke(3, "show_end_drawer"));
    ASSERT_TRUE(waitForEvent("dismiss"));
    // Exactly one dismissal, for the start drawer (30); opening the end drawer sends none for
    // itself.
    ASSERT_EQ(events("dismiss").size(), 1u);
    EXPECT_EQ(events("dismiss")[0].target, 30);
    // (380, 150) is within the 200-wide end drawer, which opens from the right.
    ASSERT_TRUE(QTest::qWaitFor([this] { return pixelAt(grab(), {380, 150}) == QColor("#0000ff"); }, 3000));
}

TEST_F(PageTest, ANestedApplicationRegistersWithItsOwnPeer)
{
    // The inner peer serves pagePatch to the nested application's session on its own TCP port.
    TestPeer inner(TestPeer::Kind::Tcp);
    ASSERT_TRUE(inner.listen());
    inner.pagePatch = json(R"({"views": [{"_c": "View", "_i": 3, "bgcolor": "#0000ff"},
                                         {"_c": "View", "_i": 4, "route": "/inner", "bgcolor": "#00ff00"}]})")
                          .map();
    // The MivoApp control is the app bar, 100 high, and its url points at the inner peer's port.
    start(QStringLiteral(R"({"theme_mode": "dark", "views": [{"_c": "View", "_i": 3, "padding": 0,
              "appbar": {"_c": "MivoApp", "_i": 30, "url": "tcp://127.0.0.1:%1", "height": 100}}]})")
              .arg(inner.port())
              .toStdString());
    // Up to 5 s are allowed, since the nested session connects over TCP after the outer page is
    // up.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return std::any_of(inner.messages.begin(), inner.messages.end(),
                               [](const Message &m) { return m.action == MessageAction::registerClient; });
        },
        5000));
    for (const Message &m : inner.messages)
        if (m.action == MessageAction::registerClient) {
            const auto body = RegisterClientRequestBody::fromJson(m.payload);
            // The width is the full 400 because the view's padding is 0, and the height is the
            // control's 100, not the window's 300.
            EXPECT_EQ(body.page.value("width").toDouble(), 400);
            EXPECT_EQ(body.page.value("height").toDouble(), 100);
        }
    // The nested page shows its own views in the control's area, in the enclosing theme mode.
    ASSERT_TRUE(QTest::qWaitFor([this] { return pixelAt(grab(), {200, 50}) == QColor("#00ff00"); }, 5000));
    const auto nestedElements = window->contentItem()->findChildren<NestedAppElement *>();
    ASSERT_EQ(nestedElements.size(), 1);
    NestedAppElement *nested = nestedElements.front();
    ASSERT_TRUE(nested && nested->app());
    // The nested page element is reached through the nested app's page widget, so the checks below
    // are about the inner page itself.
    auto *innerPage = qobject_cast<PageElement *>(nested->app()->pageWidget()->element());
    ASSERT_TRUE(innerPage);
    EXPECT_TRUE(innerPage->isEmbedded());
    // The inner page has no theme mode of its own; it is dark because the enclosing page is dark.
    EXPECT_TRUE(innerPage->isDark());

    // Back goes to the nested application first.
    QTest::keyClick(window.get(), Qt::Key_Back);
    // The back key goes to the nested navigator first: its view_pop reaches the inner peer, and
    // the outer peer gets none.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return std::any_of(inner.messages.begin(), inner.messages.end(), [](const Message &m) {
                return m.action == MessageAction::controlEvent &&
                       ControlEventBody::fromJson(m.payload).name == QLatin1String("view_pop");
            });
        },
        3000));
    EXPECT_TRUE(events("view_pop").empty());
}

TEST_F(PageTest, TheBodyIsAPaddedColumnOfTheViewsControls)
{
    start(R"({"views": [{"_c": "View", "_i": 3, "padding": 20, "spacing": 5, "vertical_alignment": "end",
              "horizontal_alignment": "center", "controls": [
                  {"_c": "Box", "_i": 31, "bgcolor": "#ff0000"},
                  {"_c": "Box", "_i": 32, "bgcolor": "#0000ff"}]}]})");
    const QImage image = grab();
    saveForReview(image, "page_body_column");
    // 300 high less 20 padding: the blue box ends at 280, the red one 5 above it.
    EXPECT_EQ(colorBounds(image, QColor("#0000ff")), QRect(180, 260, 40, 20));
    // The red box is 20 high and sits 5 above the blue one: 260 − 5 − 20 = 235.
    EXPECT_EQ(colorBounds(image, QColor("#ff0000")), QRect(180, 235, 40, 20));
}

// A scrolling view keeps its padding inside the scrolled content: the content starts and ends
// the padding away from the edges, and runs under the padding to the window's edge while it
// scrolls.
TEST_F(PageTest, AScrollingViewsContentRunsUnderItsPaddingToTheEdge)
{
    // Five 100-high boxes: red first, green last, blue between.
    const char *colors[] = {"#ff0000", "#0000ff", "#0000ff", "#0000ff", "#00ff00"};
    // Each box is 352 wide, which is the 400-wide window less the padding of 24 on each side; the
    // ids run from 31 to 35.
    std::string boxes;
    for (int i = 0; i < 5; ++i)
        boxes += (i ? "," : "") + std::string(R"({"_c": "Box", "_i": )") + std::to_string(31 + i) +
                 R"(, "box_width": 352, "box_height": 100, "bgcolor": ")" + colors[i] + "\"}";
    start(R"({"views": [{"_c": "View", "_i": 3, "padding": 24, "spacing": 0, "scroll": "auto", "controls": [)" + boxes +
          "]}]}");
    // Unscrolled, the first box starts the padding away from the top and left edges.
    EXPECT_EQ(colorBounds(grab(), QColor("#ff0000")), QRect(24, 24, 352, 100)) << "the padding before the content";

    // At offset 50 the red box, from 24 to 124 in the content, shows from −26 to 74, so 74 rows of
    // it remain visible from y 0.
    ASSERT_FALSE(invoke(3, "scroll_to", R"({"offset": 50})")->error);
    QImage image = grab();
    saveForReview(image, "page_body_scrolled");
    EXPECT_EQ(colorBounds(image, QColor("#ff0000")), QRect(24, 0, 352, 74)) << "scrolled up to the window's top";

    // At the end the padding follows the content: 500 + 2 × 24 in 300, the last box ends 24 above.
    ASSERT_FALSE(invoke(3, "scroll_to", R"({"offset": -1})")->error);
    image = grab();
    EXPECT_EQ(colorBounds(image, QColor("#00ff00")), QRect(24, 176, 352, 100));
    // Half-way the boxes fill the view from edge to edge (content 200 to 500: the second box at
    // the top, the last at the bottom).
    ASSERT_FALSE(invoke(3, "scroll_to", R"({"offset": 200})")->error);
    image = grab();
    EXPECT_EQ(pixelAt(image, {200, 1}), QColor("#0000ff"));
    EXPECT_EQ(pixelAt(image, {200, 298}), QColor("#00ff00"));
}

// List tiles on a page whose brightness changes at run time: titles and subtitles given as text
// and as Text controls take the new scheme's colors, and the same sizes.
TEST_F(PageTest, ListTilePartsFollowThePagesThemeMode)
{
    start(R"({"theme_mode": "light", "views": [{"_c": "View", "_i": 3, "controls": [
        {"_c": "ListTile", "_i": 31, "title": "String title", "subtitle": "String subtitle"}]}]})");
    // The second tile gives its title and subtitle as Text controls 33 and 34, so both forms are
    // compared under the same theme.
    patch(3, R"([[0, {"controls": [1]}], [1, 1, 1, {"_c": "ListTile", "_i": 32,
        "title": {"_c": "Text", "_i": 33, "value": "Text title"},
        "subtitle": {"_c": "Text", "_i": 34, "value": "Text subtitle"}}]])");
    ASSERT_TRUE(QTest::qWaitFor([this] { return widgetOf(33) && widgetOf(34); }, 3000));
    // This walks from the tile's widget to its ListTileItem and slot, and returns null at the
    // first missing step instead of crashing.
    auto label = [this](int64_t id, bool subtitle) -> QQuickItem * {
        auto *tile = widgetOf(id) ? qobject_cast<ListTileItem *>(widgetOf(id)->element()) : nullptr;
        ContentSlot *slot = tile ? (subtitle ? tile->subtitleSlot() : tile->titleSlot()) : nullptr;
        return slot ? slot->contentItem() : nullptr;
    };
    auto text = [this](int64_t id) { return widgetOf(id)->element(); };
    // Going back to light after dark checks that the colors follow the change in both directions.
    for (const char *mode : {"light", "dark", "light"}) {
        SCOPED_TRACE(mode);
        const bool dark = std::string(mode) == "dark";
        patch(1, std::string(R"([[0], [0, 0, "theme_mode", ")") + mode + "\"]]");
        // The wait ends when the tile's own theme reports the new brightness, so the colors below
        // belong to that scheme.
        ASSERT_TRUE(QTest::qWaitFor([&] { return widgetOf(31)->theme()->isDark() == dark; }, 3000));
        // The grab brings a frame before the item properties are read; the image itself is not
        // used.
        grab();
        const ThemeObject *t = widgetOf(31)->theme();
        QQuickItem *title = label(31, false), *subtitle = label(31, true);
        ASSERT_TRUE(title && subtitle);
        // String and Text parts both take onSurface for the title and onSurfaceVariant for the
        // subtitle.
        EXPECT_EQ(title->property("color").value<QColor>(), t->onSurface());
        EXPECT_EQ(subtitle->property("color").value<QColor>(), t->onSurfaceVariant());
        EXPECT_EQ(text(33)->property("color").value<QColor>(), t->onSurface());
        EXPECT_EQ(text(34)->property("color").value<QColor>(), t->onSurfaceVariant());
        // Both title forms are 16 pixels and both subtitle forms 14, in every mode.
        EXPECT_EQ(title->property("font").value<QFont>().pixelSize(), 16);
        EXPECT_EQ(text(33)->property("font").value<QFont>().pixelSize(), 16);
        EXPECT_EQ(subtitle->property("font").value<QFont>().pixelSize(), 14);
        EXPECT_EQ(text(34)->property("font").value<QFont>().pixelSize(), 14);
    }
}

TEST_F(PageTest, APageletFramesItsContentAndNeedsABoundedHeight)
{
    // The first pagelet is 200 high with a 50-high app bar, so its content gets the remaining 150.
    start(R"({"views": [{"_c": "View", "_i": 3, "padding": 0, "spacing": 0, "controls": [
              {"_c": "Pagelet", "_i": 30, "height": 200,
               "appbar": {"_c": "AppBar", "_i": 31, "bgcolor": "#ff0000", "box_height": 50},
               "content": {"_c": "Box", "_i": 32, "bgcolor": "#00ff00"}},
              {"_c": "Pagelet", "_i": 40, "content": {"_c": "Box", "_i": 41}}]}]})");
    const QImage image = grab();
    saveForReview(image, "pagelet");
    // The bar spans the full 400 because the view's padding is 0.
    EXPECT_EQ(colorBounds(image, QColor("#ff0000")), QRect(0, 0, 400, 50));
    EXPECT_EQ(colorBounds(image, QColor("#00ff00")), QRect(0, 50, 400, 150)) << "the content fills the rest";
    // The second one sits in a column, which gives unbounded height, and has no "height".
    ASSERT_TRUE(QTest::qWaitFor([this] { return widgetOf(40) && widgetOf(40)->hasError(); }, 3000));

    auto unknown = invoke(30, "shake");
    ASSERT_TRUE(unknown && unknown->error);
    // A pagelet rejects unknown methods with its own type name in the message.
    EXPECT_EQ(*unknown->error, "Unknown Pagelet method: shake");
}

TEST_F(PageTest, TheLocaleConfigurationSetsTheApplicationsLocale)
{
    start(R"({"locale_configuration": {"supported_locales": [{"language_code": "en", "country_code": "US"},
                                                             {"language_code": "de", "country_code": "DE"}],
                                       "current_locale": {"language_code": "de", "country_code": "DE"}},
              "views": [{"_c": "View", "_i": 3}]})");
    // The current locale sets both the page's locale and the process-wide default locale.
    EXPECT_EQ(page()->locale().name(), "de_DE");
    EXPECT_EQ(QLocale().name(), "de_DE");
    // Only a language code is given; the page's language must become French.
    patch(1, R"([[0], [0, 0, "locale_configuration", {"current_locale": {"language_code": "fr"}}]])");
    ASSERT_TRUE(QTest::qWaitFor([this] { return page()->locale().language() == QLocale::French; }, 3000));
    // The default locale is process-wide; resetting it keeps later tests from running in French.
    QLocale::setDefault(QLocale::c());
}

TEST_F(PageTest, ContainerColorsFollowTheThemeMode)
{
    // The background is named by a theme role ("primaryContainer"), not by a color value, so it
    // must resolve against the active scheme.
    start(R"({"theme_mode": "light", "views": [{"_c": "View", "_i": 3, "padding": 0, "controls": [
              {"_c": "Container", "_i": 30, "bgcolor": "primaryContainer", "width": 100, "height": 50}]}]})");
    EXPECT_EQ(pixelAt(grab(), {50, 25}), page()->lightTheme()->primaryContainer());
    patch(1, R"([[0], [0, 0, "theme_mode", "dark"]])");
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            // After the mode changes, the same role resolves to the dark scheme's color.
            return pixelAt(grab(), {50, 25}) == page()->darkTheme()->primaryContainer();
        },
        3000));
}

TEST_F(PageTest, ADeepLinkThatCameFirstIsTheInitialRoute)
{
    // The bootstrap is a singleton installed before the page starts, so it can hold a link that
    // arrives before any router exists.
    MivoDeepLinkingBootstrap &bootstrap = MivoDeepLinkingBootstrap::instance();
    bootstrap.install();
    // An empty URL is refused and is not stored.
    EXPECT_FALSE(bootstrap.didPushRouteInformation({QUrl(), {}})) << "an empty route is never captured";
    // The captured route keeps the path, query and fragment and drops the scheme and host, giving
    // "/orders/7?tab=2#notes".
    ASSERT_TRUE(bootstrap.didPushRouteInformation({QUrl(QStringLiteral("app://host/orders/7?tab=2#notes")), {}}));
    start(R"({"views": [{"_c": "View", "_i": 3}]})");
    for (const Message &m : peer.messages) {
        if (m.action == MessageAction::registerClient) {
            EXPECT_EQ(RegisterClientRequestBody::fromJson(m.payload).page.value("route").toQString(),
                      "/orders/7?tab=2#notes");
        }
    }
    // Once the page starts, the bootstrap is uninstalled and its captured link has been handed
    // over, so nothing is left to take.
    EXPECT_FALSE(bootstrap.isInstalled()) << "the page's router took over";
    EXPECT_FALSE(bootstrap.takeCaptured());
}

TEST_F(PageTest, UserFontsLoadFromFilesAndFailuresAreLoggedAndSkipped)
{
    const QString file = QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Thin.ttf");
    ASSERT_TRUE(QFileInfo::exists(file)) << "fonts-roboto is installed by scripts/setup.sh";
    // The capture collects log lines for the whole test, including those written while the page
    // starts.
    LogCapture log;
    // "Missing" names a file that does not exist, and "Brand" names the real font; a failure on
    // one must not stop the other.
    start(QStringLiteral(R"({"fonts": {"Missing": "/no/such/font.ttf", "Brand": "%1"},
                              "views": [{"_c": "View", "_i": 3}]})")
              .arg(file)
              .toStdString());
    // The family name the page gives stands for the font's own family.
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return QFont::substitutes(QStringLiteral("Brand")).join(u',').startsWith("Roboto", Qt::CaseInsensitive); },
        5000));
    // The failing font is reported with its family name in the log line.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return std::any_of(log.lines().begin(), log.lines().end(),
                               [](const QString &l) { return l.startsWith("Error loading font Missing: "); });
        },
        5000));
}

TEST_F(PageTest, ANestedApplicationShowsItsBootScreenAndRestartsWhenItsConnectionChanges)
{
    TestPeer inner(TestPeer::Kind::Tcp);
    ASSERT_TRUE(inner.listen());
    inner.pagePatch = json(R"({"views": [{"_c": "View", "_i": 3, "bgcolor": "#00ff00"}]})").map();
    start(QStringLiteral(R"({"views": [{"_c": "View", "_i": 3, "padding": 0, "controls": [
              {"_c": "MivoApp", "_i": 30, "url": "tcp://127.0.0.1:%1", "height": 100}]}]})")
              .arg(inner.port())
              .toStdString());
    // This counts registerClient messages on the inner peer; each one marks a new nested session.
    const auto registrations = [&] {
        return std::count_if(inner.messages.begin(), inner.messages.end(),
                             [](const Message &m) { return m.action == MessageAction::registerClient; });
    };
    NestedAppElement *nested = window->contentItem()->findChild<NestedAppElement *>();
    ASSERT_TRUE(nested);
    // The boot overlay hides once the first session is up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return registrations() == 1 && !nested->bootOverlay()->isVisible(); }, 5000));

    // A crash of the nested session shows its error over the nested area only.
    inner.send(Message{MessageAction::sessionCrashed, SessionCrashedBody{QStringLiteral("inner crash")}.toMap()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return nested->bootOverlay()->isVisible(); }, 5000));
    auto *message = nested->bootOverlay()->findChild<QQuickItem *>(QStringLiteral("bootErrorMessage"));
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->property("text").toString().contains("inner crash"));

    // Any connection option, not only the address, makes another session.
    patch(30, R"([[0], [0, 0, "reconnect_interval_ms", 250]])");
    ASSERT_TRUE(QTest::qWaitFor([&] { return registrations() == 2; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !nested->bootOverlay()->isVisible(); }, 5000));
    // A change to the size alone resizes the nested area without a new session, so the count stays
    // at 2.
    patch(30, R"([[0], [0, 0, "height", 120]])");
    ASSERT_TRUE(QTest::qWaitFor([&] { return nested->height() == 120; }, 5000));
    EXPECT_EQ(registrations(), 2);
}

TEST(AppLifecycleSteps, AChangeWalksTheLineOneNamedStepAtATime)
{
    using S = LifecycleState;
    // Each case gives the named steps between two states; for example Resumed to Hidden passes
    // through "inactive" and then "hide".
    const struct {
        S from, to;
        QStringList steps;
    } cases[] = {
        {S::Resumed, S::Hidden, {"inactive", "hide"}},
        {S::Hidden, S::Resumed, {"show", "resume"}},
        {S::Inactive, S::Hidden, {"hide"}},
        {S::Paused, S::Inactive, {"restart", "show"}},
        {S::Resumed, S::Detached, {"inactive", "hide", "pause", "detach"}},
        {S::Detached, S::Resumed, {}},
        {S::Inactive, S::Inactive, {}},
    };
    // The states are printed as numbers when a case fails, to show which transition broke.
    for (const auto &c : cases)
        EXPECT_EQ(AppLifecycle::steps(c.from, c.to), c.steps) << int(c.from) << " → " << int(c.to);
}

TEST_F(PageTest, TheLifecycleFollowsTheWindowAndLocaleChangesReachThePage)
{
    start(R"({"on_locale_change": true, "views": [{"_c": "View", "_i": 3}]})");
    // This gathers the state names from every app_lifecycle_state_change event received so far, in
    // order.
    const auto states = [this] {
        QStringList out;
        for (const ControlEventBody &e : events("app_lifecycle_state_change"))
            out << e.data.map().value("state").toQString();
        return out;
    };
    // The window was shown with the page: its own states may still be on their way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return states().contains("resume"); }, 3000))
        << states().join(", ").toStdString();
    // Only states after this point count, so the earlier "resume" cannot satisfy the checks below.
    const qsizetype before = states().size();
    const auto seen = [&] { return states().mid(before); };
    window->hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen().contains("hide"); }, 3000));
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen().contains("show"); }, 3000));
    // The hide must come before the show, in the order the window went through them.
    EXPECT_LT(seen().indexOf("hide"), seen().indexOf("show")) << seen().join(", ").toStdString();

    // The platform tells the application object, not the window, that the locales changed.
    EXPECT_TRUE(events("locale_change").empty());
    QEvent change(QEvent::LocaleChange);
    // The event is sent to the application object, because that is where the platform delivers it.
    QCoreApplication::sendEvent(qApp, &change);
    ASSERT_TRUE(waitForEvent("locale_change"));
    // The locale_change event carries a non-empty list of locales, each with a string language
    // code.
    const ValueList locales = events("locale_change").front().data.map().value("locales").list();
    ASSERT_FALSE(locales.empty());
    EXPECT_TRUE(locales[0].map().value("language_code").isString());
}

TEST_F(PageTest, APageletTakesOnlyAnAppBarAndTheScaffoldBackground)
{
    start(R"({"theme": {"scaffold_bgcolor": "#00ffff"}, "views": [{"_c": "View", "_i": 3, "padding": 0, "controls": [
              {"_c": "Pagelet", "_i": 30, "height": 200,
               "appbar": {"_c": "Box", "_i": 31, "bgcolor": "#ff0000", "box_height": 50},
               "content": {"_c": "Box", "_i": 32, "bgcolor": "#00000000"}},
              {"_c": "Pagelet", "_i": 40, "height": 50, "bgcolor": "#0000ff", "content": {"_c": "Box", "_i": 41, "bgcolor": "#00000000"}}]}]})");
    const QImage image = grab();
    // The pagelet's app bar slot only takes an AppBar, so the red Box is not drawn.
    EXPECT_TRUE(colorBounds(image, QColor("#ff0000")).isEmpty()) << "a box is no app bar";
    // Both the view and the pagelet take the theme's scaffold background, unless they have their own.
    EXPECT_EQ(pixelAt(image, {200, 100}), QColor("#00ffff"));                 // the first pagelet
    EXPECT_EQ(pixelAt(image, {200, 280}), QColor("#00ffff"));                 // the view below
    // 210 is the first pagelet's 200 plus a 10-pixel gap, with the view's spacing left unset.
    EXPECT_EQ(colorBounds(image, QColor("#0000ff")), QRect(0, 210, 400, 50)); // below the spacing
}

TEST_F(PageTest, TheFloatingButtonGoesWhereItsLocationSays)
{
    start(R"({"views": [{"_c": "View", "_i": 3,
              "appbar": {"_c": "Box", "_i": 31, "box_height": 40},
              "navigation_bar": {"_c": "Box", "_i": 32, "box_height": 50},
              "floating_action_button": {"_c": "Box", "_i": 33, "box_width": 40, "box_height": 40}}]})");
    // Locations are written as JSON: null, a name as a string, or an offset pair.
    const struct {
        const char *location; // JSON
        QPointF at;
    } cases[] = {
        {"null", {400 - 16 - 40, 300 - 50 - 16 - 40}},
        {"\"middle\"", {400 - 16 - 40, 300 - 50 - 16 - 40}},
        {"\"CenterDocked\"", {180, 250 - 20}},
        {"\"startTop\"", {16, 40 - 20}},
        {"\"miniEndFloat\"", {400 - 20 - 40, 300 - 50 - 16 - 40}},
        {"\"endContained\"", {400 - 16 - 40, 250 + 5}},
        {"[100, 200]", {100, 200}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.location);
        // Each case patches the view's property and waits for the button to move there.
        patch(3, std::string(R"([[0], [0, 0, "floating_action_button_location", )") + c.location + "]]");
        ASSERT_TRUE(QTest::qWaitFor([&] { return widgetOf(33)->position() == c.at; }, 3000))
            << widgetOf(33)->x() << ", " << widgetOf(33)->y();
    }
}

TEST_F(PageTest, AFullScreenDialogComesUpFromTheBottom)
{
    // Linux page transitions are set to the cupertino style, under which a full-screen dialog
    // slides up from below.
    start(R"({"theme": {"page_transitions": {"linux": "cupertino"}}, "views": [)" + view(3, "/", "#ff0000") + "]}");
    patch(1, R"([[0, {"views": [1]}], [1, 1, 1, {"_c": "View", "_i": 4, "route": "/d", "fullscreen_dialog": true}]])");
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            ControlWidget *w = widgetOf(4);
            // A dialog view that is still moving in is below its final place, so y > 0 while x
            // stays 0.
            return w && w->y() > 0;
        },
        3000));
    EXPECT_EQ(widgetOf(4)->x(), 0);
}

TEST_F(PageTest, AThemeChangeFadesOverTheAnimationStyle)
{
    // A minute-long duration leaves the fade in its first moments for as long as the checks run.
    start(R"({"theme_mode": "dark", "theme_animation_style": {"duration": 60000},
              "views": [{"_c": "View", "_i": 3}]})");
    ThemeObject *dark = page()->darkTheme();
    ThemeObject *light = page()->lightTheme();
    // This counts the ThemeFade children of the page; each running fade is one.
    const auto fades = [this] { return page()->findChildren<ThemeFade *>().size(); };
    // An app's first theme and controls, into the empty view of the registration, appear at once.
    patch(1, R"([[0, {"views": [1]}], [0, 0, "theme_mode", "light"], [2, 1, 0],
                 [1, 1, 0, {"_c": "View", "_i": 5, "controls": [{"_c": "Box", "_i": 30}]}]])");
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->scopeTheme() == light && widgetOf(30); }, 3000));
    EXPECT_EQ(fades(), 0);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return pixelAt(grab(), {200, 150}) == light->surface();
        },
        3000))
        << "the new view is in";
    patch(1, R"([[0], [0, 0, "theme_mode", "dark"]])");
    // The theme object switches at once; only the drawn colors fade.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->scopeTheme() == dark; }, 3000));
    // A minute-long fade has only begun: the old colors still cover the page (within a rounding).
    EXPECT_EQ(fades(), 1);
    // A pixel counts as a given color when its red, green and blue differences add up to at most
    // 6, allowing for rounding in the blend.
    const auto shows = [this](const QColor &expected) {
        const QColor c = pixelAt(grab(), {200, 150});
        return std::abs(c.red() - expected.red()) + std::abs(c.green() - expected.green()) +
                   std::abs(c.blue() - expected.blue()) <=
               6;
    };
    // Early in a minute-long fade the background still shows the old light surface.
    EXPECT_TRUE(shows(light->surface()));

    // A duration of 0 switches at once (and a new change ends the running fade).
    patch(1, R"([[0], [0, 0, "theme_animation_style", {"duration": 0}], [0, 0, "theme_mode", "light"]])");
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->scopeTheme() == light; }, 3000));
    // Starting the new change ended the running fade, and a duration of 0 started none.
    EXPECT_EQ(fades(), 0);
    EXPECT_EQ(pixelAt(grab(), {200, 150}), light->surface());

    // Without a style: 200 ms, then the fade is gone.
    patch(1, R"([[0], [2, 0, "theme_animation_style"], [0, 0, "theme_mode", "dark"]])");
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->scopeTheme() == dark; }, 3000));
    EXPECT_EQ(fades(), 1);
    // The default 200 ms fade removes itself when done, and the dark surface stays.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fades() == 0; }, 3000));
    EXPECT_TRUE(shows(dark->surface()));
}

TEST_F(PageTest, TheSemanticsDebuggerFollowsThePagesFlag)
{
    start(R"({"views": [{"_c": "View", "_i": 3}]})");
    // The debugger is looked for among the page's own children.
    const auto debuggers = [this] { return page()->findChildren<SemanticsDebugger *>(); };
    EXPECT_TRUE(debuggers().isEmpty());
    patch(1, R"([[0], [0, 0, "show_semantics_debugger", true]])");
    ASSERT_TRUE(QTest::qWaitFor([&] { return debuggers().size() == 1; }, 3000));
    EXPECT_EQ(debuggers().front()->subject(), page());
    // The debugger has the page as its subject and covers the page's full size.
    EXPECT_EQ(debuggers().front()->size(), page()->size());
    patch(1, R"([[0], [0, 0, "show_semantics_debugger", false]])");
    // Turning the flag off removes the debugger instead of only hiding it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return debuggers().isEmpty(); }, 3000));
}
