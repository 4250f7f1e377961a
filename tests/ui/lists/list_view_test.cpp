// ListView: the geometry of its forms, building only the rows near the viewport of a long list,
// patches that keep the scroll position and the elements on screen, "scroll_to" by key, the
// unbounded-size error and the throttled "scroll" events.

#include "list_fixture.h"

#include <QWheelEvent>

#include <map>

namespace {

using ListViewTest = ListFixture;

TEST_F(ListViewTest, FormsPlaceTheirRows)
{
    struct Case {
        const char *name;
        std::string props; // of the list
        std::string boxes;
        QRectF first, second;
    };
    const Case cases[] = {
        {"lazy", "", rows(3, 11, 40), {0, 0, 400, 40}, {0, 40, 400, 40}},
        {"separated lazy", R"(, "spacing": 10)", rows(3, 11, 40), {0, 0, 400, 40}, {0, 50, 400, 40}},
        {"separated with dividers",
         R"(, "spacing": 10, "divider_thickness": 2)",
         rows(3, 11, 40),
         {0, 0, 400, 40},
         {0, 50, 400, 40}},
        {"item extent", R"(, "item_extent": 30)", rows(3, 11, 40), {0, 0, 400, 30}, {0, 30, 400, 30}},
        {"item extent unused when separated",
         R"(, "item_extent": 30, "spacing": 5)",
         rows(3, 11, 40),
         {0, 0, 400, 40},
         {0, 45, 400, 40}},
        {"prototype item",
         R"(, "prototype_item": {"_c": "Box", "_i": 99, "box_height": 25})",
         rows(3, 11, 40),
         {0, 0, 400, 25},
         {0, 25, 400, 25}},
        {"first item prototype",
         R"(, "first_item_prototype": true)",
         R"({"_c": "Box", "_i": 11, "box_height": 15},)" + rows(2, 12, 40),
         {0, 0, 400, 15},
         {0, 15, 400, 15}},
        {"all at once",
         R"(, "build_controls_on_demand": false, "spacing": 10)",
         rows(3, 11, 40),
         {0, 0, 400, 40},
         {0, 50, 400, 40}},
        {"padding",
         R"(, "padding": {"left": 20, "top": 10, "right": 30, "bottom": 0})",
         rows(3, 11, 40),
         {20, 10, 350, 40},
         {20, 50, 350, 40}},
        {"horizontal", R"(, "horizontal": true)", rows(3, 11, 40), {0, 0, 40, 300}, {40, 0, 40, 300}},
        {"invisible rows take no space",
         R"(, "spacing": 10)",
         rows(1, 11, 40) + R"(, {"_c": "Box", "_i": 13, "visible": false}, )" + rows(1, 12, 40),
         {0, 0, 400, 40},
         {0, 50, 400, 40}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        show(R"({"_c": "ListView", "_i": 10)" + c.props + R"(, "controls": [)" + c.boxes + "]}");
        EXPECT_EQ(widgetOf(10)->size(), QSizeF(400, 300));
        EXPECT_EQ(geometryOf(11), c.first);
        EXPECT_EQ(geometryOf(12), c.second);
        EXPECT_FALSE(widgetOf(10)->hasError());
    }
}

TEST_F(ListViewTest, DividersLieInTheGapsBetweenRows)
{
    show(R"({"_c": "ListView", "_i": 10, "spacing": 10, "divider_thickness": 2, "theme": {"divider_color": "#ff0000"},
             "controls": [)" +
         rows(3, 11, 40, [](int) { return R"(, "bgcolor": "#ffffff")"; }) + "]}");
    const QImage image = grab();
    saveForReview(image, "list_dividers");
    // Two lines of 2 in the middle of the 10-wide gaps, nothing after the last row.
    EXPECT_EQ(colorBounds(image, Qt::red), QRect(0, 44, 400, 52));
    EXPECT_EQ(pixelAt(image, {200, 44}), QColor(Qt::red));
    EXPECT_EQ(pixelAt(image, {200, 94}), QColor(Qt::red));
    EXPECT_NE(pixelAt(image, {200, 70}), QColor(Qt::red));
}

TEST_F(ListViewTest, OnlyRowsNearTheViewportHaveElements)
{
    // 100 000 rows of 30 in 300: from the middle, the viewport and 250 of cache on either side.
    show(R"({"_c": "ListView", "_i": 10, "controls": [)" + rows(100000, 100, 30) + "]}");
    const int atTop = widgetsUnder(10);
    EXPECT_LE(atTop, (300 + 250) / 30 + 2);

    invoke(10, "scroll_to", R"({"offset": 1500000})");
    EXPECT_EQ(geometryOf(100 + 50000).y(), 0) << "row 50 000 at the top";
    const int inTheMiddle = widgetsUnder(10);
    EXPECT_GE(inTheMiddle, 300 / 30);
    EXPECT_LE(inTheMiddle, (300 + 2 * 250) / 30 + 2);
    EXPECT_EQ(widgetOf(100), nullptr) << "the first row has no element any more";
    EXPECT_NE(widgetOf(100 + 50000 - 9), nullptr) << "a row in the cache";
    EXPECT_EQ(widgetOf(100 + 50000 - 10), nullptr) << "but none beyond it";

    // The scroll range is the whole list, measured.
    EXPECT_DOUBLE_EQ(list(10)->scroller()->maxExtent(), 100000 * 30 - 300);
}

TEST_F(ListViewTest, VariableHeightsStayInPlaceWhileMeasured)
{
    // Rows of 20 and 60 alternate; the estimate is wrong for every one until measured.
    show(R"({"_c": "ListView", "_i": 10, "controls": [)" +
         rows(20000, 100, 0, [](int i) { return i % 2 ? R"(, "box_height": 60)" : ""; }) + "]}");
    invoke(10, "scroll_to", R"({"offset": 400000})");
    // Whatever row lies at the top now, the rows below it follow their measured heights.
    const std::set<ControlWidget *> shown = rowWidgets(10);
    ASSERT_FALSE(shown.empty());
    std::vector<std::pair<double, double>> spans;
    for (ControlWidget *w : shown)
        spans.emplace_back(w->mapToScene({0, 0}).y(), w->height());
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); ++i)
        EXPECT_DOUBLE_EQ(spans[i].first, spans[i - 1].first + spans[i - 1].second);

    // Scrolling back up over rows never measured keeps the top row where it was on screen.
    const int64_t topId = [&] {
        for (ControlWidget *w : shown)
            if (w->mapToScene({0, 0}).y() <= 0 && w->mapToScene({0, w->height()}).y() > 0)
                return w->target()->id();
        return int64_t(-1);
    }();
    ASSERT_GE(topId, 0);
    const double topY = geometryOf(topId).y();
    invoke(10, "scroll_to", R"({"delta": -200})");
    EXPECT_NEAR(geometryOf(topId).y(), topY + 200, 0.5);
    invoke(10, "scroll_to", R"({"delta": -100})");
    EXPECT_NEAR(geometryOf(topId).y(), topY + 300, 0.5);
}

// Patches edit the built range in place: the offset stays, and rows that stay on screen keep
// their ControlWidget and element.
TEST_F(ListViewTest, PatchesKeepTheOffsetAndTheRowsOnScreen)
{
    struct Case {
        const char *name;
        std::string op;
        std::vector<int64_t> shown; // ids that must keep their elements
        int64_t topId;              // the row at the top of the viewport afterwards
    };
    // Rows 500 … 509 (ids 600 …) fill the viewport at offset 15 000.
    const Case cases[] = {
        {"add above", R"([1, 1, 0, {"_c": "Box", "_i": 90, "box_height": 30}])", {600, 605, 608}, 599},
        {"add on screen", R"([1, 1, 503, {"_c": "Box", "_i": 90, "box_height": 30}])", {600, 602, 603, 608}, 600},
        {"remove above", R"([2, 1, 0])", {600, 605, 608}, 601},
        {"remove on screen", R"([2, 1, 503])", {600, 602, 604, 608}, 600},
        {"move on screen", R"([3, 1, 505, 1, 502])", {600, 605, 608}, 600},
        {"move from above onto the screen", R"([3, 1, 0, 1, 504])", {100, 601, 605}, 601},
        {"move from the screen far away", R"([3, 1, 504, 1, 900])", {600, 603, 605}, 600},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        show(R"({"_c": "ListView", "_i": 10, "controls": [)" + rows(1000, 100, 30) + "]}");
        invoke(10, "scroll_to", R"({"offset": 15000})");
        ASSERT_EQ(geometryOf(600).y(), 0);
        std::map<int64_t, std::pair<ControlWidget *, QQuickItem *>> before;
        for (int64_t id : c.shown)
            if (ControlWidget *w = widgetOf(id))
                before[id] = {w, w->element()};
        patch(10, R"([[0, {"controls": [1]}], )" + c.op + "]");
        EXPECT_DOUBLE_EQ(list(10)->scroller()->offset(), 15000);
        EXPECT_EQ(geometryOf(c.topId).y(), 0) << "row at the top";
        for (const auto &[id, pair] : before) {
            ControlWidget *w = widgetOf(id);
            EXPECT_EQ(w, pair.first) << "control " << id;
            EXPECT_EQ(w ? w->element() : nullptr, pair.second) << "control " << id;
        }
        // Rows follow each other without gaps or overlaps.
        std::vector<double> tops;
        for (ControlWidget *w : rowWidgets(10))
            tops.push_back(w->mapToScene({0, 0}).y());
        std::sort(tops.begin(), tops.end());
        for (size_t i = 1; i < tops.size(); ++i)
            EXPECT_DOUBLE_EQ(tops[i] - tops[i - 1], 30);
        EXPECT_LE(int(tops.size()), (300 + 2 * 250) / 30 + 2);
    }
}

TEST_F(ListViewTest, ScrollToKeyReachesRowsNotBuiltYet)
{
    show(R"({"_c": "ListView", "_i": 10, "controls": [)" +
         rows(100000, 100, 30,
              [](int i) {
                  return i == 70000 ? R"(, "key": {"_type": "scroll", "value": "far"})"
                         : i == 3   ? R"(, "key": {"_type": "scroll", "value": "near"})"
                                    : "";
              }) +
         "]}");
    EXPECT_FALSE(invoke(10, "scroll_to", R"({"scroll_key": "far"})").error);
    EXPECT_EQ(geometryOf(100 + 70000).y(), 0);
    // A row on screen (or in the cache) is found where it is built.
    invoke(10, "scroll_to", R"({"offset": 0})");
    invoke(10, "scroll_to", R"({"scroll_key": "near"})");
    EXPECT_EQ(geometryOf(103).y(), 0);
    // An unknown key falls back to the offset.
    invoke(10, "scroll_to", R"({"scroll_key": "nowhere", "offset": 60})");
    EXPECT_EQ(geometryOf(102).y(), 0);
    // Animated, the view arrives there too.
    invoke(10, "scroll_to", R"({"scroll_key": "far", "duration": 50})");
    EXPECT_TRUE(QTest::qWaitFor([&] { return widgetOf(100 + 70000) && geometryOf(100 + 70000).y() == 0; }, 3000));
}

TEST_F(ListViewTest, ScrollToKeyOfAnElementElsewhereScrollsItsOwnView)
{
    // The key names a box in a scrolling column beside the list: the column brings it into view,
    // the list keeps its place and does not fall back to the offset.
    show(R"({"_c": "TestColumn", "_i": 1, "controls": [
        {"_c": "ListView", "_i": 10, "height": 100, "controls": [)" +
         rows(20, 100, 30) + R"(]},
        {"_c": "Column", "_i": 30, "height": 150, "scroll": "auto", "spacing": 0, "controls": [)" +
         rows(20, 200, 30, [](int i) { return i == 12 ? R"(, "key": {"_type": "scroll", "value": "other"})" : ""; }) +
         "]}]}");
    const double listTop = geometryOf(100).y(), columnTop = geometryOf(200).y();
    EXPECT_FALSE(invoke(10, "scroll_to", R"({"scroll_key": "other", "offset": 60})").error);
    EXPECT_EQ(geometryOf(212).y(), columnTop);
    EXPECT_EQ(geometryOf(100).y(), listTop);
    // Back, and animated: the column arrives there.
    invoke(30, "scroll_to", R"({"offset": 0})");
    invoke(10, "scroll_to", R"({"scroll_key": "other", "duration": 50})");
    EXPECT_TRUE(QTest::qWaitFor([&] { return geometryOf(212).y() == columnTop; }, 3000));
    EXPECT_EQ(geometryOf(100).y(), listTop);
}

TEST_F(ListViewTest, UnboundedAxes)
{
    // Inside a scrolling column: a vertical list takes the length of its rows; a horizontal one
    // without a height shows the error, with one it is that high.
    show(R"({"_c": "Column", "_i": 9, "scroll": "auto", "spacing": 0, "controls": [
        {"_c": "ListView", "_i": 10, "controls": [)" +
         rows(3, 11, 40) + R"(]},
        {"_c": "ListView", "_i": 20, "horizontal": true, "controls": [)" +
         rows(2, 21, 40) + R"(]},
        {"_c": "ListView", "_i": 30, "horizontal": true, "height": 50, "controls": [)" +
         rows(2, 31, 40) + "]}]}");
    EXPECT_EQ(widgetOf(10)->size(), QSizeF(400, 120));
    ASSERT_TRUE(QTest::qWaitFor([&] { return widgetOf(20)->hasError(); }, 2000));
    EXPECT_EQ(widgetOf(20)->errorElement()->property("message").toString(),
              QStringLiteral("Error displaying ListViewControl: height is unbounded."));
    EXPECT_EQ(widgetOf(20)->errorElement()->property("details").toString(),
              QStringLiteral("Set a fixed height, a non-zero expand, or place inside a control with bounded height."));
    EXPECT_FALSE(widgetOf(30)->hasError());
    EXPECT_EQ(geometryOf(31).size(), QSizeF(40, 50));
}

TEST_F(ListViewTest, AShrinkWrappedListBuildsOnlyWhatTheEnclosingViewShows)
{
    // 10 000 rows in a scrolling column: the list is as long as all of them, but only the rows
    // in the column's viewport and the cache around it have elements, and they follow the column.
    show(R"({"_c": "Column", "_i": 9, "scroll": "auto", "spacing": 0, "controls": [
        {"_c": "Box", "_i": 8, "box_height": 100},
        {"_c": "ListView", "_i": 10, "item_extent": 30, "controls": [)" +
         rows(10000, 100, 30) + "]}]}");
    EXPECT_EQ(widgetOf(10)->size().height(), 10000 * 30);
    const int most = (300 + 2 * 250) / 30 + 2;
    EXPECT_LE(int(rowWidgets(10).size()), most);
    EXPECT_LE(widgetsUnder(10), most + 1);
    EXPECT_EQ(geometryOf(100).y(), 100);
    // The column scrolls far down: the rows there are built and in place, the first ones gone.
    EXPECT_FALSE(invoke(9, "scroll_to", R"({"offset": 150100})").error);
    ASSERT_TRUE(QTest::qWaitFor([&] { return widgetOf(100 + 5000) != nullptr; }, 3000));
    EXPECT_EQ(geometryOf(100 + 5000).y(), 0);
    EXPECT_EQ(widgetOf(100), nullptr);
    EXPECT_LE(int(rowWidgets(10).size()), most);

    // Rows of their own heights: the rows not built yet are estimated, and the list's length
    // follows as rows are measured.
    show(R"({"_c": "Column", "_i": 9, "scroll": "auto", "spacing": 0, "controls": [
        {"_c": "ListView", "_i": 10, "controls": [)" +
         rows(10000, 100, 40) + "]}]}");
    ASSERT_TRUE(QTest::qWaitFor([&] { return widgetOf(10)->size().height() == 10000 * 40; }, 3000));
    EXPECT_LE(int(rowWidgets(10).size()), (300 + 2 * 250) / 40 + 2);
}

// The session's clock stands still unless the test moves it.
class ListViewScrollEvents : public ListViewTest {
protected:
    ListViewScrollEvents() { fakeClock = true; }
};

TEST_F(ListViewScrollEvents, AreThrottledPerKind)
{
    clockMs = 1000;
    show(R"({"_c": "ListView", "_i": 10, "on_scroll": true, "scroll_interval": 100, "controls": [)" +
         rows(1000, 100, 30) + "]}");
    struct Step {
        qint64 advanceMs;
        int updates; // "update" events sent so far
    };
    // Jumps 40 ms apart: an update at once, the next only once 100 ms have passed since.
    const Step steps[] = {{0, 1}, {40, 1}, {40, 1}, {40, 2}, {101, 3}};
    double offset = 0;
    for (const Step &s : steps) {
        clockMs += s.advanceMs;
        offset += 100;
        invoke(10, "scroll_to", R"({"offset": )" + std::to_string(offset) + "}");
        int updates = 0;
        for (const ControlEventBody &e : events("scroll"))
            updates += e.data["event_type"] == Value("update");
        EXPECT_EQ(updates, s.updates) << "at " << clockMs;
    }
    const auto sent = events("scroll");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().data["event_type"], Value("start"));
    EXPECT_EQ(sent.front().data["viewport_dimension"], Value(300.0));
    EXPECT_EQ(sent.front().data["max_scroll_extent"], Value(1000.0 * 30 - 300));
}

TEST_F(ListViewScrollEvents, MovementsBeyondTheEndsAreOverscrolls)
{
    clockMs = 1000;
    show(R"({"_c": "ListView", "_i": 10, "on_scroll": true, "controls": [)" + rows(100, 100, 30) + "]}");
    auto overscrolls = [&] {
        std::vector<Value> out;
        for (const ControlEventBody &e : events("scroll"))
            if (e.data["event_type"] == Value("overscroll"))
                out.push_back(e.data);
        return out;
    };
    auto wheel = [&](int degrees) {
        const QPointF at(200, 150);
        QWheelEvent e(at, window->mapToGlobal(at), QPoint(), QPoint(0, degrees), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(window.get(), &e);
        grab();
    };
    // A wheel turned towards the start at the start: the turn is beyond the start, nothing moves.
    wheel(120);
    ASSERT_EQ(overscrolls().size(), 1u);
    EXPECT_LT(overscrolls()[0]["overscroll"].toDouble(), 0);
    EXPECT_EQ(overscrolls()[0]["velocity"], Value(0.0));
    EXPECT_EQ(overscrolls()[0]["pixels"], Value(0.0));
    EXPECT_EQ(events("scroll").back().data["event_type"], Value("end"));
    EXPECT_EQ(geometryOf(100).y(), 0);
    // A wheel within the range scrolls and is no overscroll.
    clockMs += 1000;
    wheel(-120);
    EXPECT_EQ(overscrolls().size(), 1u);
    // At the end, a turn further on is beyond the end.
    clockMs += 1000;
    invoke(10, "scroll_to", R"({"offset": -1})");
    clockMs += 1000;
    wheel(-120);
    ASSERT_EQ(overscrolls().size(), 2u);
    EXPECT_GT(overscrolls()[1]["overscroll"].toDouble(), 0);
    EXPECT_EQ(overscrolls()[1]["pixels"], Value(100.0 * 30 - 300));
    // A drag down at the start pulls beyond it: overscrolls towards the start, the rows stay.
    clockMs += 1000;
    invoke(10, "scroll_to", R"({"offset": 0})");
    clockMs += 1000;
    const size_t before = overscrolls().size();
    const QPoint from(200, 50);
    QTest::mousePress(window.get(), Qt::LeftButton, {}, from);
    for (int i = 1; i <= 10; ++i) {
        QTest::mouseMove(window.get(), from + QPoint(0, 10 * i), 20);
        clockMs += 20;
    }
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, from + QPoint(0, 100), 20);
    grab();
    ASSERT_GT(overscrolls().size(), before);
    for (size_t k = before; k < overscrolls().size(); ++k)
        EXPECT_LT(overscrolls()[k]["overscroll"].toDouble(), 0);
    EXPECT_EQ(geometryOf(100).y(), 0);
}

} // namespace
