// Canvas: the shapes and paint settings drawn as pixels (a table of cases), the path elements,
// text placement, capture (kept under later drawing, its pixel ratio, PNG bytes equal to what
// the screen shows, cleared), "resize" throttled on the session's clock, a patch to one shape
// repainting without decoding the others again, images from bytes, the methods' errors.

#include "controls/canvas/canvas_image.h"
#include "controls/canvas/canvas_item.h"
#include "models/method_call.h"
#include "support/render_fixture.h"
#include "support/sent_tree.h"

#include <QBuffer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Expected colours for the pixel checks; every case reads white wherever nothing is drawn, so
// kWhite stands for the bare canvas.
const QColor kWhite(255, 255, 255), kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0);

// Every helper addresses control 10, and each showCanvas call shows a new tree with that same id,
// so canvas(), canvasPixels() and invoke() keep finding the canvas between cases.
class CanvasTest : public RenderTest {
protected:
    // A 100 × 80 canvas (10) with `shapes` (a JSON list), shown at the window's top left.
    QImage showCanvas(const std::string &shapes, const std::string &extra = {})
    {
        // `extra` is spliced in right after the height, so it must begin with a comma, e.g. `,
        // "on_resize": true`; an empty default leaves the object unchanged.
        show(sentTree(R"({"_c": "Canvas", "_i": 10, "width": 100, "height": 80)" + extra + R"(, "shapes": )" + shapes +
                      "}"));
        // Cropping to the canvas geometry makes every expected point canvas-local: (0, 0) is the
        // canvas's top-left pixel, not the window's.
        return grab().copy(geometryOf(10).toRect());
    }

    // qobject_cast yields null when the element is not a CanvasItem, which is why the capture and
    // decode tests assert canvas() before dereferencing it.
    CanvasItem *canvas() const { return qobject_cast<CanvasItem *>(widgetOf(10)->element()); }

    // Grabs a new frame on every call, so a check made after deliverPatch sees the repainted
    // result.
    QImage canvasPixels() { return grab().copy(geometryOf(10).toRect()); }

    // Calls the method with a 3000 ms timeout and waits up to as long again for the callback; when
    // no answer comes, the returned failure "no answer" makes the caller's error check fail
    // instead of touching an empty optional.
    MethodResult invoke(const QString &name, const Value &args = Value())
    {
        std::optional<MethodResult> result;
        backend->findControl(10)->invokeMethod(name, args, 3000, [&](MethodResult r) { result = r; });
        // qWaitFor spins the event loop, which is what lets the asynchronous callback run and fill
        // `result`.
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 3000));
        return result.value_or(MethodResult::failure("no answer"));
    }
};

// Compares red, green and blue separately and ignores alpha, so antialiased edges and gradient
// ends still match: (230, 20, 10) is near kRed because 25, 20 and 10 are all within 40.
bool near(const QColor &a, const QColor &b, int tolerance = 40)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Takes the keys without braces: paint(red) gives `"paint": {"color": "#ff0000"}`.
std::string paint(const std::string &keys)
{
    return R"("paint": {)" + keys + "}";
}

// One pixel case: the name goes into the trace and the failure message, `shapes` is the canvas's
// JSON list, and `expected` holds canvas-local points with the colour each must be near.
struct PixelCase {
    const char *name;
    std::string shapes;
    std::vector<std::pair<QPoint, QColor>> expected;
};

// Dash pattern [10, 5] repeats every 15 px: on 0–10, off 10–15, on 15–25, off 25–30, on 30–40,
// hence red at 5, 20 and 35 and white at 12 and 27. The plus blend adds green to the red
// background, giving yellow (255, 255, 0) at the left half only. The pie with use_center spans the
// quadrant below-right of centre (50, 40), since y grows downward.
TEST_F(CanvasTest, ShapesAndPaintSettingsAsPixels)
{
    const std::string red = R"("color": "#ff0000")";
    // Caps on a 10 px line ending at x = 80: butt stops at 80 (78 red, 83 white); square adds half
    // the width, reaching 85 (83 red, 87 white); round covers only points within 5 px of (80, 30),
    // so (84, 34), about 5.7 px away, is white. The joins meet at the apex (50, 20): a miter's tip
    // rises above it to y = 14, a bevel does not, and a miter limit of 1 turns the miter into a
    // bevel. The "bad" point and the unknown "other" mode are expected to still draw dots at the
    // two valid points.
    const std::vector<PixelCase> cases{
        {"a line with style fill is still a stroke",
         R"([{"_c": "Line", "x1": 10, "y1": 30, "x2": 90, "y2": 30, )" +
             paint(red + R"(, "stroke_width": 4, "style": "fill")") + "}]",
         {{{50, 30}, kRed}, {{50, 36}, kWhite}}},
        {"a filled circle",
         R"([{"_c": "Circle", "x": 50, "y": 40, "radius": 20, )" + paint(R"("color": "#0000ff")") + "}]",
         {{{50, 40}, kBlue}, {{50, 15}, kWhite}}},
        {"a stroked circle is hollow",
         R"([{"_c": "Circle", "x": 50, "y": 40, "radius": 20, )" +
             paint(R"("color": "#0000ff", "style": "stroke", "stroke_width": 4)") + "}]",
         {{{50, 40}, kWhite}, {{70, 40}, kBlue}}},
        {"a butt cap ends at the end",
         R"([{"_c": "Line", "x1": 20, "y1": 30, "x2": 80, "y2": 30, )" + paint(red + R"(, "stroke_width": 10)") + "}]",
         {{{78, 30}, kRed}, {{83, 30}, kWhite}}},
        {"a square cap reaches half the width further",
         R"([{"_c": "Line", "x1": 20, "y1": 30, "x2": 80, "y2": 30, )" +
             paint(red + R"(, "stroke_width": 10, "stroke_cap": "square")") + "}]",
         {{{83, 30}, kRed}, {{83, 34}, kRed}, {{87, 30}, kWhite}}},
        {"a round cap is round",
         R"([{"_c": "Line", "x1": 20, "y1": 30, "x2": 80, "y2": 30, )" +
             paint(red + R"(, "stroke_width": 10, "stroke_cap": "round")") + "}]",
         {{{83, 30}, kRed}, {{84, 34}, kWhite}}},
        {"a miter join comes to a point",
         R"([{"_c": "Path", "elements": [{"_type": "MoveTo", "x": 20, "y": 60}, {"_type": "LineTo", "x": 50, "y": 20}, {"_type": "LineTo", "x": 80, "y": 60}], )" +
             paint(red + R"(, "style": "stroke", "stroke_width": 10)") + "}]",
         {{{50, 14}, kRed}}},
        {"a bevel join is cut off",
         R"([{"_c": "Path", "elements": [{"_type": "MoveTo", "x": 20, "y": 60}, {"_type": "LineTo", "x": 50, "y": 20}, {"_type": "LineTo", "x": 80, "y": 60}], )" +
             paint(red + R"(, "style": "stroke", "stroke_width": 10, "stroke_join": "bevel")") + "}]",
         {{{50, 14}, kWhite}, {{50, 20}, kRed}}},
        {"a miter beyond its limit is beveled",
         R"([{"_c": "Path", "elements": [{"_type": "MoveTo", "x": 20, "y": 60}, {"_type": "LineTo", "x": 50, "y": 20}, {"_type": "LineTo", "x": 80, "y": 60}], )" +
             paint(red + R"(, "style": "stroke", "stroke_width": 10, "stroke_miter_limit": 1)") + "}]",
         {{{50, 14}, kWhite}}},
        {"a dash pattern of 10 and 5",
         R"([{"_c": "Line", "x1": 0, "y1": 30, "x2": 100, "y2": 30, )" +
             paint(red + R"(, "stroke_width": 4, "stroke_dash_pattern": [10, 5])") + "}]",
         {{{5, 30}, kRed}, {{12, 30}, kWhite}, {{20, 30}, kRed}, {{27, 30}, kWhite}, {{35, 30}, kRed}}},
        {"a rectangle with rounded corners",
         R"([{"_c": "Rect", "x": 10, "y": 10, "width": 80, "height": 60, "border_radius": 20, )" +
             paint(R"("color": "#00ff00")") + "}]",
         {{{12, 12}, kWhite}, {{50, 40}, kGreen}, {{50, 11}, kGreen}}},
        {"a rectangle with one rounded corner",
         R"([{"_c": "Rect", "x": 10, "y": 10, "width": 80, "height": 60, "border_radius": {"bottom_right": 20}, )" +
             paint(R"("color": "#00ff00")") + "}]",
         {{{11, 11}, kGreen}, {{88, 68}, kWhite}}},
        {"a linear gradient at its ends",
         R"([{"_c": "Rect", "x": 0, "y": 0, "width": 100, "height": 80, )" +
             paint(
                 R"("gradient": {"_type": "linear", "begin": [0, 0], "end": [100, 0], "colors": ["#ff0000", "#0000ff"]})") +
             "}]",
         {{{1, 40}, kRed}, {{98, 40}, kBlue}}},
        {"a stroke with a gradient",
         R"([{"_c": "Line", "x1": 0, "y1": 40, "x2": 100, "y2": 40, )" +
             paint(
                 R"("stroke_width": 6, "gradient": {"_type": "linear", "begin": [0, 0], "end": [100, 0], "colors": ["#ff0000", "#0000ff"]})") +
             "}]",
         {{{1, 40}, kRed}, {{98, 40}, kBlue}, {{50, 30}, kWhite}}},
        {"a colour fills the canvas",
         R"([{"_c": "Color", "color": "#00ff00"}])",
         {{{0, 0}, kGreen}, {{99, 79}, kGreen}}},
        {"a fill paints the canvas with its paint",
         R"([{"_c": "Fill", )" + paint(R"("color": "#0000ff")") + "}]",
         {{{0, 0}, kBlue}, {{99, 79}, kBlue}}},
        {"later shapes over earlier ones, a blend mode on top",
         R"([{"_c": "Color", "color": "#ff0000"}, {"_c": "Rect", "x": 0, "y": 0, "width": 50, "height": 80, )" +
             paint(R"("color": "#00ff00", "blend_mode": "plus")") + "}]",
         {{{10, 40}, QColor(255, 255, 0)}, {{90, 40}, kRed}}},
        {"points as a polygon are a connected line",
         R"([{"_c": "Points", "points": [[10, 10], [90, 10], [90, 70]], "point_mode": "POLYGON", )" +
             paint(red + R"(, "stroke_width": 4)") + "}]",
         {{{50, 10}, kRed}, {{90, 40}, kRed}, {{50, 40}, kWhite}}},
        {"points as lines pair them up",
         R"([{"_c": "Points", "points": [[10, 10], [90, 10], [90, 70]], "point_mode": "lines", )" +
             paint(red + R"(, "stroke_width": 4)") + "}]",
         {{{50, 10}, kRed}, {{90, 40}, kWhite}}},
        {"points as dots",
         R"([{"_c": "Points", "points": [[10, 10], [90, 10], "bad"], "point_mode": "other", )" +
             paint(red + R"(, "stroke_width": 6)") + "}]",
         {{{10, 10}, kRed}, {{90, 10}, kRed}, {{50, 10}, kWhite}}},
        {"a pie arc through the centre",
         R"([{"_c": "Arc", "x": 20, "y": 10, "width": 60, "height": 60, "start_angle": 0, "sweep_angle": 1.5707963, "use_center": true, )" +
             paint(red) + "}]",
         {{{60, 50}, kRed}, {{40, 30}, kWhite}, {{60, 30}, kWhite}}},
        {"an oval",
         R"([{"_c": "Oval", "x": 0, "y": 20, "width": 100, "height": 40, )" + paint(red) + "}]",
         {{{50, 40}, kRed}, {{3, 23}, kWhite}, {{50, 10}, kWhite}}},
    };
    // Each case calls showCanvas afresh, so shapes from the previous case do not remain under the
    // next one.
    for (const PixelCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = showCanvas(c.shapes);
        saveForReview(image, "canvas_case");
        // On failure the message prints the actual colour's hex name next to the point, which
        // shows how far off it was.
        for (const auto &[at, color] : c.expected)
            EXPECT_TRUE(near(image.pixelColor(at), color))
                << c.name << " at " << at.x() << "," << at.y() << ": " << image.pixelColor(at).name().toStdString();
    }
}

// The rectangle spans x 40–60, so x = 36 lies 4 px outside its left edge. It is white when sharp,
// and with blur_image 3 it is partly blue: the red channel drops below 240 but stays above 60.
TEST_F(CanvasTest, BlurSpreadsTheShapeOut)
{
    const QImage sharp =
        showCanvas(R"([{"_c": "Rect", "x": 40, "y": 30, "width": 20, "height": 20, "paint": {"color": "#0000ff"}}])");
    const QImage blurred = showCanvas(
        R"([{"_c": "Rect", "x": 40, "y": 30, "width": 20, "height": 20, "paint": {"color": "#0000ff", "blur_image": 3}}])");
    EXPECT_EQ(sharp.pixelColor(36, 40), kWhite);
    const QColor spread = blurred.pixelColor(36, 40);
    EXPECT_LT(spread.red(), 240) << "blue reaches out of the rectangle";
    EXPECT_GT(spread.red(), 60) << "but only partly";
}

TEST_F(CanvasTest, PathElements)
{
    // Wraps path elements in a Path drawn only as a 4 px red stroke, so the cases see outlines and
    // no fill.
    auto stroke = [](const std::string &elements) {
        return R"([{"_c": "Path", "elements": [)" + elements +
               R"(], "paint": {"color": "#ff0000", "style": "stroke", "stroke_width": 4}}])";
    };
    // For the curve from (10, 70) over (50, −10) to (90, 70) at t = ½, the midpoint's y is
    // (0.25·70 + w·0.5·(−10) + 0.25·70) / (0.5 + 0.5·w). For w = 1 that is 30, for w = 3 it is (35
    // − 15) / 2 = 10, and for w = 0 it is 70, a straight line. A QuadraticTo without "w" is
    // expected to behave as w = 0, and the "Bogus" element is expected to draw nothing. The ArcTo
    // of radius 30 between (20, 40) and (80, 40) is a half circle centred at (50, 40). With radius
    // 20 between (40, 40) and (60, 40), the centre sits √(400 − 100) ≈ 17 px off the chord, so the
    // long way tops out near y = 40 − 17 − 20.
    const std::vector<PixelCase> cases{
        // The curve of weight 1 is the quadratic Bézier: its middle is halfway to the control point.
        {"a conic of weight 1 is a quadratic",
         stroke(
             R"({"_type": "MoveTo", "x": 10, "y": 70}, {"_type": "Bogus", "x": 0, "y": 0}, {"_type": "QuadraticTo", "cp1x": 50, "cp1y": -10, "x": 90, "y": 70, "w": 1})"),
         {{{50, 30}, kRed}, {{50, 70}, kWhite}}},
        {"a conic of weight 0 is a straight line",
         stroke(
             R"({"_type": "MoveTo", "x": 10, "y": 70}, {"_type": "QuadraticTo", "cp1x": 50, "cp1y": -10, "x": 90, "y": 70})"),
         {{{50, 70}, kRed}, {{50, 30}, kWhite}}},
        {"a heavier conic bends further",
         stroke(
             R"({"_type": "MoveTo", "x": 10, "y": 70}, {"_type": "QuadraticTo", "cp1x": 50, "cp1y": -10, "x": 90, "y": 70, "w": 3})"),
         {{{50, 10}, kRed}, {{50, 30}, kWhite}}},
        {"an end-point arc clockwise goes over the top",
         stroke(R"({"_type": "MoveTo", "x": 20, "y": 40}, {"_type": "ArcTo", "x": 80, "y": 40, "radius": 30})"),
         {{{50, 10}, kRed}, {{50, 70}, kWhite}}},
        {"an end-point arc anticlockwise goes under",
         stroke(
             R"({"_type": "MoveTo", "x": 20, "y": 40}, {"_type": "ArcTo", "x": 80, "y": 40, "radius": 30, "clockwise": "FALSE"})"),
         {{{50, 10}, kWhite}, {{50, 70}, kRed}}},
        {"a large end-point arc of a small radius goes the long way",
         stroke(
             R"({"_type": "MoveTo", "x": 40, "y": 40}, {"_type": "ArcTo", "x": 60, "y": 40, "radius": 20, "large_arc": "True"})"),
         {{{50, 40 - 20 - 17}, kRed}}},
        {"a cubic, then closed",
         stroke(
             R"({"_type": "MoveTo", "x": 10, "y": 70}, {"_type": "CubicTo", "cp1x": 10, "cp1y": 10, "cp2x": 90, "cp2y": 10, "x": 90, "y": 70}, {"_type": "Close"})"),
         {{{50, 70}, kRed}, {{50, 25}, kRed}}},
        {"a sub-path shifted",
         stroke(
             R"({"_type": "SubPath", "x": 50, "y": 0, "elements": [{"_type": "MoveTo", "x": 0, "y": 10}, {"_type": "LineTo", "x": 40, "y": 10}]})"),
         {{{70, 10}, kRed}, {{30, 10}, kWhite}}},
        {"an arc element starts a sub-path",
         stroke(
             R"({"_type": "MoveTo", "x": 0, "y": 0}, {"_type": "Arc", "x": 20, "y": 10, "width": 60, "height": 60, "start_angle": 3.14159, "sweep_angle": 3.14159})"),
         {{{50, 10}, kRed}, {{10, 5}, kWhite}}},
        {"ovals and rectangles",
         stroke(
             R"({"_type": "Oval", "x": 10, "y": 10, "width": 30, "height": 30}, {"_type": "Rect", "x": 60, "y": 10, "width": 30, "height": 30, "border_radius": 0})"),
         {{{25, 10}, kRed}, {{60, 25}, kRed}, {{50, 25}, kWhite}}},
    };
    // Same pattern as the paint cases: a new canvas per case, each expected point checked with the
    // default tolerance.
    for (const PixelCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = showCanvas(c.shapes);
        for (const auto &[at, color] : c.expected)
            EXPECT_TRUE(near(image.pixelColor(at), color))
                << c.name << " at " << at.x() << "," << at.y() << ": " << image.pixelColor(at).name().toStdString();
    }
}

// Alignment (0, 0) centres the text's box on its anchor (50, 40). A quarter turn about that anchor
// keeps the centre in place but swaps the box's long side from width to height.
TEST_F(CanvasTest, TextSitsOnItsAnchorByAlignmentAndTurnsAboutIt)
{
    const std::string text = R"([{"_c": "Text", "x": 50, "y": 40, "value": "MMMM", "alignment": {"x": 0, "y": 0},
        "style": {"size": 16, "color": "#ff0000"})";
    // The 60 tolerance lets antialiased glyph edges count toward the red bounds.
    const QRect flat = colorBounds(showCanvas(text + "}]"), kRed, 60);
    ASSERT_FALSE(flat.isEmpty());
    EXPECT_NEAR(flat.center().x(), 50, 3);
    EXPECT_NEAR(flat.center().y(), 40, 4);
    EXPECT_GT(flat.width(), flat.height());

    const QRect turned = colorBounds(showCanvas(text + R"(, "rotate": 1.5707963}])"), kRed, 60);
    ASSERT_FALSE(turned.isEmpty());
    EXPECT_NEAR(turned.center().x(), 50, 4);
    EXPECT_NEAR(turned.center().y(), 40, 3);
    EXPECT_GT(turned.height(), turned.width());

    // Top-left alignment puts the box's corner on the anchor; max_width wraps.
    const QRect corner = colorBounds(showCanvas(R"([{"_c": "Text", "x": 10, "y": 10, "value": "MM MM",
        "max_width": 40, "style": {"size": 16, "color": "#ff0000"}}])"),
                                     kRed, 60);
    // The default alignment puts the box's top-left corner on (10, 10); the bounds start a few
    // pixels to the right because of the glyphs' side bearing. With max_width 40, "MM MM" wraps
    // onto a second line, so the height exceeds 24 at size 16.
    EXPECT_GE(corner.left(), 10);
    EXPECT_LE(corner.left(), 13);
    EXPECT_GT(corner.height(), 24) << "two lines";
}

TEST_F(CanvasTest, TextWithAForegroundPaint)
{
    const QImage image = showCanvas(R"([{"_c": "Text", "x": 0, "y": 0, "value": "MMMMMMM",
        "style": {"size": 30, "color": "#00ff00", "foreground": {"gradient": {"_type": "linear", "begin": [0, 0],
        "end": [100, 0], "colors": ["#ff0000", "#0000ff"]}}}}])");
    // Green (#00ff00) is the style's colour. No green pixel means the gradient foreground is used
    // instead of it, and red lying left of blue follows the gradient running from x = 0 to x =
    // 100.
    EXPECT_TRUE(colorBounds(image, kGreen, 60).isEmpty()) << "the paint replaces the colour";
    const QRect reds = colorBounds(image, kRed, 70), blues = colorBounds(image, kBlue, 70);
    ASSERT_FALSE(reds.isEmpty());
    ASSERT_FALSE(blues.isEmpty());
    EXPECT_LT(reds.left(), blues.left());
}

TEST_F(CanvasTest, ATextControlDrawsItsGlyphsWithTheForegroundPaint)
{
    // The same paint format on a Text control's style: a gradient across the glyphs in place of
    // the colour; a stroke leaves the glyphs' insides empty.
    show(sentTree(R"({"_c": "Text", "_i": 10, "value": "MMMMMMM", "style": {"size": 30, "color": "#00ff00",
        "foreground": {"gradient": {"_type": "linear", "begin": [0, 0], "end": [120, 0],
        "colors": ["#ff0000", "#0000ff"]}}}})"));
    QImage image = grab().copy(geometryOf(10).toRect());
    saveForReview(image, "text_foreground");
    EXPECT_TRUE(colorBounds(image, kGreen, 60).isEmpty()) << "the paint replaces the colour";
    const QRect reds = colorBounds(image, kRed, 70), blues = colorBounds(image, kBlue, 70);
    ASSERT_FALSE(reds.isEmpty());
    ASSERT_FALSE(blues.isEmpty());
    EXPECT_LT(reds.left(), blues.left());

    // Counts dark pixels by the red channel alone, which works here because the glyphs are black
    // on a light background.
    auto inked = [](const QImage &img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixelColor(x, y).red() < 128;
        return n;
    };
    // Each show replaces control 10, so the filled and stroked versions are measured on the same
    // text in the same place.
    show(sentTree(R"({"_c": "Text", "_i": 10, "value": "MMMMMMM", "style": {"size": 30,
        "foreground": {"color": "#000000"}}})"));
    const int filled = inked(grab().copy(geometryOf(10).toRect()));
    show(sentTree(R"({"_c": "Text", "_i": 10, "value": "MMMMMMM", "style": {"size": 30,
        "foreground": {"color": "#000000", "style": "stroke", "stroke_width": 1}}})"));
    const int stroked = inked(grab().copy(geometryOf(10).toRect()));
    EXPECT_GT(filled, 0);
    EXPECT_GT(stroked, 0);
    EXPECT_LT(stroked, filled) << "outlines ink less than filled glyphs";
}

TEST_F(CanvasTest, CaptureKeepsThePixelsUnderLaterDrawing)
{
    showCanvas(
        R"([{"_c": "Color", "color": "#336699"}, {"_c": "Rect", "_i": 21, "x": 10, "y": 10, "width": 30, "height": 30,
        "paint": {"color": "#ff0000"}}])");
    // Asking for the capture before any capture is not an error; it answers null.
    EXPECT_FALSE(invoke("get_capture").error);
    EXPECT_TRUE(invoke("get_capture").value.isNull()) << "no capture yet";

    ASSERT_FALSE(invoke("capture", Value(ValueMap{{"pixel_ratio", Value(1)}})).error);
    const MethodResult png = invoke("get_capture");
    ASSERT_FALSE(png.error);
    ASSERT_TRUE(png.value.isBytes());
    const QImage captured = QImage::fromData(png.value.toByteArray(), "PNG");
    // Ratio 1 keeps the canvas's own 100 × 80 size.
    ASSERT_EQ(captured.size(), QSize(100, 80));
    // The PNG is what the screen shows.
    const QImage screen = canvasPixels();
    int differing = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            differing += !near(captured.pixelColor(x, y), screen.pixelColor(x, y), 3);
    EXPECT_EQ(differing, 0);

    // The shapes go; the flattened picture stays under what is drawn next.
    deliverPatch(
        10,
        R"([[0], [0, 0, "shapes", [{"_c": "Circle", "_i": 30, "x": 80, "y": 60, "radius": 10, "paint": {"color": "#00ff00"}}]]])");
    // The rectangle is gone from the shapes, yet its red and the #336699 background still show,
    // because the capture is painted under the new circle.
    const QImage after = canvasPixels();
    EXPECT_TRUE(near(after.pixelColor(20, 20), kRed));
    EXPECT_TRUE(near(after.pixelColor(60, 20), QColor(0x33, 0x66, 0x99)));
    EXPECT_TRUE(near(after.pixelColor(80, 60), kGreen));

    // A second capture flattens the first with the new shapes.
    ASSERT_FALSE(invoke("capture", Value(ValueMap{{"pixel_ratio", Value(2)}})).error);
    ASSERT_TRUE(canvas());
    // Ratio 2 doubles both sides, so canvas point (20, 20) becomes (40, 40) and the circle's
    // centre (80, 60) becomes (160, 120).
    EXPECT_EQ(canvas()->captureImage().size(), QSize(200, 160));
    const QImage twice = QImage::fromData(invoke("get_capture").value.toByteArray(), "PNG");
    EXPECT_EQ(twice.size(), QSize(200, 160));
    EXPECT_TRUE(near(twice.pixelColor(40, 40), kRed));
    EXPECT_TRUE(near(twice.pixelColor(160, 120), kGreen));

    ASSERT_FALSE(invoke("clear_capture").error);
    EXPECT_TRUE(invoke("get_capture").value.isNull());
    // Once the capture is cleared, only the circle remains, so the old rectangle's place reads
    // white.
    EXPECT_TRUE(near(canvasPixels().pixelColor(20, 20), kWhite)) << "the flattened picture is gone";
}

TEST_F(CanvasTest, CaptureRatioTruncatesAndNeedsShapesAndASize)
{
    showCanvas("[]");
    // An empty shape list makes capture succeed while storing nothing.
    ASSERT_FALSE(invoke("capture").error);
    EXPECT_TRUE(invoke("get_capture").value.isNull()) << "nothing to capture without shapes";

    showCanvas(R"([{"_c": "Color", "color": "#ff0000"}])");
    ASSERT_FALSE(invoke("capture", Value(ValueMap{{"pixel_ratio", Value(1.5)}})).error);
    // The size is truncated, not rounded: at 1.5 it is 150 × 120; at 0.333 it is 33.3 → 33 and
    // 26.64 → 26, where rounding would give 27.
    EXPECT_EQ(canvas()->captureImage().size(), QSize(150, 120));
    ASSERT_FALSE(invoke("capture", Value(ValueMap{{"pixel_ratio", Value(0.333)}})).error);
    EXPECT_EQ(canvas()->captureImage().size(), QSize(33, 26));
}

TEST_F(CanvasTest, UnknownMethodsFail)
{
    showCanvas("[]");
    const MethodResult r = invoke("paint_it_black");
    ASSERT_TRUE(r.error);
    // The error names the canvas and repeats the unknown method name as given.
    EXPECT_EQ(*r.error, QStringLiteral("Unknown Canvas method: paint_it_black"));
}

TEST_F(CanvasTest, APatchToOneShapeRepaintsWithoutDecodingTheOthers)
{
    showCanvas(R"([{"_c": "Rect", "_i": 21, "x": 0, "y": 0, "width": 30, "height": 30, "paint": {"color": "#ff0000"}},
        {"_c": "Rect", "_i": 22, "x": 35, "y": 0, "width": 30, "height": 30, "paint": {"color": "#ff0000"}},
        {"_c": "Rect", "_i": 23, "x": 70, "y": 0, "width": 30, "height": 30, "paint": {"color": "#ff0000"}}])");
    ASSERT_TRUE(canvas());
    // Showing three shapes decodes each one once, so the counter starts at 3.
    const quint64 before = canvas()->decodeCount();
    EXPECT_EQ(before, 3u);

    // The patch goes to the shape's own id (22), not to the canvas, and only that shape is decoded
    // again: one more decode. The neighbour at (15, 15) stays red.
    deliverPatch(22, R"([[0], [0, 0, "paint", {"color": "#0000ff"}]])");
    const QImage image = canvasPixels();
    EXPECT_TRUE(near(image.pixelColor(50, 15), kBlue));
    EXPECT_TRUE(near(image.pixelColor(15, 15), kRed));
    EXPECT_EQ(canvas()->decodeCount(), before + 1);

    // A new shape in the list decodes only itself.
    deliverPatch(10, R"([[0], [0, 0, "shapes", [{"_c": "Rect", "_i": 21}, {"_c": "Rect", "_i": 22},
        {"_c": "Circle", "_i": 24, "x": 50, "y": 60, "radius": 10}]]])");
    // Forces a paint so that any decoding triggered by the patch has happened before the count is
    // read.
    canvasPixels();
    EXPECT_LE(canvas()->decodeCount(), before + 4);
}

TEST_F(CanvasTest, ResizeIsReportedAtMostOncePerInterval)
{
    // The fake clock must be set before start() so the session reads clockMs; time then moves only
    // when the test changes it.
    fakeClock = true;
    clockMs = 1000;
    start();
    showCanvas("[]", R"(, "on_resize": true)");
    ASSERT_TRUE(waitForEvent("resize"));
    std::vector<ControlEventBody> sent = events("resize");
    // The first paint reports the canvas's own size, 100 × 80.
    ASSERT_EQ(sent.size(), 1u) << "the first paint reports";
    EXPECT_EQ(sent[0].data["w"].toDouble(), 100.0);
    EXPECT_EQ(sent[0].data["h"].toDouble(), 80.0);

    // Within the interval (10 ms) a new size is not reported...
    clockMs += 5;
    deliverPatch(10, R"([[0], [0, 0, "width", 120]])");
    grab();
    EXPECT_EQ(events("resize").size(), 1u);
    // ...a paint after it is.
    clockMs += 20;
    deliverPatch(10, R"([[0], [0, 0, "width", 130]])");
    grab();
    sent = events("resize");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].data["w"].toDouble(), 130.0);
    // The same size again is not reported.
    clockMs += 20;
    // Changing only the shapes keeps the size at 130 × 80; even with the interval passed, an
    // unchanged size is not reported.
    deliverPatch(10, R"([[0], [0, 0, "shapes", [{"_c": "Color", "_i": 50, "color": "red"}]]])");
    grab();
    EXPECT_EQ(events("resize").size(), 2u);
}

TEST_F(CanvasTest, ImagesFromBytesLoadAndReloadWhenTheSourceChanges)
{
    // Builds a solid 4 × 4 PNG and returns it as bare base64. The later patch sends a data URI
    // instead, so both forms of src are exercised.
    auto png = [](QColor color) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes.toBase64().toStdString();
    };
    showCanvas(R"([{"_c": "Image", "_i": 40, "x": 10, "y": 10, "width": 40, "height": 40, "src": ")" + png(kRed) +
               R"("}])");
    // Loading is asynchronous, so the test polls until the 40 × 40 image at (10, 10) covers (30,
    // 30); (60, 30) lies outside it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return near(canvasPixels().pixelColor(30, 30), kRed); }, 3000));
    EXPECT_TRUE(near(canvasPixels().pixelColor(60, 30), kWhite));

    deliverPatch(40, R"([[0], [0, 0, "src", "data:image/png;base64,)" + png(kBlue) + R"("]])");
    EXPECT_TRUE(QTest::qWaitFor([&] { return near(canvasPixels().pixelColor(30, 30), kBlue); }, 3000));

    // Without a size the picture takes its own pixel size; a broken source draws nothing and
    // keeps its error.
    deliverPatch(40, R"([[0], [0, 0, "width", null]])");
    EXPECT_TRUE(QTest::qWaitFor([&] { return near(canvasPixels().pixelColor(30, 30), kWhite); }, 3000));
    EXPECT_TRUE(near(canvasPixels().pixelColor(12, 12), kBlue));
    // A number as src cannot be decoded as image data.
    deliverPatch(40, R"([[0], [0, 0, "src", 12]])");
    CanvasImageState *state = CanvasImageState::of(*backend->findControl(40));
    // Each poll paints through canvasPixels, so the canvas keeps rendering while the wait lasts;
    // the wait ends once loading has stopped and an error is recorded.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            canvasPixels();
            return !state->loading() && !state->error().isEmpty();
        },
        3000));
    EXPECT_TRUE(state->error().startsWith(u"Error decoding src")) << state->error().toStdString();
    // A failed source draws nothing, so the earlier blue pixels are gone.
    EXPECT_TRUE(near(canvasPixels().pixelColor(12, 12), kWhite));
}

} // namespace
