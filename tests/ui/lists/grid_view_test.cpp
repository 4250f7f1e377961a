// GridView: the tiling of its forms, building only the rows of tiles near the viewport of a long
// grid, patches that keep the scroll position and the tiles on screen, and the unbounded-height
// error.

#include "controls/lists/grid_view_layout.h"
#include "list_fixture.h"

#include <map>

namespace {

class GridViewTest : public ListFixture {
protected:
    GridViewLayout *grid(int64_t id) const
    {
        ControlWidget *w = widgetOf(id);
        return w ? qobject_cast<GridViewLayout *>(w->element()) : nullptr;
    }
    // The built tiles that show a control.
    int tilesShown(int64_t id) const
    {
        int n = 0;
        for (ControlWidget *w : grid(id)->builtWidgets())
            n += w && w->isVisible() && w->target();
        return n;
    }
};

TEST_F(GridViewTest, TilesFollowTheirForm)
{
    struct Case {
        const char *name;
        std::string props; // of the grid
        std::string tiles;
        std::map<int64_t, QRectF> expected;
    };
    const Case cases[] = {
        {"runs with the default spacing",
         R"(, "runs_count": 2)",
         rows(3, 11, 0),
         {{11, {0, 0, 195, 195}}, {12, {205, 0, 195, 195}}, {13, {0, 205, 195, 195}}}},
        {"max extent fits as many runs as it takes",
         R"(, "max_extent": 100, "spacing": 5, "run_spacing": 0)",
         rows(5, 11, 0),
         {{11, {0, 0, 100, 100}}, {14, {300, 0, 100, 100}}, {15, {0, 105, 100, 100}}}},
        {"aspect ratio",
         R"(, "runs_count": 2, "child_aspect_ratio": 2, "spacing": 0, "run_spacing": 0)",
         rows(3, 11, 0),
         {{12, {200, 0, 200, 100}}, {13, {0, 100, 200, 100}}}},
        {"padding",
         R"(, "runs_count": 2, "spacing": 0, "run_spacing": 0, "padding": {"left": 20, "top": 10, "right": 20})",
         rows(3, 11, 0),
         {{11, {20, 10, 180, 180}}, {12, {200, 10, 180, 180}}, {13, {20, 190, 180, 180}}}},
        {"horizontal",
         R"(, "horizontal": true, "runs_count": 2, "spacing": 20, "run_spacing": 0)",
         rows(3, 11, 0),
         {{11, {0, 0, 150, 150}}, {12, {0, 150, 150, 150}}, {13, {170, 0, 150, 150}}}},
        {"reverse starts at the bottom",
         R"(, "reverse": true, "runs_count": 2, "spacing": 0, "run_spacing": 0)",
         rows(3, 11, 0),
         {{11, {0, 100, 200, 200}}, {12, {200, 100, 200, 200}}, {13, {0, -100, 200, 200}}}},
        {"invisible tiles take no place",
         R"(, "runs_count": 2)",
         rows(1, 11, 0) + R"(, {"_c": "Box", "_i": 20, "visible": false}, )" + rows(2, 12, 0),
         {{11, {0, 0, 195, 195}}, {12, {205, 0, 195, 195}}, {13, {0, 205, 195, 195}}}},
        {"all at once",
         R"(, "runs_count": 4, "spacing": 0, "run_spacing": 0, "build_controls_on_demand": false)",
         rows(40, 11, 0),
         {{11, {0, 0, 100, 100}}, {50, {300, 900, 100, 100}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        show(R"({"_c": "GridView", "_i": 10)" + c.props + R"(, "controls": [)" + c.tiles + "]}");
        EXPECT_EQ(widgetOf(10)->size(), QSizeF(400, 300));
        EXPECT_FALSE(widgetOf(10)->hasError());
        for (const auto &[id, rect] : c.expected)
            EXPECT_EQ(geometryOf(id), rect) << "tile " << id;
    }
}

TEST_F(GridViewTest, OnlyTilesNearTheViewportHaveElements)
{
    // 100 000 tiles of 100 × 100, four to a row: 25 000 rows. Tile 80 000 has a scroll key.
    show(R"({"_c": "GridView", "_i": 10, "runs_count": 4, "spacing": 0, "run_spacing": 0, "controls": [)" +
         rows(100000, 100, 0,
              [](int i) { return i == 80000 ? R"(, "key": {"_type": "scroll", "value": "far"})" : ""; }) +
         "]}");
    // The viewport and 250 of cache beyond it, in rows of four.
    const int rowsNear = (300 + 250) / 100 + 2;
    EXPECT_LE(widgetsUnder(10), rowsNear * 4);

    invoke(10, "scroll_to", R"({"offset": 1250000})");
    EXPECT_EQ(geometryOf(100 + 50000), QRectF(0, 0, 100, 100)) << "row 12 500 at the top";
    EXPECT_EQ(geometryOf(100 + 50003), QRectF(300, 0, 100, 100));
    EXPECT_GE(tilesShown(10), 3 * 4);
    EXPECT_LE(widgetsUnder(10), (300 + 2 * 250) / 100 * 4 + 2 * 4);
    EXPECT_EQ(widgetOf(100), nullptr) << "the first tile has no element any more";
    EXPECT_NE(widgetOf(100 + 50000 - 8), nullptr) << "a row in the cache";
    EXPECT_EQ(widgetOf(100 + 50000 - 16), nullptr) << "but none beyond it";
    EXPECT_DOUBLE_EQ(grid(10)->scroller()->maxExtent(), 25000 * 100 - 300);

    // "scroll_to" a tile that has no element: its row comes to the top.
    EXPECT_FALSE(invoke(10, "scroll_to", R"({"scroll_key": "far"})").error);
    EXPECT_EQ(geometryOf(100 + 80000), QRectF(0, 0, 100, 100));
}

// Patches edit the built tiles in place: the offset stays, tiles that stay on screen keep their
// ControlWidget and element, and the tiles after an edit move by one place.
TEST_F(GridViewTest, PatchesKeepTheOffsetAndTheTilesOnScreen)
{
    struct Case {
        const char *name;
        std::string op;
        std::vector<int64_t> shown; // ids that must keep their elements
        int64_t topLeft;            // the tile at the top left afterwards
    };
    // 1 000 tiles of 100 (ids 100 …), four to a row; at offset 10 000 tile 400 (id 500) is at
    // the top left and rows 100 … 102 fill the viewport.
    const Case cases[] = {
        {"add before", R"([1, 1, 0, {"_c": "Box", "_i": 90}])", {500, 505, 510}, 499},
        {"add on screen", R"([1, 1, 405, {"_c": "Box", "_i": 90}])", {500, 504, 505, 510}, 500},
        {"remove before", R"([2, 1, 0])", {501, 505, 510}, 501},
        {"remove on screen", R"([2, 1, 403])", {500, 502, 504, 510}, 500},
        {"move on screen", R"([3, 1, 409, 1, 402])", {500, 505, 509}, 500},
        {"move from before onto the screen", R"([3, 1, 0, 1, 404])", {100, 501, 505}, 501},
        {"move from the screen far away", R"([3, 1, 404, 1, 900])", {500, 503, 505}, 500},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        show(R"({"_c": "GridView", "_i": 10, "runs_count": 4, "spacing": 0, "run_spacing": 0, "controls": [)" +
             rows(1000, 100, 0) + "]}");
        invoke(10, "scroll_to", R"({"offset": 10000})");
        ASSERT_EQ(geometryOf(500).topLeft(), QPointF(0, 0));
        std::map<int64_t, std::pair<ControlWidget *, QQuickItem *>> before;
        for (int64_t id : c.shown)
            if (ControlWidget *w = widgetOf(id))
                before[id] = {w, w->element()};
        patch(10, R"([[0, {"controls": [1]}], )" + c.op + "]");
        EXPECT_DOUBLE_EQ(grid(10)->scroller()->offset(), 10000);
        EXPECT_EQ(geometryOf(c.topLeft), QRectF(0, 0, 100, 100)) << "tile at the top left";
        for (const auto &[id, pair] : before) {
            ControlWidget *w = widgetOf(id);
            EXPECT_EQ(w, pair.first) << "control " << id;
            EXPECT_EQ(w ? w->element() : nullptr, pair.second) << "control " << id;
        }
        // The shown tiles fill their places without gaps or overlaps.
        std::set<std::pair<double, double>> places;
        int shown = 0;
        for (ControlWidget *w : rowWidgets(10)) {
            const QPointF at = w->mapToScene({0, 0});
            places.insert({at.y(), at.x()});
            ++shown;
            EXPECT_EQ(std::fmod(at.x(), 100.0), 0) << "control " << w->target()->id();
        }
        EXPECT_EQ(int(places.size()), shown) << "no two tiles in one place";
    }
}

TEST_F(GridViewTest, UnboundedAxes)
{
    // Inside a scrolling column: a vertical grid is as long as its rows; a horizontal one without
    // a height shows the error, with one its tiles are that high.
    show(R"({"_c": "Column", "_i": 9, "scroll": "auto", "spacing": 0, "controls": [
        {"_c": "GridView", "_i": 10, "runs_count": 2, "controls": [)" +
         rows(3, 11, 0) + R"(]},
        {"_c": "GridView", "_i": 20, "horizontal": true, "controls": [)" +
         rows(2, 21, 0) + R"(]},
        {"_c": "GridView", "_i": 30, "horizontal": true, "height": 50, "controls": [)" +
         rows(2, 31, 0) + "]}]}");
    EXPECT_EQ(widgetOf(10)->size(), QSizeF(400, 195 + 10 + 195));
    EXPECT_EQ(geometryOf(13).size(), QSizeF(195, 195));
    ASSERT_TRUE(QTest::qWaitFor([&] { return widgetOf(20)->hasError(); }, 2000));
    EXPECT_EQ(widgetOf(20)->errorElement()->property("message").toString(),
              QStringLiteral("Error displaying GridViewControl: height is unbounded."));
    EXPECT_EQ(widgetOf(20)->errorElement()->property("details").toString(),
              QStringLiteral("Set a fixed height, a non-zero expand, or place inside a control with bounded height."));
    EXPECT_FALSE(widgetOf(30)->hasError());
    EXPECT_EQ(geometryOf(31).size(), QSizeF(50, 50));
    EXPECT_EQ(geometryOf(32).x() - geometryOf(31).x(), 60) << "the default spacing along the axis";
}

} // namespace
