// Decoration images painted into a box: the fits, alignment, repeat, color filter and inversion,
// checked on the pixels of a small painted image.

#include "utils/decoration_image_paint.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A 20 × 10 image: red left half, blue right half.
QImage halves()
{
    QImage image(20, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.fillRect(0, 0, 10, 10, Qt::red);
    p.fillRect(10, 0, 10, 10, Qt::blue);
    return image;
}

// `d` painted into a white 40 × 40 canvas, in the box (0, 0, 40, 40), without smoothing (so
// that every pixel is one of the image's).
QImage paint(DecorationImage d, QImage image = halves())
{
    d.filterQuality = FilterQuality::None;
    QImage canvas(40, 40, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    paintDecorationImage(p, QRectF(0, 0, 40, 40), image, d);
    return canvas;
}

QRect boundsOf(const QImage &image, QRgb color)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (color & 0xffffff))
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

TEST(DecorationImagePaint, FitsSizeTheImageAsTheirNamesSay)
{
    struct Case {
        std::optional<BoxFit> fit;
        QRect red, blue; // where each half lands in the 40 × 40 box
    };
    const Case cases[] = {
        {BoxFit::Fill, {0, 0, 20, 40}, {20, 0, 20, 40}},
        {BoxFit::Contain, {0, 10, 20, 20}, {20, 10, 20, 20}},
        {BoxFit::Cover, {0, 0, 20, 40}, {20, 0, 20, 40}}, // the middle 10 × 10 of the image, enlarged
        {BoxFit::FitWidth, {0, 10, 20, 20}, {20, 10, 20, 20}},
        {BoxFit::FitHeight, {0, 0, 20, 40}, {20, 0, 20, 40}},
        {BoxFit::None, {10, 15, 10, 10}, {20, 15, 10, 10}},
        {std::nullopt, {10, 15, 10, 10}, {20, 15, 10, 10}}, // shrinks to fit, never grows
    };
    for (const Case &c : cases) {
        DecorationImage d;
        d.fit = c.fit;
        const QImage out = paint(d);
        const std::string name = c.fit ? std::to_string(int(*c.fit)) : "default";
        EXPECT_EQ(boundsOf(out, qRgb(255, 0, 0)), c.red) << name;
        EXPECT_EQ(boundsOf(out, qRgb(0, 0, 255)), c.blue) << name;
    }
}

TEST(DecorationImagePaint, AlignmentScaleAndRepeatPlaceTheTiles)
{
    DecorationImage d;
    d.alignment = Alignment::topLeft();
    EXPECT_EQ(boundsOf(paint(d), qRgb(255, 0, 0)), QRect(0, 0, 10, 10));

    // Scale 2: the image counts as 10 × 5.
    d.scale = 2;
    EXPECT_EQ(boundsOf(paint(d), qRgb(0, 0, 255)), QRect(5, 0, 5, 5));

    // Repeated along x from the aligned tile: four tiles fill the first 5 rows.
    d.repeat = ImageRepeat::RepeatX;
    const QImage row = paint(d);
    EXPECT_EQ(boundsOf(row, qRgb(255, 0, 0)), QRect(0, 0, 35, 5));
    EXPECT_EQ(row.pixel(20, 20), qRgb(255, 255, 255));
    d.repeat = ImageRepeat::Repeat;
    EXPECT_EQ(boundsOf(paint(d), qRgb(0, 0, 255)), QRect(5, 0, 35, 40));
}

TEST(DecorationImagePaint, ColorFilterAndInversionChangeThePixels)
{
    DecorationImage d;
    d.fit = BoxFit::Fill;
    d.colorFilter = ColorFilter{QColor(0, 255, 0), BlendMode::SrcIn};
    EXPECT_EQ(boundsOf(paint(d), qRgb(0, 255, 0)), QRect(0, 0, 40, 40)); // a tint keeps the shape

    d.colorFilter.reset();
    d.invertColors = true;
    const QImage inverted = paint(d);
    EXPECT_EQ(boundsOf(inverted, qRgb(0, 255, 255)), QRect(0, 0, 20, 40));  // red → cyan
    EXPECT_EQ(boundsOf(inverted, qRgb(255, 255, 0)), QRect(20, 0, 20, 40)); // blue → yellow
}
