#pragma once

// Box decorations, decoration images, color filters and blur.

#include "protocol/value.h"
#include "utils/borders.h"
#include "utils/color_scheme.h"
#include "utils/geometry.h"
#include "utils/gradients.h"
#include "utils/heap_optional.h"
#include "utils/image_enums.h"
#include "utils/shadows.h"

#include <QColor>

#include <optional>
#include <vector>

struct ColorFilter {
    QColor color;
    BlendMode blendMode = BlendMode::SrcOver;
    friend bool operator==(const ColorFilter &, const ColorFilter &) = default;
};
// {"color", "blend_mode"}; both must be valid, else not set.
std::optional<ColorFilter> parseColorFilter(const Value &value, const ColorScheme *scheme);

struct DecorationImage {
    Value src; // an image source: a path, URL or base64 text, or bytes
    std::optional<ColorFilter> colorFilter;
    std::optional<BoxFit> fit;
    Alignment alignment = Alignment::center();
    ImageRepeat repeat = ImageRepeat::NoRepeat;
    bool matchTextDirection = false;
    double scale = 1.0;
    double opacity = 1.0;
    FilterQuality filterQuality = FilterQuality::Medium;
    bool invertColors = false;
    bool antiAlias = false;
};
// A map with a usable "src" (a non-empty text or byte array); otherwise not set.
std::optional<DecorationImage> parseDecorationImage(const Value &value, const ColorScheme *scheme);

struct BoxDecoration {
    BoxShape shape = BoxShape::Rectangle;
    std::optional<QColor> color;
    // The large parts live on the heap: most boxes have none of them.
    HeapOptional<DecorationImage> image;
    HeapOptional<Border> border;
    std::optional<BorderRadius> borderRadius;
    std::vector<BoxShadow> shadows;
    HeapOptional<Gradient> gradient;
    std::optional<BlendMode> blendMode;

    // The two rules of every decoration: a circle has no corner radius, and a blend mode needs
    // a color or a gradient to blend.
    void normalize();
};
// {"shape", "border_radius", "bgcolor", "gradient", "blend_mode", "border", "shadows", "image"}.
std::optional<BoxDecoration> parseBoxDecoration(const Value &value, const ColorScheme *scheme);
// A decoration assembled from separate properties, with the same two rules applied.
BoxDecoration boxDecorationFromDetails(BoxDecoration details);

struct Blur {
    double sigmaX = 0, sigmaY = 0;
    std::optional<TileMode> tileMode;
    friend bool operator==(const Blur &, const Blur &) = default;
};
// A number s → (s, s); [sx] → (sx, sx); [sx, sy, ...]; {"sigma_x", "sigma_y", "tile_mode"}; any
// other set value → (0, 0). An empty list throws DecodeError.
std::optional<Blur> parseBlur(const Value &value);
