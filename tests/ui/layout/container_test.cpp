// Container: the foreground decoration, the ink splash cut to the box's shape, passing pointer
// events through (ignore_interactions, TransparentPointer), implicit animation, shadows, a color
// filter without shader effects, and a sheet of the layout controls in light and dark for review.

#include "kit/ink_splash.h"
#include "support/render_fixture.h"
#include "support/sent_tree.h"

#include <algorithm>

namespace {

class ContainerTest : public RenderTest {
protected:
    Control *showSent(const std::string &tree) { return show(sentTree(tree)); }

    std::vector<int64_t> targetsOf(const QString &name) const
    {
        std::vector<int64_t> ids;
        for (const ControlEventBody &e : events(name))
            ids.push_back(e.target);
        return ids;
    }
};

// Two boxes on top of each other: "Box" 11 beneath, the control under test (id 20) above it.
std::string overBox(const std::string &top)
{
    return R"({"_c": "Stack", "_i": 10, "controls": [
        {"_c": "Box", "_i": 11, "box_width": 200, "box_height": 100, "bgcolor": "#00ff00", "on_click": true}, )" +
           top + "]}";
}

TEST_F(ContainerTest, ForegroundDecorationIsPaintedInFrontOfTheContent)
{
    showSent(R"({"_c": "Container", "_i": 10, "bgcolor": "#00ff00", "padding": 10,
             "foreground_decoration": {"border": {"top": {"width": 4, "color": "#ff0000"}, "bottom": {"width": 4, "color": "#ff0000"},
                                       "left": {"width": 4, "color": "#ff0000"}, "right": {"width": 4, "color": "#ff0000"}},
                                       "bgcolor": "#80ffffff"},
             "content": {"_c": "Box", "_i": 11, "box_width": 60, "box_height": 40}})");
    QImage image = grab();
    saveForReview(image, "container_foreground");
    // The border frames the whole box, over the background.
    EXPECT_EQ(colorBounds(image, Qt::red), QRect(0, 0, 80, 60));
    // The half-white veil lies over the content: no pure blue is left, a light blue is.
    EXPECT_TRUE(colorBounds(image, Qt::blue, 8).isEmpty());
    EXPECT_EQ(colorBounds(image, QColor(0x7f, 0x7f, 0xff), 8), QRect(10, 10, 60, 40));

    // Taken away, the content shows again.
    image = patch(10, R"([[0], [0, 0, "foreground_decoration", null]])");
    EXPECT_EQ(colorBounds(image, Qt::blue), QRect(10, 10, 60, 40));
    EXPECT_TRUE(colorBounds(image, Qt::red).isEmpty());
}

TEST_F(ContainerTest, InkSplashStaysInsideTheShape)
{
    struct Case {
        const char *shape;
        QPoint press, reached, outside;
    };
    // Once the splash has reached `reached`, the point `outside` (inside the box, outside its
    // shape, nearer to the press) must still be clear: only the cut keeps it so.
    const Case cases[] = {{R"("shape": "circle")", {20, 20}, {45, 45}, {2, 2}},
                          {R"("border_radius": 30)", {12, 12}, {40, 40}, {1, 1}}};
    int id = 10;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.shape);
        id += 10;
        showSent(R"({"_c": "Container", "_i": )" + std::to_string(id) +
                 R"(, "width": 100, "height": 100, "ink": true, "on_click": true, "ink_color": "#0000ff", )" + k.shape +
                 "}");
        QTest::mouseMove(window.get(), k.press);
        QTest::mousePress(window.get(), Qt::LeftButton, {}, k.press);
        // Waits (rendering frames) until the splash has grown past `reached`.
        auto *splash = widgetOf(id)->findChild<InkSplash *>();
        ASSERT_TRUE(splash);
        const double reach = QLineF(k.press, k.reached).length() + 2;
        ASSERT_TRUE(QTest::qWaitFor([&] { return splash->radius() > reach; }, 3000));
        const QImage image = grab();
        EXPECT_NE(pixelAt(image, k.reached), QColor(Qt::white));
        saveForReview(image, "container_ink");
        EXPECT_EQ(pixelAt(image, k.outside), QColor(Qt::white));
        EXPECT_NE(pixelAt(image, k.press), QColor(Qt::white));
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, k.press);
        ASSERT_TRUE(waitForEvent("click"));
        script->sent.clear();
    }
}

TEST_F(ContainerTest, IgnoreInteractionsLetsPointerEventsThrough)
{
    // The container lies over the box, with a shadow that reaches beyond it.
    showSent(overBox(R"({"_c": "Container", "_i": 20, "width": 100, "height": 50, "bgcolor": "#ff0000",
                     "on_click": true, "ignore_interactions": true,
                     "shadow": {"blur_radius": 0, "spread_radius": 10, "color": "#000000"}})"));
    QImage image = grab();
    saveForReview(image, "container_ignore_interactions");
    // Drawn as usual, its shadow included (the item does not clip it away).
    EXPECT_EQ(colorBounds(image, Qt::red), QRect(0, 0, 100, 50));
    EXPECT_EQ(pixelAt(image, {105, 55}), QColor(Qt::black));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(50, 25));
    ASSERT_TRUE(waitForEvent("click"));
    EXPECT_EQ(targetsOf("click"), std::vector<int64_t>{11});

    // Interactive again: the container takes the tap, the box beneath gets nothing.
    patch(20, R"([[0], [0, 0, "ignore_interactions", false]])");
    script->sent.clear();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(50, 25));
    ASSERT_TRUE(waitForEvent("click"));
    grab();
    EXPECT_EQ(targetsOf("click"), std::vector<int64_t>{20});
}

TEST_F(ContainerTest, TransparentPointerSharesEventsWithWhatLiesBeneath)
{
    showSent(overBox(R"({"_c": "TransparentPointer", "_i": 19, "content":
                     {"_c": "Container", "_i": 20, "width": 100, "height": 50, "bgcolor": "#ff0000",
                      "on_click": true, "on_long_press": true}})"));
    // A click on the content reaches the content and the box beneath, each once.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(50, 25));
    ASSERT_TRUE(waitForEvent("click", 2));
    grab();
    std::vector<int64_t> clicked = targetsOf("click");
    std::sort(clicked.begin(), clicked.end());
    EXPECT_EQ(clicked, (std::vector<int64_t>{11, 20}));

    // Beside the content only the box is hit.
    script->sent.clear();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(150, 75));
    ASSERT_TRUE(waitForEvent("click"));
    grab();
    EXPECT_EQ(targetsOf("click"), std::vector<int64_t>{11});

    // A press held on the content is still the content's: its long press comes.
    script->sent.clear();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(50, 25));
    ASSERT_TRUE(waitForEvent("long_press"));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(50, 25));
    grab();
    EXPECT_EQ(targetsOf("long_press"), std::vector<int64_t>{20});
}

TEST_F(ContainerTest, AnimateMovesSizeAndColorThenReportsTheEnd)
{
    showSent(R"({"_c": "Container", "_i": 10, "width": 100, "height": 40, "bgcolor": "#ff0000",
             "animate": {"duration": 300, "curve": "linear"}, "on_animation_end": true})");
    EXPECT_EQ(widgetOf(10)->size(), QSizeF(100, 40));
    patch(10, R"([[0], [0, 0, "width", 200], [0, 0, "bgcolor", "#0000ff"]])");
    // On the way: between the two widths, the color between red and blue.
    bool between = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QImage image = grab();
            const double w = widgetOf(10)->width();
            const QColor c = pixelAt(image, {50, 20});
            between = between || (w > 100 && w < 200 && c.red() > 0 && c.blue() > 0);
            return w == 200;
        },
        3000));
    EXPECT_TRUE(between);
    ASSERT_TRUE(waitForEvent("animation_end"));
    EXPECT_EQ(pixelAt(grab(), {150, 20}), QColor(Qt::blue));
    grab();
    ASSERT_EQ(events("animation_end").size(), 1u);
    EXPECT_EQ(events("animation_end").front().data, Value(QStringLiteral("container")));
}

TEST_F(ContainerTest, InkContainerWithAnimatePadsOnce)
{
    showSent(R"({"_c": "Container", "_i": 10, "padding": 10, "ink": true, "on_click": true, "animate": 200,
             "content": {"_c": "Box", "_i": 11}})");
    EXPECT_EQ(geometryOf(11), QRectF(10, 10, 40, 20));
    EXPECT_EQ(widgetOf(10)->size(), QSizeF(60, 40));
}

TEST_F(ContainerTest, ShadowDarkensAroundTheBoxOnly)
{
    // Painted with QPainter, the shadow draws offscreen as on a GPU. The rounded box clips its
    // content by default, which must not cut off its own shadow.
    showSent(R"({"_c": "Container", "_i": 9, "padding": 30, "content":
                 {"_c": "Container", "_i": 10, "width": 100, "height": 60, "bgcolor": "#ffffff", "border_radius": 8,
                  "shadow": {"blur_radius": 12, "spread_radius": 0, "offset": {"x": 0, "y": 4},
                             "color": "#80000000"}}})");
    const QImage image = grab();
    saveForReview(image, "container_shadow");
    auto luminance = [&](QPoint p) { return qGray(image.pixel(p)); };
    // The box stays white; just below it the shadow is darkest; far away it is gone.
    EXPECT_EQ(pixelAt(image, {80, 60}), QColor(Qt::white));
    EXPECT_LT(luminance({80, 93}), 235);
    EXPECT_LT(luminance({80, 93}), luminance({80, 100}));
    EXPECT_LT(luminance({27, 60}), 250);
    EXPECT_EQ(pixelAt(image, {80, 125}), QColor(Qt::white));
    EXPECT_EQ(pixelAt(image, {5, 60}), QColor(Qt::white));
}

TEST_F(ContainerTest, ShadowIsAGaussianOfTheBlurRadiusInEachBlurStyle)
{
    // A 60 × 60 box without a background at (40, 40), its black shadow blurred by 10 (a deviation
    // of about 6.3): at the edge the shadow is half dark, and each style keeps or drops the
    // inside and the outside.
    struct Case {
        const char *style;
        bool inside, outside; // dark in the middle of the box; partly dark 6 px outside it
    };
    const Case cases[] = {
        {"normal", true, true}, {"solid", true, true}, {"outer", false, true}, {"inner", true, false}};
    int id = 10;
    for (const Case &c : cases) {
        showSent(R"({"_c": "Container", "_i": 9, "padding": 40, "content":
                     {"_c": "Container", "_i": )" +
                 std::to_string(++id) + R"(, "width": 60, "height": 60,
                      "shadow": {"blur_radius": 10, "color": "#000000", "blur_style": ")" +
                 c.style + R"("}}})");
        const QImage image = grab();
        auto gray = [&](QPoint p) { return qGray(image.pixel(p)); };
        EXPECT_EQ(gray({70, 70}) < 20, c.inside) << c.style << " " << gray({70, 70});
        const int out = gray({34, 70});
        EXPECT_EQ(out > 20 && out < 250, c.outside) << c.style << " " << out;
        EXPECT_EQ(gray({10, 70}), 255) << c.style; // beyond three deviations
        if (std::string_view(c.style) == "normal") {
            // Half of a Gaussian's weight lies on each side of the edge.
            EXPECT_NEAR(gray({40, 70}), 128, 24);
            EXPECT_GT(gray({37, 70}), gray({43, 70}));
        }
    }
}

TEST_F(ContainerTest, ColorFilterWithoutShaderEffectsLeavesTheContainerUnfiltered)
{
    // The offscreen platform draws with the software scene graph, which has no shader effects:
    // the container shows as it is instead of vanishing behind an effect that draws nothing.
    showSent(R"({"_c": "Container", "_i": 10, "padding": 20, "bgcolor": "#ff0000",
             "color_filter": {"color": "#00ff00", "blend_mode": "srcIn"},
             "content": {"_c": "Box", "_i": 11}})");
    const QImage image = grab();
    EXPECT_EQ(colorBounds(image, Qt::red), QRect(0, 0, 80, 60));
    EXPECT_EQ(colorBounds(image, Qt::blue), QRect(20, 20, 40, 20));
    EXPECT_TRUE(colorBounds(image, Qt::green).isEmpty());
}

TEST_F(ContainerTest, ImageFromAFileArrivesWithoutBlockingAndIsCutToTheCorners)
{
    QTemporaryDir dir;
    const QString file = writeSolidImage(dir, QSize(40, 40), Qt::blue);
    ASSERT_FALSE(file.isEmpty());
    showSent(R"({"_c": "Container", "_i": 10, "width": 100, "height": 60, "border_radius": 20, "bgcolor": "#00ff00",
                 "image": {"src": ")" +
             file.toStdString() + R"(", "fit": "fill"}})");
    // Read on a worker thread: the background shows first, then the image over it.
    QImage image;
    ASSERT_TRUE(QTest::qWaitFor([&] { return pixelAt(image = grab(), {50, 30}) == QColor(Qt::blue); }, 3000));
    EXPECT_EQ(colorBounds(image, Qt::blue), QRect(0, 0, 100, 60));
    EXPECT_NE(pixelAt(image, {1, 1}), QColor(Qt::blue));
}

// A sheet of the layout controls, light and dark, colored from the theme's scheme; it checks
// that the sheet fills the theme's surface and leaves the images for review.
TEST_F(ContainerTest, LayoutSheetInLightAndDark)
{
    window->resize(720, 560);
    view->setSize(QSizeF(720, 560));
    const std::string cell = R"({"_c": "Container", "width": 56, "height": 40, "border_radius": 8,
                                 "bgcolor": "primarycontainer"})";
    const std::string sheet = R"(
      {"_c": "Container", "_i": 10, "theme_mode": "%MODE%", "bgcolor": "surface", "padding": 24, "width": 720,
       "height": 560, "alignment": {"x": -1, "y": -1}, "content":
       {"_c": "Column", "spacing": 16, "controls": [
         {"_c": "Row", "spacing": 16, "controls": [
           {"_c": "Container", "width": 96, "height": 64, "bgcolor": "primary", "border_radius": 12},
           {"_c": "Container", "width": 96, "height": 64, "border_radius": 12,
            "gradient": {"_type": "linear", "begin": {"x": -1, "y": 0}, "end": {"x": 1, "y": 0},
                         "colors": ["primary", "tertiary"]}},
           {"_c": "Container", "width": 96, "height": 64, "border_radius": 12, "bgcolor": "surfacecontainerhigh",
            "border": {"top": {"width": 1, "color": "outlinevariant"}, "bottom": {"width": 1, "color": "outlinevariant"},
                       "left": {"width": 1, "color": "outlinevariant"}, "right": {"width": 1, "color": "outlinevariant"}}},
           {"_c": "Container", "width": 64, "height": 64, "shape": "circle", "bgcolor": "secondarycontainer"},
           {"_c": "Container", "width": 96, "height": 64, "border_radius": 12, "bgcolor": "surfacecontainerlow",
            "shadow": {"blur_radius": 8, "offset": {"x": 0, "y": 2}, "color": "#40000000"}},
           {"_c": "Container", "width": 96, "height": 64, "border_radius": 12, "bgcolor": "tertiarycontainer",
            "foreground_decoration": {"border_radius": 12, "border": {"top": {"width": 3, "color": "tertiary"},
              "bottom": {"width": 3, "color": "tertiary"}, "left": {"width": 3, "color": "tertiary"}, "right": {"width": 3, "color": "tertiary"}}}}]},
         {"_c": "Container", "width": 672, "bgcolor": "surfacecontainer", "border_radius": 12, "padding": 12,
          "content": {"_c": "Column", "spacing": 8, "controls": [
           {"_c": "Row", "width": 648, "alignment": "start", "controls": [%CELL%, %CELL%]},
           {"_c": "Row", "width": 648, "alignment": "center", "controls": [%CELL%, %CELL%]},
           {"_c": "Row", "width": 648, "alignment": "end", "controls": [%CELL%, %CELL%]},
           {"_c": "Row", "width": 648, "alignment": "spaceBetween", "controls": [%CELL%, %CELL%, %CELL%]}]}},
         {"_c": "Row", "spacing": 16, "vertical_alignment": "start", "controls": [
           {"_c": "Stack", "width": 160, "height": 96, "controls": [
             {"_c": "Container", "width": 160, "height": 96, "border_radius": 12, "bgcolor": "secondarycontainer"},
             {"_c": "Container", "width": 64, "height": 40, "border_radius": 8, "bgcolor": "secondary", "margin": 12}]},
           {"_c": "Container", "width": 496, "bgcolor": "surfacecontainer", "border_radius": 12, "padding": 12,
            "content": {"_c": "ResponsiveRow", "controls": [
             {"_c": "Container", "col": 4, "height": 32, "border_radius": 8, "bgcolor": "primarycontainer"},
             {"_c": "Container", "col": 4, "height": 32, "border_radius": 8, "bgcolor": "secondarycontainer"},
             {"_c": "Container", "col": 4, "height": 32, "border_radius": 8, "bgcolor": "tertiarycontainer"},
             {"_c": "Container", "col": 6, "height": 32, "border_radius": 8, "bgcolor": "primarycontainer"},
             {"_c": "Container", "col": 6, "height": 32, "border_radius": 8, "bgcolor": "secondarycontainer"}]}}]}]}})";
    auto fill = [&](const char *mode) {
        std::string s = sheet;
        for (size_t at; (at = s.find("%CELL%")) != std::string::npos;)
            s.replace(at, 6, cell);
        s.replace(s.find("%MODE%"), 6, mode);
        return s;
    };
    QColor surfaces[2];
    int i = 0;
    for (const char *mode : {"light", "dark"}) {
        showSent(fill(mode));
        const QImage image = grab();
        saveForReview(image, mode == std::string("light") ? "layout_sheet_light" : "layout_sheet_dark");
        surfaces[i++] = pixelAt(image, {4, 4});
        // The surface fills the sheet behind everything.
        EXPECT_EQ(pixelAt(image, {715, 555}), surfaces[i - 1]);
    }
    EXPECT_GT(qGray(surfaces[0].rgb()), 200);
    EXPECT_LT(qGray(surfaces[1].rgb()), 60);
}

} // namespace
