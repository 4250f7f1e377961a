// Container "color_filter" on a GPU scene graph (this program runs under Xvfb, where Qt draws
// with Mesa's OpenGL): every pixel the container paints, its shadow outside the box included, is
// combined with the filter's color by the blend mode; patches set, change and drop the filter
// without rebuilding the content.

#include "controls/layout/container_item.h"
#include "support/render_fixture.h"
#include "support/sent_tree.h"

#include <QSGRendererInterface>

#include <cstdlib>

namespace {

class ColorFilterTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Shader effects draw only on a GPU scene graph; Qt's offscreen platform has none.
        ASSERT_TRUE(QSGRendererInterface::isApiRhiBased(window->rendererInterface()->graphicsApi()))
            << "run under an X server: tests/support/run_with_window_manager.sh";
    }

    Control *showSent(const std::string &tree) { return show(sentTree(tree)); }

    ContainerItem *containerOf(int64_t id) const
    {
        ControlWidget *w = widgetOf(id);
        return w ? qobject_cast<ContainerItem *>(w->element()) : nullptr;
    }

    static int effectsIn(const QQuickItem *item)
    {
        int n = 0;
        for (const QQuickItem *child : item->childItems())
            n += child->inherits("QQuickShaderEffect") ? 1 : 0;
        return n;
    }
};

::testing::AssertionResult near(QColor actual, QColor expected, int tolerance = 3)
{
    if (std::abs(actual.red() - expected.red()) <= tolerance &&
        std::abs(actual.green() - expected.green()) <= tolerance &&
        std::abs(actual.blue() - expected.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.name().toStdString() << " is not " << expected.name().toStdString();
}

// A filtered container inside an unfiltered one that leaves room for its shadow. Container 10 lies
// at (40, 40), 100 × 80 with its margin of 10; its red box (50, 50)-(130, 110) holds a blue box
// (70, 70)-(110, 90); its black shadow, moved down by 30, reaches out of the item to y = 140.
std::string scene(const std::string &filter)
{
    return R"({"_c": "Container", "_i": 9, "padding": 40, "content":
               {"_c": "Container", "_i": 10, "margin": 10, "padding": 20, "bgcolor": "#ff0000",
                "shadow": {"offset": {"x": 0, "y": 30}, "color": "#000000"}, )" +
           (filter.empty() ? std::string() : R"("color_filter": )" + filter + ", ") +
           R"("content": {"_c": "Box", "_i": 11, "bgcolor": "#0000ff"}}})";
}

const QPoint kContent{90, 80}, kBackground{60, 60}, kMargin{44, 44}, kShadow{90, 132}, kOutside{200, 80};

TEST_F(ColorFilterTest, BlendModesCombineTheColorWithEveryPixel)
{
    struct Case {
        const char *filter;
        QColor content, background, margin, shadow;
    };
    const QColor white(Qt::white), black(Qt::black), green(Qt::green);
    // The margin is transparent inside the layer: modes that keep the source where the layer is
    // empty paint it; the window beyond the layer stays white in every case.
    const Case cases[] = {
        {R"({"color": "#00ff00", "blend_mode": "dst"})", Qt::blue, Qt::red, white, black},
        {R"({"color": "#00ff00", "blend_mode": "srcIn"})", green, green, white, green},
        {R"({"color": "#80000000", "blend_mode": "dstIn"})", {127, 127, 255}, {255, 127, 127}, white, {127, 127, 127}},
        {R"({"color": "#808080", "blend_mode": "saturation"})", {28, 28, 28}, {76, 76, 76}, {128, 128, 128}, black},
        {R"({"color": "#00ff00", "blend_mode": "srcOver"})", green, green, green, green},
        {R"({"color": "#808080", "blend_mode": "modulate"})", {0, 0, 128}, {128, 0, 0}, white, black},
        {R"({"color": "#808080", "blend_mode": "multiply"})", {0, 0, 128}, {128, 0, 0}, {128, 128, 128}, black},
        {R"({"color": "#ffffff", "blend_mode": "difference"})", {255, 255, 0}, {0, 255, 255}, white, white},
        {R"({"color": "#00ff00", "blend_mode": "clear"})", white, white, white, white},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.filter);
        showSent(scene(k.filter));
        const QImage image = grab();
        EXPECT_TRUE(near(pixelAt(image, kContent), k.content));
        EXPECT_TRUE(near(pixelAt(image, kBackground), k.background));
        EXPECT_TRUE(near(pixelAt(image, kMargin), k.margin));
        EXPECT_TRUE(near(pixelAt(image, kShadow), k.shadow));
        EXPECT_TRUE(near(pixelAt(image, kOutside), white));
    }
}

TEST_F(ColorFilterTest, ShadowOutsideTheItemIsFilteredNotCutOff)
{
    // The whole shadow, below the item's bounds too, is tinted; beyond it the window is white.
    showSent(scene(R"({"color": "#00ff00", "blend_mode": "srcIn"})"));
    const QImage image = grab();
    saveForReview(image, "color_filter_shadow");
    EXPECT_EQ(colorBounds(image, Qt::green), QRect(50, 50, 80, 90));
    EXPECT_TRUE(colorBounds(image, Qt::black).isEmpty());
    EXPECT_TRUE(colorBounds(image, Qt::red).isEmpty());
}

TEST_F(ColorFilterTest, PatchesSetChangeAndDropTheFilter)
{
    showSent(scene(""));
    ContainerItem *container = containerOf(10);
    ASSERT_TRUE(container);
    ControlWidget *content = widgetOf(11);
    QQuickItem *element = content->element();
    const QList<QQuickItem *> plain = container->childItems();
    EXPECT_EQ(effectsIn(container), 0);

    struct Step {
        const char *patch;
        QColor background, shadow;
        int effects;
    };
    const Step steps[] = {
        {R"([[0], [0, 0, "color_filter", {"color": "#00ff00", "blend_mode": "srcIn"}]])", Qt::green, Qt::green, 1},
        {R"([[0], [0, 0, "color_filter", {"color": "#ffff00", "blend_mode": "srcIn"}]])", Qt::yellow, Qt::yellow, 1},
        {R"([[0], [0, 0, "color_filter", {"color": "#ffff00", "blend_mode": "dst"}]])", Qt::red, Qt::black, 1},
        // Without a valid mode there is no filter.
        {R"([[0], [0, 0, "color_filter", {"color": "#ffff00", "blend_mode": "tint"}]])", Qt::red, Qt::black, 0},
        {R"([[0], [0, 0, "color_filter", {"color": "#00ff00", "blend_mode": "srcIn"}]])", Qt::green, Qt::green, 1},
        {R"([[0], [0, 0, "color_filter", null]])", Qt::red, Qt::black, 0},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.patch);
        const QImage image = patch(10, s.patch);
        EXPECT_TRUE(near(pixelAt(image, kBackground), s.background));
        EXPECT_TRUE(near(pixelAt(image, kShadow), s.shadow));
        EXPECT_EQ(effectsIn(container), s.effects);
        // The content is the same element throughout.
        EXPECT_EQ(widgetOf(11), content);
        EXPECT_EQ(content->element(), element);
    }
    // Unfiltered again, the container holds exactly the items it held before.
    EXPECT_EQ(container->childItems(), plain);
}

TEST_F(ColorFilterTest, FilteredContainerStillTakesTaps)
{
    // The drawing goes through the effect; the pointer still reaches the container.
    showSent(R"({"_c": "Container", "_i": 10, "padding": 20, "bgcolor": "#ff0000", "on_click": true,
             "color_filter": {"color": "#00ff00", "blend_mode": "srcIn"}})");
    EXPECT_TRUE(near(pixelAt(grab(), {10, 10}), Qt::green));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(waitForEvent("click"));
    EXPECT_EQ(events("click").front().target, 10);
}

TEST_F(ColorFilterTest, SheetOfFiltersOnShadowedContainers)
{
    // A row of raised cards holding a colored row each, filtered by a few modes: left for review,
    // and checked where the filter's meaning is plain.
    window->resize(640, 120);
    view->setSize(QSizeF(640, 120));
    const std::string cardContent = R"({"_c": "Row", "spacing": 4, "controls": [
        {"_c": "Box", "box_width": 16, "box_height": 16, "bgcolor": "#e53935"},
        {"_c": "Box", "box_width": 16, "box_height": 16, "bgcolor": "#43a047"},
        {"_c": "Box", "box_width": 16, "box_height": 16, "bgcolor": "#1e88e5"}]})";
    auto card = [&](int id, const std::string &filter) {
        return R"({"_c": "Container", "_i": )" + std::to_string(id) +
               R"(, "padding": 12, "bgcolor": "#fff8e1", "border_radius": 12,
                  "shadow": {"blur_radius": 10, "offset": {"x": 0, "y": 4}, "color": "#60000000"}, )" +
               (filter.empty() ? std::string() : R"("color_filter": )" + filter + ", ") + R"("content": )" +
               cardContent + "}";
    };
    showSent(R"({"_c": "Container", "_i": 9, "padding": 24, "bgcolor": "#fafafa", "content":
                 {"_c": "Row", "spacing": 24, "controls": [)" +
             card(20, "") + ", " + card(21, R"({"color": "#808080", "blend_mode": "saturation"})") + ", " +
             card(22, R"({"color": "#3949ab", "blend_mode": "srcIn"})") + ", " +
             card(23, R"({"color": "#ff8a65", "blend_mode": "multiply"})") + ", " +
             card(24, R"({"color": "#80ffffff", "blend_mode": "dstIn"})") + "]}}");
    const QImage image = grab();
    saveForReview(image, "color_filter_sheet");

    // The grayscale card: gray all over, its soft shadow below the card included.
    const QRect gray = geometryOf(21).toRect();
    for (int y = gray.top(); y < gray.bottom() + 12; y += 3)
        for (int x = gray.left(); x <= gray.right(); x += 3) {
            const QColor c = pixelAt(image, {x, y});
            ASSERT_LE(std::abs(c.red() - c.green()) + std::abs(c.green() - c.blue()), 4) << x << "," << y;
        }
    // The tinted card is one hue down to its shadow, which fades into the sheet below the card.
    const QRect tint = geometryOf(22).toRect();
    const QColor below = pixelAt(image, {tint.center().x(), tint.bottom() + 4});
    EXPECT_GT(below.blue(), below.red() + 10);
    EXPECT_TRUE(near(pixelAt(image, tint.center()), QColor(0x39, 0x49, 0xab)));
}

} // namespace
