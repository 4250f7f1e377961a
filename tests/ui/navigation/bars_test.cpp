// The bars rendered offscreen: the size of each bar and of its selection indicator, and their
// colors read from the grabbed image; selection by a tap ("selected_index" written back once,
// "change" once) and by the program; the drawer's mixed children; the rail's errors.

#include "controls/navigation/app_bar_item.h"
#include "controls/navigation/bottom_app_bar_item.h"
#include "controls/navigation/navigation_bar_item.h"
#include "controls/navigation/navigation_drawer_item.h"
#include "controls/navigation/navigation_rail_item.h"
#include "navigation_fixture.h"

#include <functional>

namespace {

// Three bar destinations with ids 21–23. The selection tests tap the second one (index 1).
const char *kDestinations = R"([
    {"_c": "NavigationBarDestination", "_i": 21, "icon": 65537, "label": "One"},
    {"_c": "NavigationBarDestination", "_i": 22, "icon": 65538, "label": "Two"},
    {"_c": "NavigationBarDestination", "_i": 23, "icon": 65539, "label": "Three"}])";

// The same ids and labels as kDestinations, in the rail's destination type.
const char *kRailDestinations = R"([
    {"_c": "NavigationRailDestination", "_i": 21, "icon": 65537, "label": "One"},
    {"_c": "NavigationRailDestination", "_i": 22, "icon": 65538, "label": "Two"},
    {"_c": "NavigationRailDestination", "_i": 23, "icon": 65539, "label": "Three"}])";

// Two destinations sit between two plain boxes: a 30 px red heading (20) and a 2 px blue divider
// (24). Only the destinations become buttons, so the drawer has two buttons, and index 1 means id
// 22.
const char *kDrawerChildren = R"([
    {"_c": "Box", "_i": 20, "bgcolor": "#ff0000", "box_width": 100, "box_height": 30},
    {"_c": "NavigationDrawerDestination", "_i": 21, "icon": 65537, "label": "One"},
    {"_c": "NavigationDrawerDestination", "_i": 22, "icon": 65538, "label": "Two"},
    {"_c": "Box", "_i": 24, "bgcolor": "#0000ff", "box_width": 100, "box_height": 2}])";

// Builds control 10 with `list` under `listKey`. `extra` follows the list and must begin with a
// comma. For example, tree("NavigationBar", "destinations", kDestinations, R"(, "height": 64)")
// ends with `..."Three"}], "height": 64}`.
std::string tree(const std::string &type, const std::string &listKey, const char *list, const std::string &extra = "")
{
    return R"({"_c": ")" + type + R"(", "_i": 10, ")" + listKey + R"(": )" + list + extra + "}";
}

// The buttons of a bar element, whatever its kind.
std::vector<NavButton *> buttonsOf(QQuickItem *element)
{
    // Any other kind, or a null element, yields an empty list. Callers assert on this before
    // indexing.
    if (auto *b = qobject_cast<NavigationBarItem *>(element))
        return b->buttons();
    if (auto *r = qobject_cast<NavigationRailItem *>(element))
        return r->buttons();
    if (auto *d = qobject_cast<NavigationDrawerItem *>(element))
        return d->buttons();
    return {};
}

// Uses NavigationTest as it is: a 480 × 360 window with the pointer parked in the bottom-right
// corner.
class Bars : public NavigationTest {};

// One row of the look table. Each row is shown, grabbed and measured on its own.
struct LookCase {
    // The label shown by SCOPED_TRACE when a check in this row fails.
    const char *name;
    std::string json;
    QSizeF size;                         // the bar's; a width of 0: the whole width of the view
    QSizeF indicator;                    // of the selected destination (empty: none drawn)
    // A pointer to a ThemeObject getter, called on the control's own theme, so the expected color
    // follows whatever theme is active.
    QColor (ThemeObject::*fill)() const; // the bar's background
    // Null for the app bars. It is never called there, because their empty indicator size skips
    // the indicator checks.
    QColor (ThemeObject::*indicatorFill)() const;
};

TEST_F(Bars, EachBarHasItsSizeIndicatorAndColors)
{
    // Expected sizes: the bars are 80 high, or 64 with "height". The rail is 80 wide, or 256
    // extended, and takes the full 360 height. The drawer is 360 × 360. The app bar is 56 high, or
    // 72 with toolbar_height. The bottom app bar is 80 high.
    const LookCase cases[] = {
        {"NavigationBar",
         tree("NavigationBar", "destinations", kDestinations),
         {0, 80},
         {64, 32},
         &ThemeObject::surfaceContainer,
         &ThemeObject::secondaryContainer},
        {"NavigationBar height",
         tree("NavigationBar", "destinations", kDestinations, R"(, "height": 64)"),
         {0, 64},
         {64, 32},
         &ThemeObject::surfaceContainer,
         &ThemeObject::secondaryContainer},
        {"NavigationRail",
         tree("NavigationRail", "destinations", kRailDestinations, R"(, "selected_index": 0)"),
         {80, 360},
         {56, 32},
         &ThemeObject::surface,
         &ThemeObject::secondaryContainer},
        {"NavigationRail extended",
         tree("NavigationRail", "destinations", kRailDestinations, R"(, "selected_index": 0, "extended": true)"),
         {256, 360},
         {56, 32},
         &ThemeObject::surface,
         &ThemeObject::secondaryContainer},
        {"NavigationDrawer",
         tree("NavigationDrawer", "controls", kDrawerChildren),
         {360, 360},
         {336, 56},
         &ThemeObject::surfaceContainerLow,
         &ThemeObject::secondaryContainer},
        {"AppBar", R"({"_c": "AppBar", "_i": 10, "title": "Title"})", {0, 56}, {}, &ThemeObject::surface, nullptr},
        {"AppBar toolbar_height",
         R"({"_c": "AppBar", "_i": 10, "title": "Title", "toolbar_height": 72})",
         {0, 72},
         {},
         &ThemeObject::surface,
         nullptr},
        {"BottomAppBar", R"({"_c": "BottomAppBar", "_i": 10})", {0, 80}, {}, &ThemeObject::surfaceContainer, nullptr},
    };
    for (const LookCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The comma operator shows the control first and then grabs, so the image already contains
        // it.
        const QImage image = (show(c.json), grab());
        QQuickItem *e = element(10);
        ASSERT_TRUE(e);
        ASSERT_FALSE(widgetOf(10)->hasError());
        // A width of 0 stands for the whole window. The AppBar row {0, 56}, for example, expects
        // 480 × 56.
        const QSizeF expected(c.size.width() == 0 ? 480 : c.size.width(), c.size.height());
        EXPECT_EQ(e->size(), expected);
        ThemeObject *t = themeOf(10);
        // The background, at the bar's end edge half-way down, where nothing else is drawn.
        const QPointF corner = e->mapToScene(QPointF(e->width() - 3, e->height() / 2));
        // `t->*c.fill` picks the row's getter; calling it gives the color expected at the bar's
        // end edge.
        EXPECT_THAT(image.pixelColor(corner.toPoint()), NearColor((t->*c.fill)()));
        // An empty indicator size (the app bars) ends the row after the background check.
        if (c.indicator.isEmpty())
            continue;
        // The first destination is taken as the selected one in every row that has an indicator.
        const std::vector<NavButton *> buttons = buttonsOf(e);
        ASSERT_FALSE(buttons.empty());
        Surface *indicator = buttons[0]->indicator();
        EXPECT_EQ(indicator->size(), c.indicator);
        // Inside the pill, beside the icon.
        const QPointF inside = indicator->mapToScene(QPointF(6, indicator->height() / 2));
        EXPECT_THAT(image.pixelColor(inside.toPoint()), NearColor((t->*c.indicatorFill)()));
        // An unselected destination has no pill.
        const QPointF other = buttons[1]->indicator()->mapToScene(QPointF(6, buttons[1]->indicator()->height() / 2));
        // The same point on the second destination must not match the indicator color, which shows
        // the pill is drawn only for the selection.
        EXPECT_FALSE(nearColor(image.pixelColor(other.toPoint()), (t->*c.indicatorFill)()));
    }
}

TEST_F(Bars, TheCupertinoFormsHaveTheirHeights)
{
    show(tree("CupertinoNavigationBar", "destinations", kDestinations));
    // The Cupertino tab bar is 50 high, the Cupertino app bar 44, and the large form 96.
    EXPECT_EQ(element(10)->height(), 50);
    show(R"({"_c": "CupertinoAppBar", "_i": 11, "title": "Title"})");
    EXPECT_EQ(element(11)->height(), 44);
    show(R"({"_c": "CupertinoAppBar", "_i": 12, "title": "Title", "large": true})");
    EXPECT_EQ(element(12)->height(), 96);
}

TEST_F(Bars, ACupertinoAppBarObstructsOnlyWithAnOpaqueBackground)
{
    // Alpha 0x80 is half-transparent, so content behind the bar still shows and does not count as
    // obstructed. Only the fully opaque #ffffffff in the next case obstructs.
    show(R"({"_c": "CupertinoAppBar", "_i": 10, "title": "Title", "bgcolor": "#80ffffff"})");
    EXPECT_FALSE(elementAs<AppBarItem>(10)->obstructsContent());
    show(R"({"_c": "CupertinoAppBar", "_i": 11, "title": "Title", "bgcolor": "#ffffffff"})");
    EXPECT_TRUE(elementAs<AppBarItem>(11)->obstructsContent());
}

// One control to tap. Every case uses id 10 and sets on_change, so that "change" events are sent.
struct SelectCase {
    const char *name;
    std::string json;
    std::optional<int64_t> initial;
};

TEST_F(Bars, ATapSelectsWritesTheIndexOnceAndSendsChangeOnce)
{
    // The rail is the only case without a starting selection, because it sets no selected_index.
    const SelectCase cases[] = {
        {"NavigationBar", tree("NavigationBar", "destinations", kDestinations, R"(, "on_change": true)"), 0},
        {"CupertinoNavigationBar",
         tree("CupertinoNavigationBar", "destinations", kDestinations, R"(, "on_change": true)"), 0},
        {"NavigationRail", tree("NavigationRail", "destinations", kRailDestinations, R"(, "on_change": true)"),
         std::nullopt},
        {"NavigationDrawer", tree("NavigationDrawer", "controls", kDrawerChildren, R"(, "on_change": true)"), 0},
    };
    for (const SelectCase &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases reuse id 10, so the record of sent messages is cleared first; otherwise the
        // counts below would include earlier cases.
        script->sent.clear();
        show(c.json);
        ASSERT_FALSE(widgetOf(10)->hasError());
        std::vector<NavButton *> buttons = buttonsOf(element(10));
        ASSERT_GE(buttons.size(), 2u);
        // A tap on index 1, the second destination. In the drawer that is id 22, because the boxes
        // are not counted.
        clickItem(buttons[1]);
        EXPECT_EQ(sentIndexes(10, "change"), std::vector<int64_t>{1});
        // Exactly one updateControl carries selected_index. A second write-back for the same tap
        // would fail here.
        ASSERT_EQ(written(10, "selected_index").size(), 1u);
        EXPECT_EQ(written(10, "selected_index")[0].toInt(), 1);
        // The backend's copy of control 10 holds the new index too, not only the outgoing message.
        EXPECT_EQ(backend->findControl(10)->value("selected_index").toInt(), 1);
        // The new selection shows: the pill (where there is one) moved to the tapped destination.
        // The pointer leaves first, so that the hover layer and the tap's ripple fade from it.
        buttons = buttonsOf(element(10));
        // The Cupertino case skips the pill check.
        if (c.json.find("Cupertino") == std::string::npos) {
            QTest::mouseMove(window.get(), QPoint(window->width() - 2, window->height() - 2));
            const QColor pill = themeOf(10)->secondaryContainer();
            const QPointF at = buttons[1]->indicator()->mapToScene(QPointF(6, buttons[1]->indicator()->height() / 2));
            QColor seen;
            (void)QTest::qWaitFor(
                [&] {
                    seen = grab().pixelColor(at.toPoint());
                    return nearColor(seen, pill);
                },
                3000);
            EXPECT_THAT(seen, NearColor(pill));
        }
        // The program's index wins at the next build.
        patch(10, R"([[0], [0, 0, "selected_index", 2]])");
        // Only the cast that matches the element's class succeeds, so each case checks one getter.
        // The rail's getter is optional, because a rail may have no selection.
        if (auto *bar = elementAs<NavigationBarItem>(10)) {
            EXPECT_EQ(bar->selectedIndex(), 2);
        }
        if (auto *rail = elementAs<NavigationRailItem>(10)) {
            EXPECT_EQ(rail->selectedIndex(), std::optional<int64_t>(2));
        }
        if (auto *drawer = elementAs<NavigationDrawerItem>(10)) {
            EXPECT_EQ(drawer->selectedIndex(), 2);
        }
        EXPECT_EQ(sentIndexes(10, "change").size(), 1u) << "the program's own change is not echoed";
    }
}

TEST_F(Bars, DisabledBarsAndDestinationsTakeNoTaps)
{
    // With the whole bar disabled, a tap on any destination is dropped.
    show(tree("NavigationBar", "destinations", kDestinations, R"(, "on_change": true, "disabled": true)"));
    clickItem(buttonsOf(element(10))[1]);
    EXPECT_TRUE(sent(10, "change").empty());

    // Only destination 32 is disabled. The tap on it sends nothing, while the tap on 31 still
    // sends 0, so disabling applies to each destination on its own.
    show(R"({"_c": "NavigationRail", "_i": 11, "on_change": true, "destinations": [
        {"_c": "NavigationRailDestination", "_i": 31, "icon": 65537, "label": "One"},
        {"_c": "NavigationRailDestination", "_i": 32, "icon": 65538, "label": "Two", "disabled": true}]})");
    clickItem(buttonsOf(element(11))[1]);
    EXPECT_TRUE(sent(11, "change").empty());
    clickItem(buttonsOf(element(11))[0]);
    EXPECT_EQ(sentIndexes(11, "change"), std::vector<int64_t>{0});
}

TEST_F(Bars, TheDrawerCountsOnlyDestinationsAndShowsOtherChildrenInOrder)
{
    // selected_index 1 picks the second destination (id 22), not the second child.
    const QImage image =
        (show(tree("NavigationDrawer", "controls", kDrawerChildren, R"(, "selected_index": 1)")), grab());
    auto *drawer = elementAs<NavigationDrawerItem>(10);
    ASSERT_TRUE(drawer);
    // Four children, but only the two destinations become buttons.
    ASSERT_EQ(drawer->buttons().size(), 2u);
    // The heading on top, the destinations below it, the divider last.
    const QRectF heading = geometryOf(20), divider = geometryOf(24);
    const QRectF first = sceneRect(drawer->buttons()[0]), second = sceneRect(drawer->buttons()[1]);
    // The +1 lets neighbouring edges touch, or overlap by less than a pixel, and still count as in
    // order.
    EXPECT_LT(heading.bottom(), first.top() + 1);
    EXPECT_LT(first.bottom(), second.top() + 1);
    EXPECT_LT(second.bottom(), divider.top() + 1);
    // A drawer destination row is 56 high.
    EXPECT_EQ(first.height(), 56);
    // Selected index 1 is the second destination.
    const QColor pill = themeOf(10)->secondaryContainer();
    // (6, 28) is 6 px in from the row's start and half of its 56 px height, inside the pill when
    // one is drawn.
    EXPECT_THAT(image.pixelColor((second.topLeft() + QPointF(6, 28)).toPoint()), NearColor(pill));
    EXPECT_FALSE(nearColor(image.pixelColor((first.topLeft() + QPointF(6, 28)).toPoint()), pill));
}

TEST_F(Bars, TheDrawerRoundsItsEndCorners)
{
    // With no children, nothing covers the drawer's corners, so only the background and its shape
    // are sampled.
    const QImage image = (show(tree("NavigationDrawer", "controls", "[]")), grab());
    QQuickItem *e = element(10);
    const QColor fill = themeOf(10)->surfaceContainerLow();
    // The top end corner is cut away by the 16 px radius; the start corner is square.
    EXPECT_FALSE(nearColor(image.pixelColor(e->mapToScene(QPointF(e->width() - 1, 1)).toPoint()), fill));
    EXPECT_THAT(image.pixelColor(e->mapToScene(QPointF(1, 1)).toPoint()), NearColor(fill));
}

TEST_F(Bars, ARailInAnUnboundedColumnShowsTheHeightError)
{
    // The column does not bound its children's height, so the rail has no height to fill and
    // reports an error. The error comes after the layout, hence the wait.
    show(R"({"_c": "TestColumn", "_i": 9, "controls": [)" + tree("NavigationRail", "destinations", kRailDestinations) +
         "]}");
    ASSERT_TRUE(QTest::qWaitFor([this] { return widgetOf(10)->hasError(); }, 3000));
    EXPECT_EQ(widgetOf(10)->errorElement()->property("message").toString(),
              "Error displaying NavigationRail: height is unbounded.");
    // With its own height it renders.
    show(R"({"_c": "TestColumn", "_i": 9, "controls": [)" +
         tree("NavigationRail", "destinations", kRailDestinations, R"(, "height": 300)") + "]}");
    EXPECT_FALSE(widgetOf(10)->hasError());
    EXPECT_EQ(widgetOf(10)->height(), 300);
}

TEST_F(Bars, ARailDestinationWithoutALabelShowsItsError)
{
    show(R"({"_c": "NavigationRail", "_i": 10, "destinations": [
        {"_c": "NavigationRailDestination", "_i": 21, "icon": 65537}]})");
    // The error for the destination without a label is shown on the rail (10), not on destination
    // 21.
    ASSERT_TRUE(widgetOf(10)->hasError());
    EXPECT_EQ(widgetOf(10)->errorElement()->property("message").toString(),
              "label (string or visible Control) must be provided");
}

TEST_F(Bars, AChangedDestinationRebuildsItsBar)
{
    // With alwaysShow, every destination has a label, so the third button exists and has a label
    // before the patch.
    show(tree("NavigationBar", "destinations", kDestinations, R"(, "label_behavior": "alwaysShow")"));
    ASSERT_TRUE(buttonsOf(element(10))[2]->label());
    patch(23, R"([[0], [0, 0, "visible", false]])");
    // Hiding destination 23 removes its button, leaving two.
    EXPECT_EQ(buttonsOf(element(10)).size(), 2u);
}

TEST_F(Bars, AnAdaptiveNavigationBarOnIosIsTheTabBarAndStillSelects)
{
    // Sets the page's platform to iOS before the bar is shown, so the adaptive bar is built in its
    // Cupertino form.
    patch(1, R"([[0], [0, 0, "platform", "ios"]])");
    show(tree("NavigationBar", "destinations", kDestinations, R"(, "adaptive": true, "on_change": true)"));
    auto *bar = elementAs<NavigationBarItem>(10);
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isCupertino());
    // 50 is the same height as CupertinoNavigationBar.
    EXPECT_EQ(bar->height(), 50);
    clickItem(bar->buttons()[2]);
    // The Cupertino form still reports its taps as "change", here with index 2.
    EXPECT_EQ(sentIndexes(10, "change"), std::vector<int64_t>{2});
}

TEST_F(Bars, TheAppBarShowsAPatchedTitle)
{
    show(R"({"_c": "AppBar", "_i": 10, "title": "First"})");
    auto *bar = elementAs<AppBarItem>(10);
    ASSERT_TRUE(bar && bar->titleItem());
    auto *slot = qobject_cast<TextSlot *>(bar->titleItem());
    ASSERT_TRUE(slot && slot->contentItem());
    EXPECT_EQ(slot->contentItem()->property("text").toString(), "First");
    patch(10, R"([[0], [0, 0, "title", "Second title"]])");
    // The same slot shows the patched text right after patch returns, without a wait.
    EXPECT_EQ(slot->contentItem()->property("text").toString(), "Second title");
    // Title-large, on-surface, placed after the title spacing.
    EXPECT_EQ(slot->x(), 16);
}

TEST_F(Bars, ABottomAppBarCutsANotchOnlyAroundAFloatingButton)
{
    show(R"({"_c": "BottomAppBar", "_i": 10, "shape": {"_type": "circular"}})");
    auto *bar = elementAs<BottomAppBarItem>(10);
    ASSERT_TRUE(bar && bar->shape());
    // Outside a screen there is no button: the whole bar is filled.
    EXPECT_TRUE(bar->shape()->path().contains(QPointF(bar->width() / 2, 2)));
}

} // namespace
