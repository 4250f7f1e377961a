// The contract between a layout host and its children, through the test host: expansion shares
// in a host marked "host_expanded", edges in a host marked "host_positioned", the positioning
// error elsewhere, and size reports.

#include "render/size_change_observer.h"
#include "render/layout_control.h"
#include "support/render_fixture.h"

namespace {

class HostContract : public RenderTest {};

const char *const kPositionError =
    "Control can be positioned absolutely with \"left\", \"top\", \"right\" and \"bottom\" properties inside "
    "Stack control only and page.overlay.";

TEST_F(HostContract, ExpandSharesTheFreeSpaceByWeight)
{
    // The row is 400 wide: 40 for the fixed box, 360 shared 1 : 2.
    show(R"({"_c": "TestRow", "_i": 10, "_internals": {"host_expanded": true}, "controls": [
        {"_c": "Box", "_i": 11, "expand": true, "bgcolor": "#ff0000"},
        {"_c": "Box", "_i": 12, "expand": 2, "bgcolor": "#00ff00"},
        {"_c": "Box", "_i": 13}]})");
    const QImage image = grab();
    saveForReview(image, "expand");
    EXPECT_EQ(colorBounds(image, Qt::red), QRect(0, 0, 120, 20));
    EXPECT_EQ(colorBounds(image, Qt::green), QRect(120, 0, 240, 20));
    EXPECT_EQ(colorBounds(image, Qt::blue), QRect(360, 0, 40, 20));

    // A new weight re-divides the space.
    patch(12, R"([[0], [0, 0, "expand", 1]])");
    EXPECT_EQ(geometryOf(11), QRectF(0, 0, 180, 20));
    EXPECT_EQ(geometryOf(12), QRectF(180, 0, 180, 20));
}

TEST_F(HostContract, LooseExpansionMayStaySmallerAndZeroWeightTakesItsOwnSize)
{
    show(R"({"_c": "TestRow", "_i": 10, "_internals": {"host_expanded": true}, "controls": [
        {"_c": "Box", "_i": 11, "expand": 1, "expand_loose": true},
        {"_c": "Box", "_i": 12, "expand": 1},
        {"_c": "Box", "_i": 13, "expand": false},
        {"_c": "Box", "_i": 14, "expand": "lots"}]})");
    // 80 for the two own-size boxes ("lots" reads as not set), 320 shared: the loose one stays 40.
    EXPECT_EQ(geometryOf(11).size(), QSizeF(40, 20));
    EXPECT_EQ(geometryOf(12).size(), QSizeF(160, 20));
    EXPECT_EQ(geometryOf(13).size(), QSizeF(40, 20));
    EXPECT_EQ(geometryOf(14).size(), QSizeF(40, 20));
}

TEST_F(HostContract, ExpandOutsideAnExpandingHostHasNoEffect)
{
    show(R"({"_c": "TestRow", "_i": 9, "controls": [
        {"_c": "TestStack", "_i": 10, "_internals": {"host_positioned": true}, "controls": [
            {"_c": "Box", "_i": 11, "expand": true}]},
        {"_c": "TestRow", "_i": 12, "controls": [{"_c": "Box", "_i": 13, "expand": true}]}]})");
    EXPECT_FALSE(widgetOf(11)->flex());
    EXPECT_EQ(geometryOf(11).size(), QSizeF(40, 20));
    EXPECT_FALSE(widgetOf(13)->flex());
    EXPECT_EQ(geometryOf(13).size(), QSizeF(40, 20));
}

TEST_F(HostContract, PositionedChildrenSitAtTheirEdges)
{
    // The stack takes the size of its plain child (200 × 100).
    show(R"({"_c": "TestStack", "_i": 10, "_internals": {"host_positioned": true}, "controls": [
        {"_c": "Box", "_i": 11, "box_width": 200, "box_height": 100, "bgcolor": "#ffffff"},
        {"_c": "Box", "_i": 12, "left": 10, "top": 20},
        {"_c": "Box", "_i": 13, "right": 10, "bottom": 5, "bgcolor": "#ff0000"},
        {"_c": "Box", "_i": 14, "left": 50, "right": 50, "top": 60, "bgcolor": "#00ff00"}]})");
    const QImage image = grab();
    saveForReview(image, "positioned");
    EXPECT_EQ(colorBounds(image, Qt::blue), QRect(10, 20, 40, 20));
    EXPECT_EQ(colorBounds(image, Qt::red), QRect(150, 75, 40, 20));
    // Both horizontal edges: the width between them.
    EXPECT_EQ(colorBounds(image, Qt::green), QRect(50, 60, 100, 20));
}

TEST_F(HostContract, PositionOutsideAPositionedHostShowsTheErrorElement)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "Box", "_i": 11, "left": 10},
        {"_c": "Box", "_i": 12, "animate_position": 200},
        {"_c": "Box", "_i": 13, "bgcolor": "#00ff00"}]})");
    for (int64_t id : {11, 12}) {
        const LayoutControl *l = widgetOf(id)->layoutControl();
        ASSERT_TRUE(l && l->positionError()) << id;
        EXPECT_EQ(l->positionErrorItem()->property("message").toString(), "Error displaying Box");
        EXPECT_EQ(l->positionErrorItem()->property("details").toString(), kPositionError);
        EXPECT_FALSE(widgetOf(id)->element()->isVisible());
        EXPECT_FALSE(widgetOf(id)->positionEdges());
    }
    const QImage image = grab();
    saveForReview(image, "position_error");
    // The error elements take the boxes' places; the box after them still renders.
    EXPECT_EQ(pixelAt(image, geometryOf(11).topLeft().toPoint() + QPoint(2, 8)), QColor("#f44336"));
    EXPECT_EQ(colorBounds(image, Qt::green), geometryOf(13).toRect());

    // Without a position, the element comes back.
    patch(11, R"([[0], [2, 0, "left"]])");
    EXPECT_FALSE(widgetOf(11)->layoutControl()->positionError());
    EXPECT_TRUE(widgetOf(11)->element()->isVisible());
    EXPECT_EQ(geometryOf(11).size(), QSizeF(40, 20));
}

// The session's clock stands still: every change after the first falls inside the interval.
class SizeReports : public RenderTest {
protected:
    SizeReports() { fakeClock = true; }
};

TEST_F(SizeReports, AreThrottledToOnePerIntervalPlusATrailingOne)
{
    clockMs = 1000;
    show(R"({"_c": "Box", "_i": 10, "on_size_change": true, "size_change_interval": 100})");
    ASSERT_TRUE(waitForEvent("size_change"));
    EXPECT_EQ(events("size_change").front().data, Value(ValueMap{{"w", 40.0}, {"h", 20.0}}));

    // Five changes within the interval: none at once, one trailing report of the last size,
    // due when the interval since the first report is over.
    const SizeChangeObserver *observer = widgetOf(10)->layoutControl()->sizeObserver();
    for (int w : {50, 60, 70, 80, 90}) {
        clockMs += 6;
        patch(10, R"([[0], [0, 0, "width", )" + std::to_string(w) + "]]");
    }
    EXPECT_EQ(events("size_change").size(), 1u);
    EXPECT_TRUE(observer->hasPending());
    EXPECT_EQ(observer->pendingDelayMs(), 100 - 30);
    ASSERT_TRUE(waitForEvent("size_change", 2));
    const auto reports = events("size_change");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports.back().data, Value(ValueMap{{"w", 90.0}, {"h", 20.0}}));
    EXPECT_FALSE(observer->hasPending());
    EXPECT_EQ(observer->pendingDelayMs(), -1);

    // After the interval a change is reported at once again.
    clockMs += 200;
    patch(10, R"([[0], [0, 0, "width", 100]])");
    ASSERT_TRUE(waitForEvent("size_change", 3));
    EXPECT_EQ(events("size_change").back().data, Value(ValueMap{{"w", 100.0}, {"h", 20.0}}));
}

TEST_F(SizeReports, NeedASubscription)
{
    show(R"({"_c": "Box", "_i": 10, "on_size_change": false, "size_change_interval": 0, "opacity": 1})");
    patch(10, R"([[0], [0, 0, "width", 70]])");
    QCoreApplication::processEvents();
    EXPECT_EQ(widgetOf(10)->layoutControl()->sizeObserver(), nullptr);
    EXPECT_TRUE(events("size_change").empty());
}

} // namespace
