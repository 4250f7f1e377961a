// The paint format: keys and defaults, gradients in canvas coordinates with their tile modes, the
// dash walk, and drawing with a paint (gradient ends, decal, blur spread, the blend modes built
// by hand).

#include "support/json_value.h"
#include "utils/decode_error.h"
#include "utils/paint_dash.h"
#include "utils/paint_format.h"
#include "utils/paint_painter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Tests for the paint format and its drawing. parsePaint and parsePaintGradient turn Values or
// JSON text into a Paint or a PaintGradient, dashPath cuts a path into dashes, and paintPath draws
// a path with a Paint through a QPainter. The parsing tests check defaults, every key, and which
// inputs give an empty result and which throw DecodeError. The dash tests flatten the result into
// contours and measure them. The drawing tests render into a 20 × 20 image, read pixels back, and
// compare colours within tolerances.
ColorScheme scheme()
{
    ColorScheme s;
    s.set(ColorRole::Primary, QColor(0x12, 0x34, 0x56));
    return s;
}

TEST(PaintFormat, DefaultsAndEveryKey)
{
    const ColorScheme s = scheme();
    // A null or non-map value gives a default Paint, not an empty result.
    EXPECT_EQ(parsePaint(Value(), &s), Paint{});
    EXPECT_EQ(parsePaint(Value(3), &s), Paint{});
    const Paint defaults;
    EXPECT_EQ(defaults.color, QColor(Qt::black));
    EXPECT_EQ(defaults.style, PaintStyle::Fill);
    EXPECT_EQ(defaults.strokeWidth, 0.0);
    EXPECT_EQ(defaults.strokeMiterLimit, 4.0);
    EXPECT_TRUE(defaults.antiAlias);

    // Every key at once. Style names ignore case ("STROKE"), the non-number "x" is dropped from
    // the dash pattern to leave [4, 2.5], and blur_image 2 sets sigmaX to 2.
    const Paint p = parsePaint(json(R"({"color": "primary", "blend_mode": "multiply", "anti_alias": false,
        "style": "STROKE", "stroke_width": 3, "stroke_cap": "round", "stroke_join": "bevel",
        "stroke_miter_limit": 7, "stroke_dash_pattern": [4, "x", 2.5], "blur_image": 2})"),
                               &s);
    EXPECT_EQ(p.color, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(p.blendMode, BlendMode::Multiply);
    EXPECT_FALSE(p.antiAlias);
    EXPECT_EQ(p.style, PaintStyle::Stroke);
    EXPECT_EQ(p.strokeWidth, 3.0);
    EXPECT_EQ(p.strokeCap, StrokeCap::Round);
    EXPECT_EQ(p.strokeJoin, StrokeJoin::Bevel);
    EXPECT_EQ(p.strokeMiterLimit, 7.0);
    EXPECT_EQ(p.dashPattern, (std::vector<double>{4, 2.5}));
    ASSERT_TRUE(p.blur);
    EXPECT_EQ(p.blur->sigmaX, 2.0);
    EXPECT_FALSE(p.gradient);
}

TEST(PaintFormat, DashPatternsThatCannotBeWalkedAreSolid)
{
    // Empty, all-zero and [-3, 0] patterns count as solid. [0, 4] counts as dashed even though its
    // dashes have zero length.
    for (const auto &[pattern, dashed] : std::vector<std::pair<std::vector<double>, bool>>{
             {{}, false}, {{0, 0}, false}, {{-3, 0}, false}, {{0, 4}, true}, {{10, 5}, true}}) {
        Paint p;
        p.dashPattern = pattern;
        EXPECT_EQ(p.dashed(), dashed) << pattern.size();
        QPainterPath line(QPointF(0, 0));
        line.lineTo(100, 0);
        // For a solid pattern, dashPath must return the path unchanged.
        if (!dashed) {
            EXPECT_EQ(dashPath(line, pattern), line);
        }
    }
}

TEST(PaintFormat, GradientsInCanvasCoordinates)
{
    const ColorScheme s = scheme();
    // Paint gradients use absolute canvas points. begin and end accept either a list or an {x, y}
    // map, and color_stops is kept when its length matches the colours.
    auto linear = parsePaintGradient(json(R"({"_type": "linear", "begin": [10, 20], "end": {"x": 30, "y": 40},
        "colors": ["red", "primary"], "color_stops": [0.2, 0.9], "tile_mode": "mirror"})"),
                                     &s);
    ASSERT_TRUE(linear);
    EXPECT_EQ(linear->begin, QPointF(10, 20));
    EXPECT_EQ(linear->end, QPointF(30, 40));
    EXPECT_EQ(linear->colors[1], QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(linear->stops, (std::vector<double>{0.2, 0.9}));
    EXPECT_EQ(linear->tileMode, TileMode::Mirror);

    // focal and focal_radius are read into the radial gradient alongside center and radius.
    auto radial = parsePaintGradient(json(R"({"_type": "radial", "center": [5, 6], "radius": 7, "focal": [1, 2],
        "focal_radius": 3, "colors": ["red", "blue"], "color_stops": [0.5]})"),
                                     &s);
    ASSERT_TRUE(radial);
    EXPECT_EQ(radial->center, QPointF(5, 6));
    EXPECT_EQ(radial->radius, 7.0);
    EXPECT_EQ(radial->focal, QPointF(1, 2));
    EXPECT_EQ(radial->focalRadius, 3.0);
    EXPECT_TRUE(radial->stops.empty()) << "stops that do not pair with the colours are ignored";

    // Without angles the sweep starts at 0 and ends at the value checked below; rotation is stored
    // as given.
    auto sweep = parsePaintGradient(json(R"({"_type": "sweep", "center": [0, 0], "colors": ["red", "blue"],
        "rotation": 1.5})"),
                                    &s);
    ASSERT_TRUE(sweep);
    EXPECT_EQ(sweep->startAngle, 0.0);
    EXPECT_DOUBLE_EQ(sweep->endAngle, 6.283185307179586);
    EXPECT_EQ(sweep->rotation, 1.5);

    // An unknown _type gives no gradient. A known type with no colours, or with an entry that is
    // not a colour, throws.
    EXPECT_FALSE(parsePaintGradient(json(R"({"_type": "conic", "colors": ["red"]})"), &s));
    EXPECT_THROW(parsePaintGradient(json(R"({"_type": "linear", "begin": [0, 0], "end": [1, 1]})"), &s), DecodeError);
    EXPECT_THROW(parsePaintGradient(json(R"({"_type": "linear", "colors": ["red", 5]})"), &s), DecodeError);
}

TEST(PaintFormat, TileModesOutsideTheGradient)
{
    // colorAt(t) with red at 0 and blue at 1; outside [0, 1] the tile mode decides. Repeated wraps
    // 1.25 to 0.25, giving 191 red and 64 blue. Mirror reflects it to 0.75, giving 64 red and 191
    // blue. Decal is transparent outside the range and interpolates inside it.
    PaintGradient g;
    g.colors = {QColor(255, 0, 0), QColor(0, 0, 255)};
    struct Case {
        TileMode mode;
        double t;
        QColor expected;
    };
    const std::vector<Case> cases{
        {TileMode::Clamp, -0.5, QColor(255, 0, 0)},        {TileMode::Clamp, 1.5, QColor(0, 0, 255)},
        {TileMode::Repeated, 1.25, QColor(191, 0, 64)},    {TileMode::Mirror, 1.25, QColor(64, 0, 191)},
        {TileMode::Decal, -0.01, QColor(Qt::transparent)}, {TileMode::Decal, 0.5, QColor(128, 0, 128)},
    };
    for (const Case &c : cases) {
        g.tileMode = c.mode;
        const QColor got = g.colorAt(c.t);
        // Colour channels may differ by 1 for rounding, but alpha must match exactly so that
        // decal's transparency is checked.
        EXPECT_NEAR(got.red(), c.expected.red(), 1) << int(c.mode) << " at " << c.t;
        EXPECT_NEAR(got.blue(), c.expected.blue(), 1) << int(c.mode) << " at " << c.t;
        EXPECT_EQ(got.alpha(), c.expected.alpha()) << int(c.mode) << " at " << c.t;
    }
}

// The lengths of the dashes of a dashed path, contour by contour.
std::vector<double> dashLengths(const QPainterPath &dashed)
{
    // Adds up the straight segments between the points flattenContours returns for each contour.
    std::vector<double> out;
    for (const std::vector<QPointF> &pts : flattenContours(dashed)) {
        double length = 0;
        for (size_t i = 1; i < pts.size(); ++i)
            length += QLineF(pts[i - 1], pts[i]).length();
        out.push_back(length);
    }
    return out;
}

TEST(PaintDash, RectangleDashesContinueAroundTheCorners)
{
    // A 40 × 20 rectangle (perimeter 120) with [10, 5]: dashes start every 15 along the outline,
    // straight through the corners, and the last one is cut at the end of the contour.
    QPainterPath rect;
    rect.addRect(0, 0, 40, 20);
    // 120 / 15 = 8 dashes. Each is a full 10, because the eighth runs from 105 to 115 and the gap
    // fills the rest.
    const std::vector<double> lengths = dashLengths(dashPath(rect, {10, 5}));
    ASSERT_EQ(lengths.size(), 8u);
    for (double l : lengths)
        EXPECT_NEAR(l, 10.0, 1e-6);
    // With [12, 4] the third dash runs from 32 along the top edge round the corner at 40 to 4
    // down the side.
    const std::vector<std::vector<QPointF>> dashes = flattenContours(dashPath(rect, {12, 4}));
    // With a period of 16, dashes start at 0, 16, 32 and so on up to 112, eight in all. The last
    // would run to 124, so it is cut at 120 to a length of 8.
    ASSERT_EQ(dashes.size(), 8u);
    EXPECT_EQ(dashes[2].front(), QPointF(32, 0));
    EXPECT_EQ(dashes[2][1], QPointF(40, 0));
    EXPECT_EQ(dashes[2].back(), QPointF(40, 4));
    EXPECT_NEAR(dashLengths(dashPath(rect, {12, 4})).back(), 8.0, 1e-6) << "the last dash is cut at the end";
}

TEST(PaintDash, ThePatternCarriesOverFromContourToContour)
{
    // Two 12-long lines with [4, 2, 6, 2]: each contour begins drawing, with the entry the
    // pattern has reached on the contour before.
    QPainterPath two(QPointF(0, 0));
    two.lineTo(12, 0);
    two.moveTo(0, 10);
    two.lineTo(12, 10);
    const std::vector<std::vector<QPointF>> dashes = flattenContours(dashPath(two, {4, 2, 6, 2}));
    // First contour: draw 4 (0–4), skip 2, draw 6 (6–12). Second: the pattern is at its last
    // entry, 2, drawn (0–2); then 4 skipped (2–6); then 2 drawn (6–8); then 6 skipped.
    ASSERT_EQ(dashes.size(), 4u);
    EXPECT_EQ(dashes[0].front(), QPointF(0, 0));
    EXPECT_EQ(dashes[0].back(), QPointF(4, 0));
    EXPECT_EQ(dashes[1].front(), QPointF(6, 0));
    EXPECT_EQ(dashes[1].back(), QPointF(12, 0));
    EXPECT_EQ(dashes[2].front(), QPointF(0, 10));
    EXPECT_EQ(dashes[2].back(), QPointF(2, 10));
    EXPECT_EQ(dashes[3].front(), QPointF(6, 10));
    EXPECT_EQ(dashes[3].back(), QPointF(8, 10));
}

TEST(PaintDash, CurvesAreMeasuredAlongTheirLength)
{
    // A circle of radius 50 (circumference ≈ 314.16) in dashes of 20 and gaps of 10: 11 dashes,
    // the last cut to ≈ 14.16.
    QPainterPath circle;
    circle.addEllipse(QPointF(0, 0), 50, 50);
    const std::vector<double> lengths = dashLengths(dashPath(circle, {20, 10}));
    ASSERT_EQ(lengths.size(), 11u);
    EXPECT_NEAR(lengths.front(), 20.0, 0.05);
    // The eleventh dash starts at 10 × 30 = 300 and ends at the circumference, so its length is
    // about 314.16 - 300.
    EXPECT_NEAR(lengths.back(), 2 * std::numbers::pi * 50 - 10 * 30, 0.2);
}

TEST(PaintDash, ABoundOnTheNumberOfDashes)
{
    QPainterPath line(QPointF(0, 0));
    line.lineTo(1e6, 0);
    // The third argument caps the dash count. A line of 1e6 in periods of 0.002 would give 500
    // million dashes, but only 1000 are made.
    EXPECT_EQ(flattenContours(dashPath(line, {0.001, 0.001}, 1000)).size(), 1000u);
}

// A 20 × 20 image drawn by `draw` over `background`.
QImage drawn(const std::function<void(QPainter &)> &draw, QColor background = Qt::transparent)
{
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    // The image starts filled with background, so pixels the draw leaves alone keep it.
    image.fill(background);
    QPainter p(&image);
    draw(p);
    return image;
}

TEST(PaintPainter, GradientsAtTheirEnds)
{
    // An empty scheme is enough here, because every colour is given in hex.
    const ColorScheme s;
    struct Case {
        const char *name;
        const char *gradient;
        QPoint at;
        QColor expected; // alpha 0: transparent
    };
    // The 10-wide linear cases: pixel 15 is at t = 1.5, so clamp holds blue and decal is
    // transparent. Repeated starts again at red at x = 10. Mirror at 19 reflects t of about 1.9
    // back to near 0.1, which is close to red.
    const std::vector<Case> cases{
        {"linear begin",
         R"({"_type": "linear", "begin": [0, 0], "end": [20, 0], "colors": ["#ff0000", "#0000ff"]})",
         {0, 10},
         QColor(255, 0, 0)},
        {"linear end",
         R"({"_type": "linear", "begin": [0, 0], "end": [20, 0], "colors": ["#ff0000", "#0000ff"]})",
         {19, 10},
         QColor(0, 0, 255)},
        {"linear clamp past end",
         R"({"_type": "linear", "begin": [0, 0], "end": [10, 0], "colors": ["#ff0000", "#0000ff"]})",
         {15, 10},
         QColor(0, 0, 255)},
        {"linear repeated",
         R"({"_type": "linear", "begin": [0, 0], "end": [10, 0], "colors": ["#ff0000", "#0000ff"], "tile_mode": "repeated"})",
         {10, 10},
         QColor(255, 0, 0)},
        {"linear mirror",
         R"({"_type": "linear", "begin": [0, 0], "end": [10, 0], "colors": ["#ff0000", "#0000ff"], "tile_mode": "mirror"})",
         {19, 10},
         QColor(255, 0, 0)},
        {"linear decal",
         R"({"_type": "linear", "begin": [0, 0], "end": [10, 0], "colors": ["#ff0000", "#0000ff"], "tile_mode": "decal"})",
         {15, 10},
         QColor(0, 0, 0, 0)},
        {"radial centre",
         R"({"_type": "radial", "center": [10, 10], "radius": 8, "colors": ["#00ff00", "#0000ff"]})",
         {10, 10},
         QColor(0, 255, 0)},
        {"radial decal outside",
         R"({"_type": "radial", "center": [10, 10], "radius": 5, "colors": ["#00ff00", "#0000ff"], "tile_mode": "decal"})",
         {1, 1},
         QColor(0, 0, 0, 0)},
        // A quarter sweep from 3 o'clock clockwise: just below 3 o'clock is the first colour,
        // 6 o'clock the last; clamp holds the last colour on round the circle.
        {"sweep start",
         R"({"_type": "sweep", "center": [10, 10], "start_angle": 0, "end_angle": 1.5707963, "colors": ["#ff0000", "#0000ff"]})",
         {18, 11},
         QColor(255, 0, 0)},
        {"sweep end",
         R"({"_type": "sweep", "center": [10, 10], "start_angle": 0, "end_angle": 1.5707963, "colors": ["#ff0000", "#0000ff"]})",
         {11, 18},
         QColor(0, 0, 255)},
        {"sweep clamp beyond",
         R"({"_type": "sweep", "center": [10, 10], "start_angle": 0, "end_angle": 1.5707963, "colors": ["#ff0000", "#0000ff"]})",
         {2, 10},
         QColor(0, 0, 255)},
        {"sweep decal beyond",
         R"({"_type": "sweep", "center": [10, 10], "start_angle": 0, "end_angle": 1.5707963, "colors": ["#ff0000", "#0000ff"], "tile_mode": "decal"})",
         {2, 10},
         QColor(0, 0, 0, 0)},
        // Rotated by a quarter turn, the start moves to 6 o'clock.
        {"sweep rotated",
         R"({"_type": "sweep", "center": [10, 10], "start_angle": 0, "end_angle": 1.5707963, "rotation": 1.5707963, "colors": ["#ff0000", "#0000ff"], "tile_mode": "decal"})",
         {9, 18},
         QColor(255, 0, 0)},
    };
    // Each case fills the whole image with the gradient and reads one pixel. Transparent
    // expectations check only alpha; the others allow 40 per channel.
    for (const Case &c : cases) {
        Paint paint;
        paint.gradient = parsePaintGradient(json(c.gradient), &s);
        QPainterPath all;
        all.addRect(0, 0, 20, 20);
        const QColor got = drawn([&](QPainter &p) { paintPath(p, all, paint, false); }).pixelColor(c.at);
        if (c.expected.alpha() == 0) {
            EXPECT_EQ(got.alpha(), 0) << c.name;
            continue;
        }
        EXPECT_NEAR(got.red(), c.expected.red(), 40) << c.name;
        EXPECT_NEAR(got.green(), c.expected.green(), 40) << c.name;
        EXPECT_NEAR(got.blue(), c.expected.blue(), 40) << c.name;
    }
}

TEST(PaintPainter, BlurSpreadsBeyondTheShape)
{
    QPainterPath square;
    // An 8 × 8 square spans 6 to 14, so pixel column 4 lies two pixels outside its left edge.
    square.addRect(6, 6, 8, 8);
    Paint sharp;
    Paint blurred;
    // Sigma 2 in both directions, with no tile mode.
    blurred.blur = Blur{2, 2, std::nullopt};
    const QImage a = drawn([&](QPainter &p) { paintPath(p, square, sharp, false); });
    const QImage b = drawn([&](QPainter &p) { paintPath(p, square, blurred, false); });
    // Without blur nothing reaches outside the square. With it the edge spreads outward, and the
    // centre drops below full opacity but stays above 150.
    EXPECT_EQ(a.pixelColor(4, 10).alpha(), 0);
    EXPECT_GT(b.pixelColor(4, 10).alpha(), 20) << "the blur reaches two pixels out";
    EXPECT_LT(b.pixelColor(10, 10).alpha(), 255);
    EXPECT_GT(b.pixelColor(10, 10).alpha(), 150);
}

TEST(PaintPainter, BlendModesQPainterLacks)
{
    // Over a half-grey background: "modulate" multiplies, "luminosity" keeps the background's
    // colour (grey stays grey) with the source's luminosity, "color" takes the source's hue and
    // saturation with the background's luminosity, and a native mode ("multiply") matches Qt's.
    const QColor grey(128, 128, 128);
    struct Case {
        BlendMode mode;
        QColor source;
        std::function<void(const QColor &)> check;
    };
    const std::vector<Case> cases{
        {BlendMode::Modulate, QColor(255, 0, 0),
         [](const QColor &c) {
             // Modulate multiplies channel by channel: red 255 × 128 / 255 ≈ 128, and green 0 ×
             // 128 = 0.
             EXPECT_NEAR(c.red(), 128, 2);
             EXPECT_EQ(c.green(), 0);
         }},
        {BlendMode::Luminosity, QColor(255, 255, 255),
         [](const QColor &c) {
             EXPECT_GT(c.red(), 250);
             EXPECT_NEAR(c.red(), c.blue(), 2);
         }},
        {BlendMode::Color, QColor(255, 0, 0),
         [](const QColor &c) {
             EXPECT_GT(c.red(), c.green() + 60);
             // The weights 0.3, 0.59 and 0.11 combine red, green and blue into a luminosity, which
             // must stay at the grey's 128 / 255 within 0.02.
             EXPECT_NEAR(0.3 * c.redF() + 0.59 * c.greenF() + 0.11 * c.blueF(), 128 / 255.0, 0.02);
         }},
        {BlendMode::Multiply, QColor(255, 0, 0),
         [](const QColor &c) {
             EXPECT_NEAR(c.red(), 128, 2);
             EXPECT_EQ(c.blue(), 0);
         }},
    };
    // Each mode paints a 10 × 10 square over grey and reads its centre; the corner (1, 1) must
    // stay untouched grey.
    for (const Case &c : cases) {
        Paint paint;
        paint.color = c.source;
        paint.blendMode = c.mode;
        QPainterPath inner;
        inner.addRect(5, 5, 10, 10);
        const QImage image = drawn([&](QPainter &p) { paintPath(p, inner, paint, false); }, grey);
        SCOPED_TRACE(int(c.mode));
        c.check(image.pixelColor(10, 10));
        EXPECT_EQ(image.pixelColor(1, 1), grey) << "outside the shape the background stays";
    }
}

} // namespace
