// Row and Column: expansion shares, main and cross axis alignment (right to left too), spacing,
// wrapping with run spacing, and scrolling (the scroll wrapper): offsets, "scroll_to", "scroll"
// events.

#include "support/render_fixture.h"

#include <QQuickItem>

namespace {

class FlexLayoutTest : public RenderTest {
protected:
    // Calls a method of a control as the Python side does and waits for the answer.
    MethodResult invoke(int64_t id, const QString &name, const std::string &args)
    {
        std::optional<MethodResult> result;
        backend->findControl(id)->invokeMethod(name, json(args.c_str()), 3000, [&](MethodResult r) { result = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 3000));
        grab();
        return result.value_or(MethodResult::failure("no answer"));
    }
};

TEST_F(FlexLayoutTest, RowSharesFreeSpaceByExpandWeights)
{
    // 400 wide, no spacing: 40 for the fixed box, 360 shared 1 : 2; a loose share keeps its size.
    show(R"({"_c": "Row", "_i": 10, "_internals": {"host_expanded": true}, "spacing": 0, "controls": [
        {"_c": "Box", "_i": 11, "expand": true, "bgcolor": "#ff0000"},
        {"_c": "Box", "_i": 12, "expand": 2, "bgcolor": "#00ff00"},
        {"_c": "Box", "_i": 13}]})");
    const QImage image = grab();
    saveForReview(image, "row_expand");
    EXPECT_EQ(colorBounds(image, Qt::red), QRect(0, 0, 120, 20));
    EXPECT_EQ(colorBounds(image, Qt::green), QRect(120, 0, 240, 20));
    EXPECT_EQ(colorBounds(image, Qt::blue), QRect(360, 0, 40, 20));

    // Loose: at most its share (here its own 40); the spacing comes off the free space first.
    patch(10, R"([[0], [0, 0, "spacing", 10]])");
    patch(11, R"([[0], [0, 0, "expand_loose", true]])");
    EXPECT_EQ(geometryOf(11), QRectF(0, 0, 40, 20));
    // 400 − 40 − 20 of spacing = 340 shared; the tight one takes 2/3.
    EXPECT_NEAR(geometryOf(12).width(), 340.0 * 2 / 3, 0.01);
    EXPECT_NEAR(geometryOf(12).x(), 50, 0.01);
}

TEST_F(FlexLayoutTest, MainAxisAlignmentsPlaceTheFreeSpace)
{
    struct Case {
        const char *alignment;
        double first, second;
    };
    // Two 40-wide boxes in 400: 320 free.
    const Case cases[] = {{"start", 0, 40},         {"end", 320, 360},
                          {"center", 160, 200},     {"spaceBetween", 0, 360},
                          {"spaceAround", 80, 280}, {"spaceEvenly", 320.0 / 3, 40 + 640.0 / 3}};
    show(R"({"_c": "Row", "_i": 10, "spacing": 0, "controls": [{"_c": "Box", "_i": 11}, {"_c": "Box", "_i": 12}]})");
    for (const Case &c : cases) {
        patch(10, std::string(R"([[0], [0, 0, "alignment", ")") + c.alignment + "\"]]");
        EXPECT_NEAR(geometryOf(11).x(), c.first, 0.01) << c.alignment;
        EXPECT_NEAR(geometryOf(12).x(), c.second, 0.01) << c.alignment;
    }
    // A tight row is as long as its children: nothing to distribute.
    patch(10, R"([[0], [0, 0, "tight", true]])");
    EXPECT_EQ(widgetOf(10)->width(), 80);
    EXPECT_EQ(geometryOf(12).x(), 40);
}

TEST_F(FlexLayoutTest, CrossAxisAlignmentsOfRowAndColumn)
{
    struct Case {
        const char *alignment;
        double offset, extent;
    };
    // The row is as high as its tallest child (40); the small box is 20. Stretched, the row
    // takes the whole height it may have (the view's 300).
    const Case rowCases[] = {{"start", 0, 20}, {"center", 10, 20}, {"end", 20, 20}, {"stretch", 0, 300}};
    show(
        R"({"_c": "Row", "_i": 10, "controls": [{"_c": "Box", "_i": 11, "box_height": 40}, {"_c": "Box", "_i": 12}]})");
    EXPECT_EQ(geometryOf(12), QRectF(50, 10, 40, 20)) << "center by default, spacing 10 by default";
    for (const Case &c : rowCases) {
        patch(10, std::string(R"([[0], [0, 0, "vertical_alignment", ")") + c.alignment + "\"]]");
        EXPECT_EQ(geometryOf(12).y(), c.offset) << c.alignment;
        EXPECT_EQ(geometryOf(12).height(), c.extent) << c.alignment;
    }
    // With the intrinsic height, stretching means the tallest child's height.
    patch(10, R"([[0], [0, 0, "intrinsic_height", true]])");
    EXPECT_EQ(geometryOf(12), QRectF(50, 0, 40, 40));
    EXPECT_EQ(widgetOf(10)->height(), 40);

    // A column starts at the left by default; it is as wide as its widest child.
    show(
        R"({"_c": "Column", "_i": 20, "controls": [{"_c": "Box", "_i": 21, "box_width": 100}, {"_c": "Box", "_i": 22}]})");
    EXPECT_EQ(geometryOf(22), QRectF(0, 30, 40, 20));
    patch(20, R"([[0], [0, 0, "horizontal_alignment", "end"]])");
    EXPECT_EQ(geometryOf(22), QRectF(60, 30, 40, 20));
    // The widest child gives all of them its width.
    patch(20, R"([[0], [0, 0, "horizontal_alignment", "start"], [0, 0, "intrinsic_width", true]])");
    EXPECT_EQ(geometryOf(22), QRectF(0, 30, 100, 20));
}

TEST_F(FlexLayoutTest, CrossAxisFollowsTheTextDirectionOnlyAcrossAColumn)
{
    struct Case {
        const char *alignment;
        bool rtl;
        double x, width; // of the 40-wide box in a column 100 wide (400 when stretched)
    };
    const Case columnCases[] = {
        {"start", false, 0, 40}, {"end", false, 60, 40}, {"center", false, 30, 40}, {"stretch", false, 0, 400},
        {"start", true, 60, 40}, {"end", true, 0, 40},   {"center", true, 30, 40},  {"stretch", true, 0, 400},
    };
    show(R"({"_c": "Column", "_i": 20, "controls": [
        {"_c": "Box", "_i": 21, "box_width": 100}, {"_c": "Box", "_i": 22}]})");
    for (const Case &c : columnCases) {
        patch(20, std::string(R"([[0], [0, 0, "horizontal_alignment", ")") + c.alignment + R"("], [0, 0, "rtl", )" +
                      (c.rtl ? "true" : "false") + "]]");
        const QRectF box = geometryOf(22).translated(-geometryOf(20).topLeft());
        const std::string label = std::string(c.alignment) + (c.rtl ? " rtl" : " ltr");
        EXPECT_EQ(box.x(), c.x) << label;
        EXPECT_EQ(box.width(), c.width) << label;
        EXPECT_EQ(box.y(), 30) << label;
    }
    // Without an alignment of its own, a right-to-left column starts at the right.
    patch(20, R"([[0], [0, 0, "horizontal_alignment", null]])");
    EXPECT_EQ(geometryOf(22).x() - geometryOf(20).x(), 60);

    // Wrapping: the first run is the rightmost, and "start" within a run is its right side.
    // Runs of 300: [31, 32] 100 wide, then [33] 40 wide, 10 apart: the wrap is 150 wide.
    show(R"({"_c": "Column", "_i": 30, "wrap": true, "rtl": true, "spacing": 0, "run_spacing": 10,
             "controls": [{"_c": "Box", "_i": 31, "box_width": 100, "box_height": 150},
                          {"_c": "Box", "_i": 32, "box_width": 20, "box_height": 150},
                          {"_c": "Box", "_i": 33}]})");
    const double left = geometryOf(30).x();
    EXPECT_EQ(widgetOf(30)->width(), 150);
    EXPECT_EQ(geometryOf(31).x() - left, 50);
    EXPECT_EQ(geometryOf(32).x() - left, 130);
    EXPECT_EQ(geometryOf(33).x() - left, 0);

    // A row's cross axis is vertical: right to left moves its children along the main axis only.
    struct RowCase {
        const char *alignment;
        double y;
    };
    const RowCase rowCases[] = {{"start", 0}, {"center", 10}, {"end", 20}};
    show(R"({"_c": "Row", "_i": 10, "rtl": true, "spacing": 0, "tight": true, "controls": [
        {"_c": "Box", "_i": 11, "box_height": 40}, {"_c": "Box", "_i": 12}]})");
    for (const RowCase &c : rowCases) {
        patch(10, std::string(R"([[0], [0, 0, "vertical_alignment", ")") + c.alignment + "\"]]");
        const QPointF origin = geometryOf(10).topLeft();
        EXPECT_EQ(geometryOf(12).translated(-origin), QRectF(0, c.y, 40, 20)) << c.alignment;
        EXPECT_EQ(geometryOf(11).translated(-origin), QRectF(40, 0, 40, 40)) << c.alignment;
    }
}

TEST_F(FlexLayoutTest, WrappingRowFlowsIntoRunsWithRunSpacing)
{
    // 150 + 10 + 150 fits in 400, a third does not: it starts a run 20 + 5 lower.
    show(R"({"_c": "Row", "_i": 10, "wrap": true, "run_spacing": 5, "controls": [
        {"_c": "Box", "_i": 11, "box_width": 150, "bgcolor": "#ff0000"},
        {"_c": "Box", "_i": 12, "box_width": 150, "bgcolor": "#00ff00"},
        {"_c": "Box", "_i": 13, "box_width": 150, "box_height": 30}]})");
    const QImage image = grab();
    saveForReview(image, "row_wrap");
    EXPECT_EQ(colorBounds(image, Qt::red), QRect(0, 0, 150, 20));
    EXPECT_EQ(colorBounds(image, Qt::green), QRect(160, 0, 150, 20));
    EXPECT_EQ(colorBounds(image, Qt::blue), QRect(0, 25, 150, 30));
    // Centred runs: the wrap is as wide as its widest run (310); the short run is centred in it.
    patch(10, R"([[0], [0, 0, "alignment", "center"]])");
    EXPECT_EQ(geometryOf(13).x(), 80);
}

TEST_F(FlexLayoutTest, ColumnScrollsAndAnswersScrollTo)
{
    // Ten 40-high boxes in a 300-high view: 100 to scroll.
    std::string boxes;
    for (int i = 0; i < 10; ++i)
        boxes += (i ? "," : "") + std::string(R"({"_c": "Box", "_i": )") + std::to_string(11 + i) +
                 R"(, "box_height": 40, "bgcolor": ")" + (i == 9 ? "#ff0000" : "#0000ff") + "\"}";
    show(R"({"_c": "Column", "_i": 10, "spacing": 0, "scroll": "auto", "on_scroll": true, "scroll_interval": 0,
             "controls": [)" +
         boxes + "]}");
    EXPECT_EQ(widgetOf(10)->size(), QSizeF(40, 300));
    EXPECT_EQ(geometryOf(11).y(), 0);

    // −1 is the end.
    EXPECT_FALSE(invoke(10, "scroll_to", R"({"offset": -1})").error);
    EXPECT_EQ(geometryOf(11).y(), -100);
    QImage image = grab();
    saveForReview(image, "column_scrolled");
    EXPECT_EQ(colorBounds(image, Qt::red), QRect(0, 260, 40, 40));
    ASSERT_TRUE(waitForEvent("scroll", 3));
    const auto sent = events("scroll");
    EXPECT_EQ(sent[0].data["event_type"], Value("start"));
    EXPECT_EQ(sent[1].data["event_type"], Value("update"));
    EXPECT_EQ(sent[1].data["pixels"], Value(100.0));
    EXPECT_EQ(sent[1].data["scroll_delta"], Value(100.0));
    EXPECT_EQ(sent[1].data["max_scroll_extent"], Value(100.0));
    EXPECT_EQ(sent[1].data["viewport_dimension"], Value(300.0));
    EXPECT_EQ(sent[2].data["event_type"], Value("end"));

    // A delta from where it is; an animated scroll gets there too.
    invoke(10, "scroll_to", R"({"delta": -30})");
    EXPECT_EQ(geometryOf(11).y(), -70);
    invoke(10, "scroll_to", R"({"offset": 0, "duration": 100})");
    EXPECT_TRUE(QTest::qWaitFor([&] { return geometryOf(11).y() == 0; }, 3000));

    // Other methods are ignored; without "scroll" the line does not scroll (and is not clipped).
    EXPECT_FALSE(invoke(10, "jump", "{}").error);
    patch(10, R"([[0], [2, 0, "scroll"]])");
    EXPECT_EQ(geometryOf(20).y(), 360);
}

// "scroll_to" by a scroll key reaches the control that has the key now: a key taken away (or a
// control hidden) no longer leads to its old widget.
TEST_F(FlexLayoutTest, ScrollKeysFollowTheControlsThatHaveThem)
{
    std::string boxes;
    for (int i = 0; i < 10; ++i)
        boxes += (i ? "," : "") + std::string(R"({"_c": "Box", "_i": )") + std::to_string(11 + i) +
                 R"(, "box_height": 40)" + (i == 8 ? R"(, "key": {"_type": "scroll", "value": "target"})" : "") + "}";
    show(R"({"_c": "Column", "_i": 10, "spacing": 0, "scroll": "auto", "controls": [)" + boxes + "]}");
    EXPECT_FALSE(invoke(10, "scroll_to", R"({"scroll_key": "target"})").error);
    EXPECT_EQ(geometryOf(11).y(), -100) << "scrolled as far as the item at 320 allows";

    invoke(10, "scroll_to", R"({"offset": 0})");
    patch(19, R"([[0], [0, 0, "key", {"_type": "scroll", "value": "other"}]])");
    invoke(10, "scroll_to", R"({"scroll_key": "target"})");
    EXPECT_EQ(geometryOf(11).y(), 0) << "the old key leads nowhere";
    invoke(10, "scroll_to", R"({"scroll_key": "other"})");
    EXPECT_EQ(geometryOf(11).y(), -100);

    invoke(10, "scroll_to", R"({"offset": 0})");
    patch(19, R"([[0], [0, 0, "visible", false]])");
    invoke(10, "scroll_to", R"({"scroll_key": "other"})");
    EXPECT_EQ(geometryOf(11).y(), 0) << "a hidden control is not scrolled to";
}

TEST_F(FlexLayoutTest, ShortScrollingColumnStillAlignsInTheViewport)
{
    show(R"({"_c": "Column", "_i": 10, "scroll": "always", "alignment": "center", "spacing": 0, "controls": [
        {"_c": "Box", "_i": 11}, {"_c": "Box", "_i": 12}]})");
    EXPECT_EQ(geometryOf(11).y(), 130);
    EXPECT_EQ(geometryOf(12).y(), 150);
}

TEST_F(FlexLayoutTest, WrappingRowScrollsVertically)
{
    std::string boxes;
    for (int i = 0; i < 20; ++i)
        boxes += (i ? "," : "") + std::string(R"({"_c": "Box", "_i": )") + std::to_string(11 + i) +
                 R"(, "box_width": 150, "box_height": 50})";
    // Two per run, ten runs of 50 with 10 between: 590 high in 300.
    show(R"({"_c": "Row", "_i": 10, "wrap": true, "scroll": "auto", "controls": [)" + boxes + "]}");
    invoke(10, "scroll_to", R"({"offset": -1})");
    EXPECT_EQ(geometryOf(11).y(), -290);
    EXPECT_EQ(geometryOf(11).x(), 0);
}

} // namespace
