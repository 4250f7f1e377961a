// The common properties of LayoutControl and BaseControl, checked in rendered images. The test box
// is 40 × 20 and blue unless a case says otherwise; the window is white.

#include "render/layout_control.h"
#include "render/theme_object.h"
#include "support/render_fixture.h"

#include <cmath>

namespace {

class CommonPropertiesRender : public RenderTest {};

struct GeometryCase {
    const char *name;
    const char *properties; // added to a blue Box
    QRect blue;             // where blue pixels are
};

void PrintTo(const GeometryCase &c, std::ostream *os)
{
    *os << c.name;
}

class BoxGeometry : public RenderTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(BoxGeometry, DrawsWhereTheCommonPropertiesPutIt)
{
    const GeometryCase &c = GetParam();
    show(std::string(R"({"_c": "Box", "_i": 10, )") + c.properties + "}");
    const QImage image = grab();
    saveForReview(image, c.name);
    // Rotated and scaled edges are anti-aliased: allow one pixel.
    const QRect got = colorBounds(image, Qt::blue, 40);
    EXPECT_NEAR(got.left(), c.blue.left(), 1) << c.name;
    EXPECT_NEAR(got.top(), c.blue.top(), 1) << c.name;
    EXPECT_NEAR(got.right(), c.blue.right(), 1) << c.name;
    EXPECT_NEAR(got.bottom(), c.blue.bottom(), 1) << c.name;
}

const GeometryCase kGeometryCases[] = {
    {"size", R"("width": 100, "height": 50)", QRect(0, 0, 100, 50)},
    {"width_only", R"("width": 100)", QRect(0, 0, 100, 20)},
    // Either size name in "skip_properties" leaves both to the element.
    {"size_skipped", R"("width": 100, "height": 50, "_internals": {"skip_properties": ["height"]})", QRect(0, 0, 40, 20)},
    {"margin", R"("margin": 10)", QRect(10, 10, 40, 20)},
    {"margin_sides", R"("margin": {"left": 5, "top": 7})", QRect(5, 7, 40, 20)},
    {"margin_skipped", R"("margin": 10, "_internals": {"skip_properties": ["margin"]})", QRect(0, 0, 40, 20)},
    // A quarter turn about the centre (50, 40) of the box placed at (30, 30).
    {"rotate", R"("margin": 30, "rotate": 1.5707963267948966)", QRect(40, 20, 20, 40)},
    {"scale", R"("margin": 30, "scale": 2)", QRect(10, 20, 80, 40)},
    {"scale_per_axis", R"("margin": 30, "scale": {"scale_x": 2, "scale_y": 0.5})", QRect(10, 35, 80, 10)},
    // The uniform factor wins over the per-axis ones.
    {"scale_uniform_wins", R"("margin": 30, "scale": {"scale": 2, "scale_x": 0.5})", QRect(10, 20, 80, 40)},
    // Fractions of the box's own size.
    {"offset", R"("offset": {"x": 0.5, "y": 1})", QRect(20, 20, 40, 20)},
    {"transform", R"("transform": {"matrix": {"ctor": {"name": "translation_values", "args": [15, 25, 0]}}})", QRect(15, 25, 40, 20)},
    // The plain root gives up to 400 × 300: an aligned box takes all of it and sits inside.
    {"align_center", R"("align": {"x": 0, "y": 0})", QRect(180, 140, 40, 20)},
    {"align_bottom_right", R"("align": {"x": 1, "y": 1})", QRect(360, 280, 40, 20)},
    {"align_in_margin", R"("align": {"x": 1, "y": -1}, "margin": 10)", QRect(350, 10, 40, 20)},
    // The largest 2:1 box in 400 × 300; a size inside an aspect ratio is overruled by it.
    {"aspect_ratio", R"("aspect_ratio": 2)", QRect(0, 0, 400, 200)},
    {"aspect_ratio_with_width", R"("aspect_ratio": 2, "width": 100)", QRect(0, 0, 400, 200)},
    {"aspect_ratio_in_align", R"("aspect_ratio": 0.5, "align": {"x": -1, "y": -1})", QRect(0, 0, 150, 300)},
};

INSTANTIATE_TEST_SUITE_P(Steps, BoxGeometry, ::testing::ValuesIn(kGeometryCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CommonPropertiesRender, FlipMirrorsTheContent)
{
    // A box half red, half blue: a TestColumn of two boxes, flipped about the vertical axis.
    show(R"({"_c": "TestRow", "_i": 10, "flip": {"flip_x": true}, "controls": [
        {"_c": "Box", "_i": 11, "bgcolor": "#ff0000"}, {"_c": "Box", "_i": 12}]})");
    const QImage image = grab();
    // The row is as wide as the root: 400. Mirrored, the red box ends at the right edge.
    EXPECT_EQ(colorBounds(image, Qt::red), QRect(360, 0, 40, 20));
    EXPECT_EQ(colorBounds(image, Qt::blue), QRect(320, 0, 40, 20));
}

TEST_F(CommonPropertiesRender, OpacityBlendsTheContent)
{
    show(R"({"_c": "Box", "_i": 10, "opacity": 0.5})");
    const QColor c = pixelAt(grab(), {20, 10});
    EXPECT_NEAR(c.red(), 128, 3);
    EXPECT_NEAR(c.green(), 128, 3);
    EXPECT_EQ(c.blue(), 255);
}

TEST_F(CommonPropertiesRender, BaseControlAppliesOnlyItsSteps)
{
    // Size, margin and transforms are not BaseControl's: the box keeps its own size at 0, 0.
    show(R"({"_c": "BaseBox", "_i": 10, "width": 100, "margin": 10, "scale": 3, "opacity": 0.5})");
    const QImage image = grab();
    EXPECT_EQ(geometryOf(10), QRectF(0, 0, 40, 20));
    EXPECT_NEAR(pixelAt(image, {20, 10}).red(), 128, 3);
}

TEST_F(CommonPropertiesRender, BadgeSitsAtTheTopEndCorner)
{
    show(R"({"_c": "Box", "_i": 10, "margin": 20, "box_width": 60, "box_height": 40, "badge": "5"})");
    const QImage image = grab();
    saveForReview(image, "badge_text");
    const QColor error = view->scopeTheme()->role(ColorRole::Error);
    const QRect pill = colorBounds(image, error, 12);
    ASSERT_TRUE(pill.isValid());
    // The badge attaches to the box with its margin (100 × 80): 16 high, starting 4 to the left
    // of the right edge and 4 above the top edge.
    EXPECT_NEAR(pill.left(), 96, 1);
    EXPECT_NEAR(pill.top(), -4 + 4, 1); // clipped at the window's top edge
    EXPECT_NEAR(pill.bottom(), 11, 1);
    // The label is drawn inside in the on-error color.
    const QColor onError = view->scopeTheme()->role(ColorRole::OnError);
    EXPECT_TRUE(colorBounds(image.copy(pill), onError, 40).isValid());
}

TEST_F(CommonPropertiesRender, BadgeControlWithoutLabelIsASmallDotAndFollowsItsChanges)
{
    // Top end of the 40 × 20 box, moved by the offset.
    show(R"({"_c": "Box", "_i": 10, "badge": {"_c": "Badge", "_i": 20, "bgcolor": "#00ff00",
             "offset": {"x": -10, "y": 5}}})");
    QImage image = grab();
    EXPECT_EQ(colorBounds(image, Qt::green, 30), QRect(30, 5, 6, 6));

    image = patch(20, R"([[0], [0, 0, "small_size", 10]])");
    EXPECT_EQ(colorBounds(image, Qt::green, 30), QRect(30, 5, 10, 10));
}

TEST_F(CommonPropertiesRender, TooltipShowsWhileHovering)
{
    show(R"({"_c": "Box", "_i": 10, "margin": 40, "box_width": 100,
             "tooltip": {"message": "Save the file", "wait_duration": 0, "bgcolor": "#00ff00"}})");
    QImage image = grab();
    EXPECT_FALSE(colorBounds(image, Qt::green).isValid());

    QTest::mouseMove(window.get(), QPoint(90, 50));
    ASSERT_TRUE(QTest::qWaitFor([&] { return colorBounds(grab(), Qt::green, 30).isValid(); }, 3000));
    image = grab();
    saveForReview(image, "tooltip");
    const QRect tip = colorBounds(image, Qt::green, 30);
    // Below the box's centre line by the vertical offset (24), centred under it.
    EXPECT_NEAR(tip.top(), 50 + 24, 1);
    EXPECT_NEAR(tip.center().x(), 90, 2);

    QTest::mouseMove(window.get(), QPoint(300, 250));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !colorBounds(grab(), Qt::green, 30).isValid(); }, 3000));
}

TEST_F(CommonPropertiesRender, TooltipSkippedWhenTheElementShowsItItself)
{
    show(R"({"_c": "Box", "_i": 10, "tooltip": "Save", "_internals": {"skip_properties": ["tooltip"]}})");
    ASSERT_TRUE(widgetOf(10)->layoutControl());
    EXPECT_EQ(widgetOf(10)->layoutControl()->tooltipItem(), nullptr);
}

TEST_F(CommonPropertiesRender, CommonPropertiesThatGoAwayLeaveNothingBehind)
{
    show(R"({"_c": "Box", "_i": 10, "opacity": 0.5, "margin": 10, "rotate": 1, "badge": "1"})");
    const QImage image = patch(10, R"([[0], [2, 0, "opacity"], [2, 0, "margin"], [2, 0, "rotate"], [2, 0, "badge"]])");
    EXPECT_EQ(colorBounds(image, Qt::blue), QRect(0, 0, 40, 20));
    EXPECT_EQ(widgetOf(10)->layoutControl()->badgeItem(), nullptr);
}

} // namespace
