// The CPU blur against the Gaussian it stands for: a sharp edge blurred with deviation σ must
// follow the normal distribution's curve across the edge, at small and large deviations.

#include "utils/image_blur.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A w × 1 image: black left of `edge`, white from it on.
QImage edgeImage(int w, int edge)
{
    QImage image(w, 3, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, x < edge ? 0xff000000 : 0xffffffff);
    return image;
}

double normalCdf(double x)
{
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

} // namespace

TEST(ImageBlur, AnEdgeFollowsTheGaussianCurve)
{
    for (const double sigma : {1.5, 4.0, 12.0}) {
        QImage image = edgeImage(200, 100);
        blurImage(image, sigma, 0);
        for (const int dx : {-2, -1, 0, 1, 2}) {
            const int x = 100 + int(std::round(dx * sigma));
            // Pixel x covers [x, x + 1): its center lies x + 0.5 - 100 from the edge.
            const double expected = 255 * normalCdf((x + 0.5 - 100) / sigma);
            EXPECT_NEAR(qRed(image.pixel(x, 1)), expected, 255 * 0.04) << "sigma " << sigma << " at " << dx << "σ";
        }
        // Opaque stays opaque.
        EXPECT_EQ(qAlpha(image.pixel(100, 1)), 255);
    }
}

TEST(ImageBlur, EdgesRepeatOrFadeToTransparent)
{
    QImage clamped = edgeImage(40, 0); // all white
    blurImage(clamped, 3, 3);
    EXPECT_EQ(clamped.pixel(0, 0), 0xffffffffu);

    QImage faded = edgeImage(40, 0);
    blurImage(faded, 3, 0, BlurEdges::Transparent);
    EXPECT_LT(qAlpha(faded.pixel(0, 1)), 200);
    EXPECT_EQ(qAlpha(faded.pixel(20, 1)), 255);
}

TEST(ImageBlur, TinyDeviationsLeaveTheImageAlone)
{
    QImage image = edgeImage(20, 10);
    const QImage before = image;
    blurImage(image, 0.2, 0.2);
    EXPECT_EQ(image, before);
}
