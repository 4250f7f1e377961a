/*
 * Blends one premultiplied color over another for every BlendMode, draws a glyph's coverage mask,
 * and mixes a blended color into a backdrop image by that coverage. blendCovered reads each
 * backdrop pixel, calls blendColors with the glyph color as source, and moves from the old pixel
 * toward the blend by the mask's alpha times the opacity. The compositing modes and Plus, Modulate
 * and Screen work on premultiplied values directly. The other modes unpremultiply both colors, mix
 * them through separable or nonSeparable, and composite the mix source-over.
 */
#include "controls/display/icon_blend_paint.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Rgb = std::array<float, 3>;

// ---- the blend functions of unpremultiplied colors ----------------------------------------------

float hardLight(float s, float b)
{
    // At or below 0.5 the source multiplies; above it, it screens with 2s − 1. For example, s =
    // 0.75 and b = 0.4 give 0.4 + 0.5 − 0.2 = 0.7.
    return s <= 0.5f ? 2 * s * b : b + (2 * s - 1) - b * (2 * s - 1);
}

float softLight(float s, float b)
{
    if (s <= 0.5f)
        return b - (1 - 2 * s) * b * (1 - b);
    // d is a cubic in b for dark backdrops and the square root above 0.25. The two pieces meet: at
    // b = 0.25 the cubic gives ((4 − 12)·0.25 + 4)·0.25 = 0.5, which is sqrt(0.25).
    const float d = b <= 0.25f ? ((16 * b - 12) * b + 4) * b : std::sqrt(b);
    return b + (2 * s - 1) * (d - b);
}

float separable(BlendMode mode, float s, float b)
{
    switch (mode) {
    case BlendMode::Multiply: return s * b;
    // Overlay is hard light with its operands swapped, so the backdrop, not the source, picks the
    // branch.
    case BlendMode::Overlay: return hardLight(b, s);
    case BlendMode::Darken: return std::min(s, b);
    case BlendMode::Lighten: return std::max(s, b);
    // A black backdrop stays 0, and a white source gives 1 before any division, so 1 − s is
    // positive when it is divided by.
    case BlendMode::ColorDodge: return b <= 0 ? 0 : s >= 1 ? 1 : std::min(1.0f, b / (1 - s));
    // The mirror of the dodge: a white backdrop stays 1, and a black source gives 0 before the
    // division by s.
    case BlendMode::ColorBurn: return b >= 1 ? 1 : s <= 0 ? 0 : 1 - std::min(1.0f, (1 - b) / s);
    case BlendMode::HardLight: return hardLight(s, b);
    case BlendMode::SoftLight: return softLight(s, b);
    case BlendMode::Difference: return std::abs(s - b);
    case BlendMode::Exclusion: return s + b - 2 * s * b;
    // Any mode not listed here takes the source color unchanged.
    default: return s;
    }
}

float lum(const Rgb &c)
{
    // The weights sum to 1, so a gray (x, x, x) has luminance x.
    return 0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2];
}

Rgb setLum(Rgb c, float l)
{
    // Every channel shifts by the same amount to reach luminance l. Channels that leave 0..1 are
    // then pulled toward L along the line through gray, which keeps the luminance.
    const float d = l - lum(c);
    for (float &x : c)
        x += d;
    const float L = lum(c);
    const float n = std::min({c[0], c[1], c[2]}), m = std::max({c[0], c[1], c[2]});
    for (float &x : c) {
        // n and m are taken before this loop, so every channel is scaled by the same factor. The L
        // − n > 0 and m − L > 0 tests keep the divisors positive.
        if (n < 0 && L - n > 0)
            x = L + (x - L) * L / (L - n);
        // For example, (1, 0.5, 0.5) has luminance 0.65. Set to 0.85, it becomes (1.2, 0.7, 0.7).
        // The factor 0.15 / 0.35 then brings it to about (1.0, 0.79, 0.79).
        if (m > 1 && m - L > 0)
            x = L + (x - L) * (1 - L) / (m - L);
    }
    return c;
}

float sat(const Rgb &c)
{
    return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
}

Rgb setSat(Rgb c, float s)
{
    const float n = std::min({c[0], c[1], c[2]}), m = std::max({c[0], c[1], c[2]});
    for (float &x : c)
        x = m > n ? (x - n) * s / (m - n) : 0;
    return c;
}

Rgb nonSeparable(BlendMode mode, const Rgb &s, const Rgb &b)
{
    // Hue takes the source's hue, Saturation the source's saturation, and Color the source's hue
    // and saturation; each keeps the backdrop's luminance. The default case, reached here only for
    // Luminosity, keeps the backdrop's color with the source's luminance.
    switch (mode) {
    case BlendMode::Hue: return setLum(setSat(s, sat(b)), lum(b));
    case BlendMode::Saturation: return setLum(setSat(b, sat(s)), lum(b));
    case BlendMode::Color: return setLum(s, lum(b));
    default: return setLum(b, lum(s)); // luminosity
    }
}

PremultipliedColor scaled(const PremultipliedColor &c, float f)
{
    return {c.r * f, c.g * f, c.b * f, c.a * f};
}

PremultipliedColor sum(const PremultipliedColor &x, const PremultipliedColor &y)
{
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}

} // namespace

PremultipliedColor PremultipliedColor::of(const QColor &color)
{
    // QColor components are unpremultiplied, so each is scaled by alpha; red 1.0 at alpha 0.5
    // stores r = 0.5.
    const float a = float(color.alphaF());
    return {float(color.redF()) * a, float(color.greenF()) * a, float(color.blueF()) * a, a};
}

PremultipliedColor blendColors(BlendMode mode, const PremultipliedColor &s, const PremultipliedColor &d)
{
    const float sa = s.a, da = d.a;
    switch (mode) {
    // Clear gives the all-zero color, fully transparent.
    case BlendMode::Clear: return {};
    case BlendMode::Src: return s;
    case BlendMode::Dst: return d;
    case BlendMode::SrcOver: return sum(s, scaled(d, 1 - sa));
    case BlendMode::DstOver: return sum(d, scaled(s, 1 - da));
    case BlendMode::SrcIn: return scaled(s, da);
    case BlendMode::DstIn: return scaled(d, sa);
    case BlendMode::SrcOut: return scaled(s, 1 - da);
    case BlendMode::DstOut: return scaled(d, 1 - sa);
    case BlendMode::SrcATop: return sum(scaled(s, da), scaled(d, 1 - sa));
    case BlendMode::DstATop: return sum(scaled(d, sa), scaled(s, 1 - da));
    case BlendMode::Xor: return sum(scaled(s, 1 - da), scaled(d, 1 - sa));
    case BlendMode::Plus:
        // Plus adds the premultiplied values and clamps each to 1.
        return {std::min(1.0f, s.r + d.r), std::min(1.0f, s.g + d.g), std::min(1.0f, s.b + d.b),
                std::min(1.0f, sa + da)};
    case BlendMode::Modulate: return {s.r * d.r, s.g * d.g, s.b * d.b, sa * da};
    case BlendMode::Screen:
        return {s.r + d.r - s.r * d.r, s.g + d.g - s.g * d.g, s.b + d.b - s.b * d.b, sa + da - sa * da};
    default: break;
    }
    // The rest blend the unpremultiplied colors where both are there and composite source-over.
    const Rgb cs{sa > 0 ? s.r / sa : 0, sa > 0 ? s.g / sa : 0, sa > 0 ? s.b / sa : 0};
    const Rgb cb{da > 0 ? d.r / da : 0, da > 0 ? d.g / da : 0, da > 0 ? d.b / da : 0};
    Rgb mixed;
    if (mode == BlendMode::Hue || mode == BlendMode::Saturation || mode == BlendMode::Color ||
        mode == BlendMode::Luminosity) {
        mixed = nonSeparable(mode, cs, cb);
    } else {
        for (size_t i = 0; i < 3; ++i)
            mixed[i] = separable(mode, cs[i], cb[i]);
    }
    // Where both colors are present (sa·da), the mixed color is used; where only one is, that one
    // shows through. An opaque source over an opaque backdrop gives just the mix at alpha 1. Over
    // a transparent backdrop, it gives the source.
    const float both = sa * da;
    return {s.r * (1 - da) + d.r * (1 - sa) + both * mixed[0], s.g * (1 - da) + d.g * (1 - sa) + both * mixed[1],
            s.b * (1 - da) + d.b * (1 - sa) + both * mixed[2], sa + da - both};
}

QImage glyphCoverage(const TextLayoutParams &layout, qreal width, const QTransform &toPixels, const QRect &pixels)
{
    // The mask starts fully transparent and is drawn with a white pen, so each pixel's alpha
    // equals the glyph's coverage there.
    QImage mask(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Item units map to device pixels, then shift so the top-left of pixels lands at the image
    // origin.
    p.setTransform(toPixels * QTransform::fromTranslate(-pixels.x(), -pixels.y()));
    p.setPen(Qt::white);
    PlainTextLines(layout, width).draw(p);
    return mask;
}

void blendCovered(QImage &backdrop, const QImage &coverage, const QColor &color, BlendMode mode, double opacity)
{
    const PremultipliedColor source = PremultipliedColor::of(color);
    // Only the overlap of the two images is touched, so the rest of a larger backdrop is left as
    // it was.
    const int w = std::min(backdrop.width(), coverage.width()), h = std::min(backdrop.height(), coverage.height());
    for (int y = 0; y < h; ++y) {
        auto *out = reinterpret_cast<QRgb *>(backdrop.scanLine(y));
        const auto *mask = reinterpret_cast<const QRgb *>(coverage.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // c is the pixel's coverage times the opacity. Uncovered pixels are skipped and keep
            // their exact stored value.
            const float c = float(qAlpha(mask[x]) / 255.0 * opacity);
            if (c <= 0)
                continue;
            const QRgb px = out[x];
            const PremultipliedColor d{qRed(px) / 255.0f, qGreen(px) / 255.0f, qBlue(px) / 255.0f, qAlpha(px) / 255.0f};
            const PremultipliedColor r = blendColors(mode, source, d);
            auto channel = [c](float from, float to) {
                // Each channel moves from the old value toward the blend by c and is rounded to a
                // byte. For example, 0.2 to 0.8 with c = 0.5 gives 0.5, stored as 128.
                return int(std::lround(std::clamp(from + (to - from) * c, 0.0f, 1.0f) * 255));
            };
            const int a = channel(d.a, r.a);
            // Each color channel is capped by alpha, so rounding cannot produce a component above
            // alpha in a premultiplied pixel.
            out[x] = qRgba(std::min(a, channel(d.r, r.r)), std::min(a, channel(d.g, r.g)),
                           std::min(a, channel(d.b, r.b)), a);
        }
    }
}
