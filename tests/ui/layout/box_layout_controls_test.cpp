// Container, Stack and ResponsiveRow: sizing by the box model, decoration colors, positioned
// children, breakpoint columns, and the container's pointer events.

#include "support/render_fixture.h"

namespace {

class BoxControls : public RenderTest {};

TEST_F(BoxControls, ContainerShrinksToItsContentOrFillsWithAlignment)
{
    // Padding around the content; the background covers both.
    show(R"({"_c": "Container", "_i": 10, "bgcolor": "#ff0000", "padding": 10,
             "_internals": {"skip_properties": ["width", "height", "margin"]},
             "content": {"_c": "Box", "_i": 11}})");
    QImage image = grab();
    saveForReview(image, "container_padding");
    EXPECT_EQ(colorBounds(image, Qt::red), QRect(0, 0, 60, 40));
    EXPECT_EQ(colorBounds(image, Qt::blue), QRect(10, 10, 40, 20));
    // With an alignment it takes all the room it has (400 × 300) and centres the content.
    patch(10, R"([[0], [0, 0, "alignment", {"x": 0, "y": 0}]])");
    EXPECT_EQ(widgetOf(10)->size(), QSizeF(400, 300));
    EXPECT_EQ(geometryOf(11), QRectF(180, 140, 40, 20));
    // A fixed size and a margin, applied by the container itself.
    patch(10, R"([[0], [0, 0, "width", 100], [0, 0, "height", 50], [0, 0, "margin", 5]])");
    image = grab();
    EXPECT_EQ(colorBounds(image, Qt::red), QRect(5, 5, 100, 50));
    EXPECT_EQ(widgetOf(10)->size(), QSizeF(110, 60));
}

TEST_F(BoxControls, ContainerSendsClickHoverAndLongPress)
{
    show(R"({"_c": "Container", "_i": 10, "width": 100, "height": 100, "bgcolor": "#00ff00",
             "on_click": true, "on_hover": true, "on_long_press": true})");
    QTest::mouseMove(window.get(), QPoint(50, 50));
    ASSERT_TRUE(waitForEvent("hover"));
    EXPECT_EQ(events("hover").front().data, Value(true));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(50, 50));
    ASSERT_TRUE(waitForEvent("click"));
    EXPECT_EQ(events("click").front().data, Value());
    QTest::mouseMove(window.get(), QPoint(300, 250));
    ASSERT_TRUE(waitForEvent("hover", 2));
    EXPECT_EQ(events("hover").back().data, Value(false));
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_TRUE(waitForEvent("long_press"));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(50, 50));

    // Disabled: nothing is sent.
    patch(10, R"([[0], [0, 0, "disabled", true]])");
    script->sent.clear();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(50, 50));
    grab();
    EXPECT_TRUE(events("click").empty());
}

TEST_F(BoxControls, CircleShapeIgnoresTheRadius)
{
    show(R"({"_c": "Container", "_i": 10, "width": 100, "height": 100, "bgcolor": "#ff0000", "shape": "circle",
             "border_radius": 5})");
    const QImage image = grab();
    saveForReview(image, "container_circle");
    EXPECT_EQ(colorBounds(image, Qt::red, 30), QRect(0, 0, 100, 100));
    EXPECT_EQ(pixelAt(image, {3, 3}), QColor(Qt::white));
    EXPECT_EQ(pixelAt(image, {50, 50}), QColor(Qt::red));
}

TEST_F(BoxControls, StackPlacesChildrenAtTheirEdges)
{
    show(R"({"_c": "Stack", "_i": 10, "_internals": {"host_positioned": true}, "controls": [
        {"_c": "Box", "_i": 11, "box_width": 200, "box_height": 100, "bgcolor": "#ffffff"},
        {"_c": "Box", "_i": 12, "left": 10, "top": 20},
        {"_c": "Box", "_i": 13, "right": 10, "bottom": 5, "bgcolor": "#ff0000"},
        {"_c": "Box", "_i": 14, "left": 50, "right": 50, "top": 60, "bottom": 10, "bgcolor": "#00ff00"}]})");
    const QImage image = grab();
    saveForReview(image, "stack");
    EXPECT_EQ(widgetOf(10)->size(), QSizeF(200, 100));
    EXPECT_EQ(colorBounds(image, Qt::blue), QRect(10, 20, 40, 20));
    EXPECT_EQ(colorBounds(image, Qt::red), QRect(150, 75, 40, 20));
    EXPECT_EQ(colorBounds(image, Qt::green), QRect(50, 60, 100, 30));
    // Aligned: the plain children at the bottom right.
    patch(10, R"([[0], [0, 0, "alignment", {"x": 1, "y": 1}]])");
    patch(11, R"([[0], [0, 0, "box_width", 100]])");
    EXPECT_EQ(widgetOf(10)->size(), QSizeF(100, 100));
}

TEST_F(BoxControls, StackMirrorsOnlyItsDefaultAlignmentRightToLeft)
{
    struct Case {
        const char *alignment; // JSON of "alignment"
        bool rtl;
        QPointF plain;   // the 40 × 20 child without edges
        double topOnlyX; // the child with only "top": its x follows the alignment
    };
    // A 200 × 100 stack; the small children have 160 × 80 of room. Edges given as "left" and
    // "right" are measured from those sides in either direction.
    const Case cases[] = {
        {"null", false, {0, 0}, 0},
        {"null", true, {160, 0}, 160},
        {R"({"x": -1, "y": -1})", true, {0, 0}, 0},
        {R"({"x": 1, "y": 1})", true, {160, 80}, 160},
        {R"({"x": -1, "y": 1})", true, {0, 80}, 0},
        {R"({"x": 0, "y": 0})", true, {80, 40}, 80},
    };
    show(R"({"_c": "Stack", "_i": 10, "_internals": {"host_positioned": true}, "controls": [
        {"_c": "Box", "_i": 11, "box_width": 200, "box_height": 100},
        {"_c": "Box", "_i": 12},
        {"_c": "Box", "_i": 13, "top": 5},
        {"_c": "Box", "_i": 14, "left": 10, "bottom": 0},
        {"_c": "Box", "_i": 15, "right": 10, "top": 0}]})");
    for (const Case &c : cases) {
        patch(10, std::string(R"([[0], [0, 0, "alignment", )") + c.alignment + R"(], [0, 0, "rtl", )" +
                      (c.rtl ? "true" : "false") + "]]");
        const QPointF origin = geometryOf(10).topLeft();
        const auto where = [&](int64_t id) { return geometryOf(id).topLeft() - origin; };
        const std::string label = std::string(c.alignment) + (c.rtl ? " rtl" : " ltr");
        EXPECT_EQ(where(12), c.plain) << label;
        EXPECT_EQ(where(13), QPointF(c.topOnlyX, 5)) << label;
        EXPECT_EQ(where(14), QPointF(10, 80)) << label;
        EXPECT_EQ(where(15), QPointF(150, 0)) << label;
    }
}

TEST_F(BoxControls, ResponsiveRowWithoutShownChildrenTakesNoHeight)
{
    struct Case {
        const char *what;
        const char *controls; // JSON of "controls"
        double height;
    };
    const Case cases[] = {
        {"no controls", "[]", 0},
        {"all hidden", R"([{"_c": "Box", "_i": 11, "visible": false}, {"_c": "Box", "_i": 12, "visible": false}])", 0},
        {"all of col 0", R"([{"_c": "Box", "_i": 11, "col": 0}, {"_c": "Box", "_i": 12, "col": {"xs": 0}}])", 0},
        {"one shown", R"([{"_c": "Box", "_i": 11, "col": 6}, {"_c": "Box", "_i": 12, "visible": false}])", 20},
    };
    for (const Case &c : cases) {
        // Between two boxes in a column without spacing: the box below follows the row directly.
        show(std::string(R"({"_c": "TestColumn", "_i": 5, "controls": [
            {"_c": "Box", "_i": 2},
            {"_c": "ResponsiveRow", "_i": 10, "run_spacing": 15, "controls": )") +
             c.controls + R"(},
            {"_c": "Box", "_i": 3}]})");
        EXPECT_EQ(widgetOf(10)->height(), c.height) << c.what;
        EXPECT_EQ(geometryOf(3).y(), 20 + c.height) << c.what;
    }
}

TEST_F(BoxControls, ResponsiveRowFollowsPatchesOfItsChildrensColumns)
{
    show(R"({"_c": "ResponsiveRow", "_i": 10, "spacing": 0, "controls": [
        {"_c": "Box", "_i": 11, "col": 6}, {"_c": "Box", "_i": 12, "col": 6}]})");
    EXPECT_EQ(widgetOf(11)->width(), 200);
    patch(11, R"([[0], [0, 0, "col", 3]])");
    ASSERT_TRUE(QTest::qWaitFor([this] { return widgetOf(11)->width() == 100; }, 3000));
    EXPECT_NEAR(geometryOf(12).x(), 100, 0.5);
}

TEST_F(BoxControls, ResponsiveRowColumnsFollowThePageWidth)
{
    // The view is 400 wide; the page width picks the breakpoints ("xs" below 576).
    show(R"({"_c": "ResponsiveRow", "_i": 10, "controls": [
        {"_c": "Box", "_i": 11, "col": {"xs": 12, "sm": 6}},
        {"_c": "Box", "_i": 12, "col": {"xs": 12, "sm": 6}}]})");
    // Cols 24 > 12: two runs of full width.
    EXPECT_EQ(geometryOf(11), QRectF(0, 0, 400, 20));
    EXPECT_EQ(geometryOf(12), QRectF(0, 30, 400, 20));
    // At 800: (400 − 110) ÷ 12 × 6 + 50 = 195 each, side by side with spacing 9.9.
    backend->updatePageSize(QSizeF(800, 600));
    grab();
    EXPECT_EQ(geometryOf(11), QRectF(0, 0, 195, 20));
    EXPECT_NEAR(geometryOf(12).x(), 204.9, 1e-9);
}

} // namespace

TEST_F(BoxControls, SafeAreaNeedsVisibleContentFromTheFirstBuild)
{
    show(R"({"_c": "TestColumn", "_i": 1, "controls": [
        {"_c": "SafeArea", "_i": 10},
        {"_c": "SafeArea", "_i": 11, "minimum_padding": 8,
         "content": {"_c": "Box", "_i": 12, "box_width": 20, "box_height": 10}}]})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return widgetOf(10)->hasError(); }, 2000));
    EXPECT_EQ(widgetOf(10)->errorElement()->property("message").toString(),
              "SafeArea.content must be provided and visible");
    EXPECT_FALSE(widgetOf(11)->hasError());
    EXPECT_EQ(geometryOf(12).topLeft() - geometryOf(11).topLeft(), QPointF(8, 8));
    // Content hidden later: the same error.
    patch(12, R"([[0], [0, 0, "visible", false]])");
    ASSERT_TRUE(QTest::qWaitFor([&] { return widgetOf(11)->hasError(); }, 2000));
}

TEST_F(BoxControls, SafeAreaAvoidsThePagePaddingOnTheSidesItIsAskedTo)
{
    show(R"({"_c": "TestColumn", "_i": 5, "controls": [
        {"_c": "SafeArea", "_i": 10, "minimum_padding": 5, "avoid_intrusions_left": false,
         "maintain_bottom_view_padding": true,
         "content": {"_c": "Box", "_i": 12, "box_width": 20, "box_height": 10}}]})");
    EXPECT_EQ(geometryOf(12).topLeft() - geometryOf(10).topLeft(), QPointF(5, 5)); // this host: no intrusions
    PageMediaData media;
    media.padding = {20, 0, 0, 8}; // top, right, bottom, left
    media.viewPadding = {20, 0, 30, 8};
    backend->updateMedia(media);
    // The top takes the page's padding, the left keeps the minimum, the bottom the view padding.
    ASSERT_TRUE(QTest::qWaitFor([&] { return geometryOf(12).top() - geometryOf(10).top() == 20; }, 3000));
    EXPECT_EQ(geometryOf(12).left() - geometryOf(10).left(), 5);
    EXPECT_EQ(geometryOf(10).height(), 20 + 10 + 30);
}
