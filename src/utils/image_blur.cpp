/*
 * Blurs in place with three box filters over each row, then over each column, of a premultiplied
 * ARGB32 image. blurAxis copies one line into a scratch buffer, takes three widths from boxWidths
 * and runs boxLine three times, swapping the two buffers after each pass so the latest result is
 * always in the first one when it is written back.
 */
#include "utils/image_blur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The widths of three box filters whose succession matches a Gaussian of deviation `sigma`:
// boxes of width w and w + 2 mixed so that their variances add up to sigma².
std::array<int, 3> boxWidths(double sigma)
{
    constexpr int n = 3;
    const double ideal = std::sqrt(12.0 * sigma * sigma / n + 1.0);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    // Example: sigma 2 gives ideal √17 ≈ 4.12, lower 3 (4 made odd), upper 5 and m = round(−24 /
    // −16) = 2, so the widths are 3, 3, 5; the first m filters take the lower width.
    const double m =
        std::round((12.0 * sigma * sigma - n * lower * lower - 4.0 * n * lower - 3.0 * n) / (-4.0 * lower - 4.0));
    std::array<int, 3> widths{};
    for (int i = 0; i < n; ++i)
        widths[i] = i < m ? lower : upper;
    return widths;
}

// One box filter of radius `r` over `count` pixels spaced `stride` apart, from `src` into `dst`.
void boxLine(const uint32_t *src, uint32_t *dst, int count, int stride, int r, BlurEdges edges)
{
    const int width = 2 * r + 1;
    auto at = [&](int i) -> uint32_t {
        if (i < 0 || i >= count) {
            if (edges == BlurEdges::Transparent)
                return 0;
            i = std::clamp(i, 0, count - 1);
        }
        return src[i * stride];
    };
    uint32_t sum[4] = {0, 0, 0, 0};
    // The four 8-bit channels of a pixel are summed in separate lanes; a sign of −1 wraps to the
    // unsigned maximum, and modular arithmetic turns that into a subtraction.
    auto add = [&](uint32_t p, int sign) {
        for (int c = 0; c < 4; ++c)
            sum[c] += uint32_t(sign) * ((p >> (8 * c)) & 0xff);
    };
    for (int i = -r; i <= r; ++i)
        add(at(i), 1);
    for (int i = 0; i < count; ++i) {
        uint32_t out = 0;
        for (int c = 0; c < 4; ++c)
            out |= ((sum[c] + uint32_t(width / 2)) / uint32_t(width)) << (8 * c);
        dst[i * stride] = out;
        add(at(i + r + 1), 1);
        add(at(i - r), -1);
    }
}

// Three box filters along one axis of every line.
void blurAxis(QImage &image, double sigma, bool horizontal, BlurEdges edges)
{
    if (sigma < 1.0 / 3.0)
        return;
    const int w = image.width(), h = image.height();
    // bytesPerLine may include padding past the last pixel, so the row step in pixels comes from
    // it rather than from the width.
    const int stride = int(image.bytesPerLine() / 4);
    const int lines = horizontal ? h : w, count = horizontal ? w : h;
    const int step = horizontal ? 1 : stride;
    std::vector<uint32_t> a(static_cast<size_t>(count)), b(static_cast<size_t>(count));
    auto *bits = reinterpret_cast<uint32_t *>(image.bits());
    const std::array<int, 3> widths = boxWidths(sigma);
    for (int line = 0; line < lines; ++line) {
        uint32_t *first = horizontal ? bits + ptrdiff_t(line) * stride : bits + line;
        for (int i = 0; i < count; ++i)
            a[size_t(i)] = first[ptrdiff_t(i) * step];
        for (const int width : widths) {
            // Stride 1 because the line already sits contiguously in the scratch buffer.
            boxLine(a.data(), b.data(), count, 1, (width - 1) / 2, edges);
            std::swap(a, b);
        }
        for (int i = 0; i < count; ++i)
            first[ptrdiff_t(i) * step] = a[size_t(i)];
    }
}

} // namespace

void blurImage(QImage &image, double sigmaX, double sigmaY, BlurEdges edges)
{
    if (image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    blurAxis(image, sigmaX, true, edges);
    blurAxis(image, sigmaY, false, edges);
}
