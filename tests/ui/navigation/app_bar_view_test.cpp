// The app bar inside views: the automatic back button after a push (a tap leaves the view), the
// menu button of a view with a drawer (a tap opens it), a patch of the bar's own title after the
// first render, and the bar rising while the view's body scrolls under it.

#include "controls/navigation/app_bar_item.h"
#include "navigation_fixture.h"
#include "support/page_fixture.h"

namespace {

// Fixture for pages whose views carry an app bar. Each helper leaves a rendered frame or a null
// pointer, so tests can poll them with QTest::qWaitFor while the page is still building.
class AppBarInViews : public PageTest {
protected:
    // useRealAppBar swaps in the extension that builds the real AppBar element, not the test box.
    // Without it barOf would always return null.
    void startWith(const std::string &pagePatch, QSize size = QSize(400, 300))
    {
        start(pagePatch, size, useRealAppBar);
    }
    // Returns null until the control's widget exists and holds an AppBarItem, so the wait lambdas
    // below can call it before a pushed view is built.
    AppBarItem *barOf(int64_t id) const
    {
        ControlWidget *w = widgetOf(id);
        return w ? qobject_cast<AppBarItem *>(w->element()) : nullptr;
    }
    // The point (28, 28) is half of 56 each way, so the click lands in the centre of the leading
    // button, whatever the bar's position in the scene.
    void clickLeading(AppBarItem *bar)
    {
        // The automatic button fills the leading 56 × 56.
        const QPointF at = bar->mapToScene(QPointF(28, 28));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, at.toPoint());
        // The grab renders a frame, so the click's effects have been processed before the test
        // checks them.
        grab();
    }
};

// The bar's id is ten times the view's, and its title is "V" plus the id; arg fills both %1
// markers. For example, viewWithBar(4, "/settings") gives view 4 with bar 40 titled "V4". `extra`
// is appended before the closing brace, so it must begin with a comma.
std::string viewWithBar(int id, const char *route, const std::string &extra = "")
{
    return QStringLiteral(
               R"({"_c": "View", "_i": %1, "route": "%2", "appbar": {"_c": "AppBar", "_i": %3, "title": "V%1"})")
               .arg(id)
               .arg(QLatin1String(route))
               .arg(id * 10)
               .toStdString() +
           extra + "}";
}

TEST_F(AppBarInViews, APushedViewsBarGoesBack)
{
    // A single view at "/", with bar 30.
    startWith(R"({"views": [)" + viewWithBar(3, "/") + "]}");
    ASSERT_TRUE(barOf(30));
    EXPECT_EQ(barOf(30)->leading(), AppBarItem::Leading::None) << "the first view cannot be left";

    // Patches the page (control 1) so a second view, 4 at "/settings", sits on top of the first.
    patch(1, R"([[0, {"views": [1]}], [1, 1, 1, )" + viewWithBar(4, "/settings") + "]]");
    // The pushed view's bar appears only after the patch is built, so the test waits up to 3 s for
    // bar 40 and its Back button.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return barOf(40) && barOf(40)->leading() == AppBarItem::Leading::Back; }, 3000));
    // Opacity 1.0 means the pushed view has finished appearing, so the click below reaches a view
    // at rest.
    ASSERT_TRUE(QTest::qWaitFor([this] { return page()->viewWidget("/settings")->opacity() == 1.0; }, 3000));
    clickLeading(barOf(40));
    ASSERT_TRUE(waitForEvent("view_pop"));
    // The pop event carries the route of the view being left, not the one returned to.
    EXPECT_EQ(events("view_pop")[0].data, json(R"({"route": "/settings"})"));
}

TEST_F(AppBarInViews, AViewWithADrawerShowsTheMenuButtonWhichOpensIt)
{
    startWith(R"({"views": [{"_c": "View", "_i": 3,
        "appbar": {"_c": "AppBar", "_i": 30, "title": "Mail"},
        "drawer": {"_c": "NavigationDrawer", "_i": 31, "controls": [
            {"_c": "NavigationDrawerDestination", "_i": 32, "icon": 65537, "label": "Inbox"}]}}]})");
    ASSERT_TRUE(barOf(30));
    // Menu rather than Back, because this is the only view and it has a drawer.
    EXPECT_EQ(barOf(30)->leading(), AppBarItem::Leading::Menu);
    clickLeading(barOf(30));
    ASSERT_TRUE(QTest::qWaitFor([this] { return topView() && topView()->drawerOpen(); }, 3000));
    // Without "automatically_imply_leading" there is no button.
    patch(30, R"([[0], [0, 0, "automatically_imply_leading", false]])");
    // The drawer is still there, yet the leading button goes once the flag is false.
    ASSERT_TRUE(QTest::qWaitFor([this] { return barOf(30)->leading() == AppBarItem::Leading::None; }, 3000));
}

TEST_F(AppBarInViews, APatchOfTheBarsTitleReachesIt)
{
    startWith(R"({"views": [)" + viewWithBar(3, "/") + "]}");
    // The slot is taken before the patch, so the later wait passes only if this same slot's
    // content shows the new text.
    auto *slot = qobject_cast<TextSlot *>(barOf(30)->titleItem());
    ASSERT_TRUE(slot && slot->contentItem());
    EXPECT_EQ(slot->contentItem()->property("text").toString(), "V3");
    patch(30, R"([[0], [0, 0, "title", "Renamed"]])");
    ASSERT_TRUE(QTest::qWaitFor([&] { return slot->contentItem()->property("text").toString() == "Renamed"; }, 3000));
    // A longer title leaves the bar at its 56 px height.
    EXPECT_EQ(barOf(30)->height(), 56);
}

TEST_F(AppBarInViews, TheBarRisesWhileTheBodyScrollsUnderIt)
{
    std::string boxes;
    // Twelve boxes of 60 px make 720 px of content, more than the 300 px page, so the body can
    // scroll. Their ids are 100–111, and the comma comes only before the second box onward.
    for (int i = 0; i < 12; ++i)
        boxes += QStringLiteral(R"(%1{"_c": "Box", "_i": %2, "bgcolor": "#ffffff", "box_height": 60})")
                     .arg(i ? "," : "")
                     .arg(100 + i)
                     .toStdString();
    startWith(
        R"({"views": [{"_c": "View", "_i": 3, "scroll": "auto", "appbar": {"_c": "AppBar", "_i": 30, "title": "T"},
        "controls": [)" +
        boxes + "]}]}");
    AppBarItem *bar = barOf(30);
    ASSERT_TRUE(bar);
    ThemeObject *theme = widgetOf(30)->theme();
    EXPECT_FALSE(bar->scrolledUnder());
    // (200, 5) lies in the top band of the bar. At rest the bar shows the plain surface color.
    EXPECT_THAT(pixelAt(grab(), {200, 5}), NearColor(theme->surface()));

    // Scrolls view 3 by 200 px, enough to put content under the bar.
    ASSERT_TRUE(invoke(3, "scroll_to", R"({"offset": 200})"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->scrolledUnder(); }, 3000));
    // Scrolled under, the bar switches to surfaceContainer and elevation 3.
    EXPECT_THAT(pixelAt(grab(), {200, 5}), NearColor(theme->surfaceContainer()));
    EXPECT_EQ(bar->background()->elevation(), 3);

    // Scrolling back to the top restores the resting state, so the change goes both ways.
    ASSERT_TRUE(invoke(3, "scroll_to", R"({"offset": 0})"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->scrolledUnder(); }, 3000));
    EXPECT_THAT(pixelAt(grab(), {200, 5}), NearColor(theme->surface()));
}

} // namespace
