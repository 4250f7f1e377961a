// The scrollbar of lists and grids: the "scroll" mode names and the scrollbar map's keys (each
// absent key taking what the mode gives), across both axes.

#include "list_fixture.h"

namespace {

using ListScrollbar = ListFixture;

// Each case is built twice, once as a ListView and once as a GridView. Each must load without an
// error before its bar settings are read back as properties of the scroller's view.
TEST_F(ListScrollbar, FollowsTheScrollProperty)
{
    // The defaults describe the bar of a list with no scroll property: the thumb is not kept
    // shown, there is no track, the thickness is 8 and the radius 4, and the bar is interactive
    // and stands at the far side.
    struct Bar {
        bool thumbAlways = false, track = false;
        double thickness = 8, radius = 4;
        bool interactive = true, atStart = false;
    };
    struct Case {
        const char *name;
        std::string props; // of a vertical list unless they say otherwise
        Bar bar;
    };
    // Each props string begins with a comma so it can be spliced right after "_i": 10. In the map
    // cases, a mode supplies every key the map leaves out. So "hidden" with "thickness": 5 keeps
    // hidden's radius of 0, and "always" with "radius": 2 keeps the thumb shown.
    const Case cases[] = {
        {"no scroll property: the default bar", "", {}},
        {"always: the thumb stays", R"(, "scroll": "always")", {.thumbAlways = true}},
        {"adaptive: the thumb stays", R"(, "scroll": "adaptive")", {.thumbAlways = true}},
        {"hidden, in any case: no thickness", R"(, "scroll": "HIDDEN")", {.thickness = 0, .radius = 0}},
        {"an unknown mode: a list still scrolls, with the default bar", R"(, "scroll": "sideways")", {}},
        {"every key of the map",
         R"(, "scroll": {"thumb_visibility": true, "track_visibility": true, "thickness": 12, "radius": 6,
              "interactive": false, "orientation": "left"})",
         {true, true, 12, 6, false, true}},
        {"a key set wins over its mode",
         R"(, "scroll": {"mode": "hidden", "thickness": 5})",
         {.thickness = 5, .radius = 0}},
        {"a key absent takes the mode's",
         R"(, "scroll": {"mode": "always", "radius": 2})",
         {.thumbAlways = true, .radius = 2}},
        {"a horizontal grid with its bar on top",
         R"(, "horizontal": true, "scroll": {"orientation": "top", "thickness": 4})",
         {.thickness = 4, .atStart = true}},
    };
    for (const bool grid : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(grid ? "grid: " : "list: ") + c.name);
            // The 40 rows of 40 are far longer than the viewport, so every case has something to
            // scroll and a bar to show.
            show(std::string(R"({"_c": ")") + (grid ? "GridView" : "ListView") + R"(", "_i": 10)" + c.props +
                 R"(, "controls": [)" + rows(40, 11, 40) + "]}");
            ASSERT_FALSE(widgetOf(10)->hasError());
            QQuickItem *view = layout(10)->scroller()->view();
            EXPECT_EQ(view->property("thumbAlways").toBool(), c.bar.thumbAlways);
            EXPECT_EQ(view->property("trackVisible").toBool(), c.bar.track);
            EXPECT_DOUBLE_EQ(view->property("thickness").toDouble(), c.bar.thickness);
            EXPECT_DOUBLE_EQ(view->property("barRadius").toDouble(), c.bar.radius);
            EXPECT_EQ(view->property("barInteractive").toBool(), c.bar.interactive);
            EXPECT_EQ(view->property("barAtStart").toBool(), c.bar.atStart);
            // Only the last case names "horizontal", so every other case must report a vertical
            // view.
            EXPECT_EQ(view->property("vertical").toBool(), c.props.find("horizontal") == std::string::npos);
        }
    }
}

TEST_F(ListScrollbar, ARadiusMapRoundsEachCornerOfTheThumb)
{
    show(R"({"_c": "ListView", "_i": 10, "scroll": {"mode": "always", "radius": {"top_left": 3, "bottom_right": 5}},
        "controls": [)" +
         rows(40, 11, 40) + "]}");
    ASSERT_FALSE(widgetOf(10)->hasError());
    QQuickItem *view = layout(10)->scroller()->view();
    // Corners the radius map leaves out read as 0, as the next checks expect.
    const QVariantMap corners = view->property("barCorners").toMap();
    EXPECT_EQ(corners.value("top_left").toDouble(), 3);
    EXPECT_EQ(corners.value("top_right").toDouble(), 0);
    EXPECT_EQ(corners.value("bottom_left").toDouble(), 0);
    EXPECT_EQ(corners.value("bottom_right").toDouble(), 5);
    // A number rounds all four.
    patch(10, R"([[0], [0, 0, "scroll", {"radius": 6}]])");
    // The patch replaces the whole scroll map with one that has only a radius, so the corner map
    // and the single radius both follow the number.
    EXPECT_EQ(view->property("barCorners").toMap().value("bottom_left").toDouble(), 6);
    EXPECT_EQ(view->property("barRadius").toDouble(), 6);
}

} // namespace
