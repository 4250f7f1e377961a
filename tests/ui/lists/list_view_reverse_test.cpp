// A reversed ListView: rows laid out from the bottom (or right) end, offsets, "scroll_to" and the
// mouse wheel still counting from the list's start; right to left, horizontal lists start at the
// right, a vertical grid's rows run from the right and vertical scrollbars stand on the left.

#include "list_fixture.h"

#include <QWheelEvent>

namespace {

using ReversedList = ListFixture;

// Row 11 is the first row and row 12 the second. Each case checks that the first row sits at the
// end edge and the second follows towards the start.
TEST_F(ReversedList, RowsStartAtTheEnd)
{
    struct Case {
        const char *name;
        std::string props; // of the list, besides "reverse"
        // Expected geometry of rows 11 and 12. Vertically, the first ends at 300, giving y 260,
        // and the second at 220. Spacing 10 gives 260 - 10 - 40 = 210, and an item extent of 30
        // gives 270 and 240. A bottom padding of 5 gives 255, with a width of 400 - 20 - 30 = 350
        // at x 20. Horizontally, the first is at 400 - 40 = 360, and with a right padding of 15 at
        // 345, then 305.
        QRectF first, second;
    };
    // The list is 400 × 300; rows are 40 along the axis.
    const Case cases[] = {
        {"vertical", "", {0, 260, 400, 40}, {0, 220, 400, 40}},
        {"separated", R"(, "spacing": 10)", {0, 260, 400, 40}, {0, 210, 400, 40}},
        {"item extent", R"(, "item_extent": 30)", {0, 270, 400, 30}, {0, 240, 400, 30}},
        {"all at once", R"(, "build_controls_on_demand": false)", {0, 260, 400, 40}, {0, 220, 400, 40}},
        {"padding at the bottom first",
         R"(, "padding": {"left": 20, "top": 10, "right": 30, "bottom": 5})",
         {20, 255, 350, 40},
         {20, 215, 350, 40}},
        {"horizontal", R"(, "horizontal": true)", {360, 0, 40, 300}, {320, 0, 40, 300}},
        {"horizontal, padding at the right first",
         R"(, "horizontal": true, "padding": {"left": 5, "top": 0, "right": 15, "bottom": 0})",
         {345, 0, 40, 300},
         {305, 0, 40, 300}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // "reverse" is always set here; the case props only add to it.
        show(R"({"_c": "ListView", "_i": 10, "reverse": true)" + c.props + R"(, "controls": [)" + rows(3, 11, 40) +
             "]}");
        EXPECT_FALSE(widgetOf(10)->hasError());
        EXPECT_EQ(geometryOf(11), c.first);
        EXPECT_EQ(geometryOf(12), c.second);
    }
}

TEST_F(ReversedList, RightToLeft)
{
    struct Case {
        const char *name;
        std::string tree; // "rtl" on the list, 400 × 300, items 11, 12
        QRectF first, second;
        // The expected value of barAtStart: a vertical bar on the left.
        bool barOnTheLeft;
    };
    const std::string items = rows(3, 11, 40);
    // For the grid, the cross axis is 400 - 20 padding = 380, split over 4 runs into cells of 95.
    // Running from the right, the first cell is at 380 - 95 = 285 and the second at 190. Right to
    // left combined with reverse puts a horizontal list back at the left. An explicit
    // "orientation" of "right" keeps the bar on the right despite "rtl".
    const Case cases[] = {
        {"a horizontal list starts at the right",
         R"({"_c": "ListView", "_i": 10, "rtl": true, "horizontal": true, "controls": [)" + items + "]}",
         {360, 0, 40, 300},
         {320, 0, 40, 300},
         false},
        {"reversed, at the left",
         R"({"_c": "ListView", "_i": 10, "rtl": true, "horizontal": true, "reverse": true, "controls": [)" + items +
             "]}",
         {0, 0, 40, 300},
         {40, 0, 40, 300},
         false},
        {"a vertical list has its scrollbar on the left",
         R"({"_c": "ListView", "_i": 10, "rtl": true, "controls": [)" + items + "]}",
         {0, 0, 400, 40},
         {0, 40, 400, 40},
         true},
        {"unless the control places it",
         R"({"_c": "ListView", "_i": 10, "rtl": true, "scroll": {"orientation": "right"}, "controls": [)" + items +
             "]}",
         {0, 0, 400, 40},
         {0, 40, 400, 40},
         false},
        {"a vertical grid's rows run from the right",
         R"({"_c": "GridView", "_i": 10, "rtl": true, "runs_count": 4, "spacing": 0, "run_spacing": 0,
             "padding": {"left": 0, "top": 0, "right": 20, "bottom": 0}, "controls": [)" +
             items + "]}",
         {285, 0, 95, 95},
         {190, 0, 95, 95},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        show(c.tree);
        EXPECT_FALSE(widgetOf(10)->hasError());
        EXPECT_EQ(geometryOf(11), c.first);
        EXPECT_EQ(geometryOf(12), c.second);
        // Horizontal lists expect false here, and a vertical one true unless its orientation is
        // set.
        EXPECT_EQ(layout(10)->scroller()->view()->property("barAtStart").toBool(), c.barOnTheLeft);
    }
    // Turned back to left to right, the list follows.
    show(R"({"_c": "ListView", "_i": 10, "rtl": true, "horizontal": true, "controls": [)" + items + "]}");
    // The patch turns "rtl" off on the same list, and the first row must move from x 360 to the
    // left edge.
    patch(10, R"([[0], [0, 0, "rtl", false]])");
    EXPECT_EQ(geometryOf(11), QRectF(0, 0, 40, 300));
}

TEST_F(ReversedList, RowsDrawUprightWithDividersInTheGaps)
{
    // Each row is a red band of 10 over a white box of 30; dividers are green.
    const auto row = [](int id) {
        // Each row is a column with the red band on top of the white box, 40 high in all. The
        // band's box id is id × 10 and the white box's is id × 10 + 1.
        return R"({"_c": "TestColumn", "_i": )" + std::to_string(id) + R"(, "controls": [
            {"_c": "Box", "_i": )" +
               std::to_string(id * 10) + R"(, "box_height": 10, "bgcolor": "#ff0000"},
            {"_c": "Box", "_i": )" +
               std::to_string(id * 10 + 1) + R"(, "box_height": 30, "bgcolor": "#ffffff"}]})";
    };
    show(R"({"_c": "ListView", "_i": 10, "reverse": true, "spacing": 10, "divider_thickness": 2,
             "theme": {"divider_color": "#00ff00"}, "controls": [)" +
         row(11) + "," + row(12) + "]}");
    const QImage image = grab();
    saveForReview(image, "list_reversed");
    // Row 0 takes the bottom 40 (260 to 300), with its band at 260 to 270 and the white at 270 to
    // 300.
    ASSERT_EQ(geometryOf(11).y(), 260);
    // Red at 262 shows the band is still at the top of the row, so the row's content is not turned
    // upside down.
    EXPECT_EQ(pixelAt(image, {20, 262}), QColor(Qt::red)) << "the band at the top of row 0";
    EXPECT_EQ(pixelAt(image, {20, 295}), QColor(Qt::white));
    // Row 1 ends 10 above row 0, so it spans 210 to 250 and its band covers 210 to 220.
    EXPECT_EQ(pixelAt(image, {20, 212}), QColor(Qt::red)) << "the band at the top of row 1";
    // The only gap, from 250 to 260, holds one divider of 2 in its middle (254 to 256). No divider
    // follows the last row.
    EXPECT_EQ(colorBounds(image, Qt::green), QRect(0, 254, 400, 2)) << "one divider, in the gap";
}

TEST_F(ReversedList, OffsetsCountFromTheStart)
{
    show(R"({"_c": "ListView", "_i": 10, "reverse": true, "controls": [)" + rows(100000, 100, 30) + "]}");
    // At offset 0 the first row sits at the bottom edge, 300 - 30.
    EXPECT_EQ(geometryOf(100).y(), 270);
    EXPECT_DOUBLE_EQ(list(10)->scroller()->offset(), 0);
    EXPECT_DOUBLE_EQ(list(10)->scroller()->maxExtent(), 100000 * 30 - 300);

    // 1 500 000 = 50 000 × 30, so row 50 000 is at the bottom edge. Row 50 009 is 9 rows further
    // on, 270 above it, at 0.
    invoke(10, "scroll_to", R"({"offset": 1500000})");
    EXPECT_EQ(geometryOf(100 + 50000).y(), 270) << "row 50 000 at the bottom edge";
    EXPECT_EQ(geometryOf(100 + 50009).y(), 0);
    EXPECT_EQ(widgetOf(100), nullptr);
    EXPECT_LE(widgetsUnder(10), (300 + 2 * 250) / 30 + 2) << "only rows near the viewport";

    // An offset of -1 goes to the end, which a reversed list shows at the top.
    invoke(10, "scroll_to", R"({"offset": -1})");
    EXPECT_EQ(geometryOf(100 + 99999).y(), 0) << "the end is at the top";
}

TEST_F(ReversedList, ScrollToKeyBringsTheRowToTheStartEdge)
{
    show(R"({"_c": "ListView", "_i": 10, "reverse": true, "controls": [)" +
         rows(100000, 100, 30,
              [](int i) {
                  // Only rows 3 and 70 000 carry scroll keys.
                  return i == 70000 ? R"(, "key": {"_type": "scroll", "value": "far"})"
                         : i == 3   ? R"(, "key": {"_type": "scroll", "value": "near"})"
                                    : "";
              }) +
         "]}");
    // Returning to "near" after "far" needs row 3 again after the jump far down the list.
    const std::pair<const char *, int64_t> cases[] = {{"near", 103}, {"far", 100 + 70000}, {"near", 103}};
    for (const auto &[key, id] : cases) {
        SCOPED_TRACE(key);
        invoke(10, "scroll_to", std::string(R"({"scroll_key": ")") + key + "\"}");
        // In a reversed list the start edge is the bottom, so the keyed row ends at 300 - 30.
        EXPECT_EQ(geometryOf(id).y(), 270);
    }
}

TEST_F(ReversedList, TheWheelMovesTheListAsItTurns)
{
    struct Case {
        const char *name;
        bool reverse;
        int degrees;   // positive: turned away from the user
        int direction; // of the first row's movement on screen
    };
    const Case cases[] = {
        {"up, reversed", true, 120, +1},
        {"down, reversed", true, -120, -1},
        {"up", false, 120, +1},
        {"down", false, -120, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        show(R"({"_c": "ListView", "_i": 10, "reverse": )" + std::string(c.reverse ? "true" : "false") +
             R"(, "controls": [)" + rows(100, 100, 30) + "]}");
        // Offset 900 leaves room to scroll both ways in a range of 100 × 30 - 300 = 2700, and it
        // keeps row 35 (id 135) on screen.
        invoke(10, "scroll_to", R"({"offset": 900})");
        const double before = geometryOf(135).y();
        const QPointF at(200, 150);
        // The angle delta is (0, degrees); 120 is one standard wheel notch in Qt's angle-delta
        // units.
        QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, c.degrees), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(window.get(), &wheel);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                grab();
                // The expected direction depends only on the turn, not on "reverse": a turn up
                // moves the rows down on screen in both forms.
                return (geometryOf(135).y() - before) * c.direction > 0;
            },
            3000));
    }
}

} // namespace
