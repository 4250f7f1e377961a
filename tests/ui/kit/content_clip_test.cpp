// Content cut to a surface's shape: a colored child filling a rounded or round Container or Card
// leaves what lies behind the corners visible, anti-aliased along the outline unless the clip is
// a hard edge. The same tests run in two programs: offscreen (the software renderer: two render
// nodes around the content) and on an X server (OpenGL: the mask shader).

#include "kit/surface.h"
#include "support/render_fixture.h"
#include "support/sent_tree.h"

#include <QGuiApplication>
#include <QSGRendererInterface>

namespace {

class ContentClipTest : public RenderTest {
protected:
    bool gpu = false;

    void SetUp() override
    {
        RenderTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Each program must exercise its own way of cutting, not fall back to the other one.
        gpu = QSGRendererInterface::isApiRhiBased(window->rendererInterface()->graphicsApi());
        ASSERT_EQ(gpu, QGuiApplication::platformName() != u"offscreen");
    }

    Control *showSent(const std::string &tree) { return show(sentTree(tree)); }

    // The shader effects under the surface of control `id`'s element.
    int maskEffects(int64_t id) const
    {
        int n = 0;
        for (const Surface *s : widgetOf(id)->findChildren<Surface *>())
            for (const QQuickItem *child : s->childItems())
                n += child->inherits("QQuickShaderEffect") ? 1 : 0;
        return n;
    }
};

// A green backdrop 200 × 150 with the control under test (id 20) at (20, 20) over it, holding a
// red 120 × 80 box (id 21) that fills it.
std::string overBackdrop(const std::string &control)
{
    return R"({"_c": "Stack", "_i": 10, "width": 200, "height": 150, "_internals": {"host_positioned": true},
               "controls": [{"_c": "Box", "_i": 11, "box_width": 200, "box_height": 150, "bgcolor": "#00ff00"}, )" +
           control + "]}";
}

std::string container(const std::string &props)
{
    return R"({"_c": "Container", "_i": 20, "left": 20, "top": 20, )" + props +
           R"(, "content": {"_c": "Box", "_i": 21, "box_width": 120, "box_height": 80, "bgcolor": "#ff0000"}})";
}

bool isGreen(QColor c)
{
    return c.green() > 235 && c.red() < 20 && c.blue() < 20;
}

bool isRed(QColor c)
{
    return c.red() > 235 && c.green() < 20 && c.blue() < 20;
}

// The top left corner of the box, where a rounded outline runs.
const QRect kCorner(20, 20, 12, 12);

// Pixels of `area` that mix the child and the backdrop.
int mixedPixels(const QImage &image, QRect area = kCorner)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = pixelAt(image, {x, y});
            n += c.red() > 40 && c.green() > 40 ? 1 : 0;
        }
    return n;
}

TEST_F(ContentClipTest, ContentIsCutToTheShapeOfARoundedOrRoundContainer)
{
    struct Case {
        const char *props;
        bool cut, antialiased;
        QPoint insideNearCorner; // a pixel of the child inside the shape, near its top left corner
        QRect edge = kCorner;    // an area the outline crosses
    };
    // The circle of a 120 × 80 box: centred at (80, 60), 40 across to each side.
    const Case cases[] = {
        {R"("border_radius": 24)", true, true, {46, 22}},
        {R"("border_radius": {"top_left": 24})", true, true, {46, 22}},
        {R"("border_radius": 24, "clip_behavior": "antiAliasWithSaveLayer")", true, true, {46, 22}},
        {R"("border_radius": 24, "clip_behavior": "hardEdge")", true, false, {46, 22}},
        {R"("shape": "circle")", true, true, {80, 22}, QRect(40, 36, 12, 12)},
        {R"("border_radius": 24, "clip_behavior": "none")", false, false, {46, 22}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.props);
        showSent(overBackdrop(container(c.props)));
        const QImage image = grab();
        saveForReview(image, gpu ? "content_clip_gpu" : "content_clip_software");
        EXPECT_TRUE(isRed(pixelAt(image, {80, 60})));
        EXPECT_TRUE(isRed(pixelAt(image, c.insideNearCorner)));
        EXPECT_EQ(isGreen(pixelAt(image, {21, 21})), c.cut);
        EXPECT_EQ(isRed(pixelAt(image, {21, 21})), !c.cut);
        // Beyond the box the backdrop is untouched.
        EXPECT_TRUE(isGreen(pixelAt(image, {150, 60})));
        EXPECT_EQ(mixedPixels(image, c.edge) > 0, c.antialiased);
        // A rectangle would need no mask; a shape on a GPU scene graph needs the shader.
        EXPECT_EQ(maskEffects(20), gpu && c.cut ? 1 : 0);
    }
}

TEST_F(ContentClipTest, ContentIsCutToTheShapeOfACard)
{
    // A stadium card with an opaque content, its colored container child filling it.
    showSent(overBackdrop(R"({"_c": "Card", "_i": 20, "left": 20, "top": 20, "margin": 0, "clip_behavior": "antiAlias",
        "shape": {"_type": "stadium"}, "elevation": 0, "content":
        {"_c": "Container", "_i": 21, "width": 120, "height": 80, "bgcolor": "#ff0000"}})"));
    const QImage image = grab();
    saveForReview(image, gpu ? "card_clip_gpu" : "card_clip_software");
    EXPECT_TRUE(isRed(pixelAt(image, {80, 60})));
    EXPECT_TRUE(isGreen(pixelAt(image, {22, 22})));
    EXPECT_TRUE(isGreen(pixelAt(image, {138, 98})));
    EXPECT_TRUE(isRed(pixelAt(image, {80, 22})));
    EXPECT_GT(mixedPixels(image), 0);
}

TEST_F(ContentClipTest, PatchesTurnTheClipOnAndOffAndKeepTheContent)
{
    showSent(overBackdrop(container(R"("border_radius": 24, "clip_behavior": "none")")));
    QQuickItem *content = widgetOf(21)->element();
    struct Step {
        const char *patch;
        bool cut;
    };
    const Step steps[] = {
        {R"([[0], [0, 0, "clip_behavior", "antiAlias"]])", true}, {R"([[0], [0, 0, "border_radius", 0]])", false},
        {R"([[0], [0, 0, "border_radius", 30]])", true},          {R"([[0], [0, 0, "clip_behavior", "none"]])", false},
        {R"([[0], [0, 0, "clip_behavior", null]])", true},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.patch);
        const QImage image = patch(20, s.patch);
        EXPECT_EQ(isGreen(pixelAt(image, {21, 21})), s.cut);
        EXPECT_TRUE(isRed(pixelAt(image, {80, 60})));
        EXPECT_EQ(widgetOf(21)->element(), content);
    }
}

TEST_F(ContentClipTest, ContentChangesKeepTheCornersCut)
{
    // Only the content changes (a window's renderer repaints its area alone): the corners stay
    // cut.
    showSent(overBackdrop(container(R"("border_radius": 24)")));
    EXPECT_TRUE(isGreen(pixelAt(grab(), {21, 21})));
    for (const char *color : {"#0000ff", "#ff0000"}) {
        const QImage image = patch(21, std::string(R"([[0], [0, 0, "bgcolor", ")") + color + R"("]])");
        EXPECT_TRUE(isGreen(pixelAt(image, {21, 21}))) << color;
        // (Within a unit: the software renderer draws the cut content at a hair below full
        // opacity, surface_clip.cpp.)
        const QColor drawn = pixelAt(image, {80, 60}), expected(color);
        EXPECT_LE(std::abs(drawn.red() - expected.red()) + std::abs(drawn.green() - expected.green()) +
                      std::abs(drawn.blue() - expected.blue()),
                  3)
            << color;
    }
}

} // namespace
