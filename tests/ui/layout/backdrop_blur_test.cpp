// A Container's "blur": what lies behind the box is blurred inside the box's shape, the content
// stays sharp on top. The same tests run in two programs: offscreen (the software renderer) and
// on an X server (OpenGL), one for each way the blur reads what lies behind.

#include "support/render_fixture.h"

#include <QGuiApplication>
#include <QSGRendererInterface>

namespace {

// Black on the left of x = 100, white on the right, and a Container (id 30) over the edge at
// (90, 50), 100 × 100, with `props` and a red 20 × 20 box in its middle.
std::string overEdge(const std::string &props)
{
    return R"({"_c": "Stack", "_i": 10, "width": 300, "height": 250, "_internals": {"host_positioned": true}, "controls": [
        {"_c": "Box", "_i": 11, "box_width": 100, "box_height": 200, "bgcolor": "#000000"},
        {"_c": "Box", "_i": 12, "box_width": 100, "box_height": 200, "left": 100, "bgcolor": "#ffffff"},
        {"_c": "Container", "_i": 30, "left": 90, "top": 50, "width": 100, "height": 100, "alignment": {"x": 0, "y": 0},
         "_internals": {"skip_properties": ["width", "height", "margin"]}, )" +
           props +
           R"(, "content": {"_c": "Box", "_i": 31, "box_width": 20, "box_height": 20, "bgcolor": "#ff0000"}}]})";
}

int gray(const QImage &image, QPoint p)
{
    return pixelAt(image, p).red();
}

class BackdropBlurTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // Each program must exercise its own reader, not fall back to the other one.
        const bool offscreen = QGuiApplication::platformName() == u"offscreen";
        ASSERT_EQ(window->rendererInterface()->graphicsApi(),
                  offscreen ? QSGRendererInterface::Software : QSGRendererInterface::OpenGL);
    }
};

} // namespace

TEST_F(BackdropBlurTest, BlursWhatLiesBehindInsideTheBoxAndKeepsTheContentSharp)
{
    show(overEdge(R"("blur": 6)"));
    QImage image = grab();
    saveForReview(image, "backdrop_blur");

    // Inside the box the edge is soft: gray on both sides, darker on the black side.
    const int left = gray(image, {97, 120}), right = gray(image, {103, 120});
    EXPECT_GT(left, 30);
    EXPECT_LT(right, 225);
    EXPECT_LT(left, right);
    // Beyond the box (above it) it stays sharp.
    EXPECT_LE(gray(image, {97, 30}), 8);
    EXPECT_GE(gray(image, {103, 30}), 247);
    // The content is drawn on top, unblurred.
    EXPECT_EQ(colorBounds(image, Qt::red), QRect(130, 90, 20, 20));
}

TEST_F(BackdropBlurTest, FollowsTheCornersAndGoesAwayWhenRemoved)
{
    show(overEdge(R"("blur": [6, 6], "border_radius": 40)"));
    QImage image = grab();
    saveForReview(image, "backdrop_blur_rounded");
    // Outside the rounded corner, inside the box's rectangle: sharp.
    EXPECT_LE(gray(image, {98, 52}), 8);
    EXPECT_GE(gray(image, {102, 52}), 247);
    // Along the middle of the left side: blurred.
    EXPECT_GT(gray(image, {98, 100}), 30);

    // A blur of zero and no blur both leave the edge sharp.
    for (const char *none : {R"([[0], [0, 0, "blur", 0]])", R"([[0], [0, 0, "blur", null]])"}) {
        image = patch(30, none);
        EXPECT_LE(gray(image, {98, 100}), 8) << none;
        EXPECT_GE(gray(image, {102, 100}), 247) << none;
    }
    // Back again, as a map with one direction only: horizontal blur, the vertical edge softens.
    image = patch(30, R"([[0], [0, 0, "blur", {"sigma_x": 6}]])");
    EXPECT_GT(gray(image, {98, 100}), 30);
}

TEST_F(BackdropBlurTest, AnEmptyListIsAnError)
{
    show(overEdge(R"("blur": [])"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return widgetOf(30) && widgetOf(30)->hasError(); }, 3000));
}

TEST_F(BackdropBlurTest, StaysUnderAColorFilterAndStillReadsWhatLiesBehind)
{
    // A filter that leaves the drawing as it is ("dst"): inside the filter's offscreen layer the
    // blur would read an empty texture and the edge would stay sharp.
    // The filter comes after the blur, so the blur item exists when the filter gathers the
    // container's drawing.
    show(overEdge(R"("blur": 6)"));
    const QImage image = patch(30, R"([[0], [0, 0, "color_filter", {"color": "#ff0000", "blend_mode": "dst"}]])");
    EXPECT_GT(gray(image, {97, 120}), 30);
    EXPECT_LT(gray(image, {103, 120}), 225);
    EXPECT_EQ(colorBounds(image, Qt::red), QRect(130, 90, 20, 20));
}

TEST_F(BackdropBlurTest, StaysInsideTheClipOfWhatHoldsIt)
{
    // The stack (300 wide, clipping) holds a black box wider than itself and a blurred container
    // that reaches out of it at x = 300: outside the stack nothing may be drawn, inside the blur
    // mixes the black with the white window beyond.
    show(R"({"_c": "Stack", "_i": 10, "width": 300, "height": 250, "_internals": {"host_positioned": true}, "controls": [
        {"_c": "Box", "_i": 11, "box_width": 400, "box_height": 200, "bgcolor": "#000000"},
        {"_c": "Container", "_i": 30, "left": 250, "top": 50, "width": 100, "height": 100, "blur": 6,
         "_internals": {"skip_properties": ["width", "height", "margin"]}}]})");
    const QImage image = grab();
    saveForReview(image, "backdrop_blur_clipped");
    EXPECT_EQ(gray(image, {303, 100}), 255);
    EXPECT_EQ(gray(image, {330, 100}), 255);
    EXPECT_LE(gray(image, {260, 100}), 8);
}
