#pragma once

// Paints: how a canvas shape (or a text style's glyphs) is drawn. A paint is a colour or a
// gradient, filled or stroked (width, caps, joins, miter limit, a dash pattern), optionally
// blurred, composed with a blend mode. Gradients here are in canvas coordinates, not fractions
// of a box as in decorations.

#include "protocol/value.h"
#include "utils/box_decoration.h"
#include "utils/color_scheme.h"
#include "utils/control_enums.h"
#include "utils/enums.h"
#include "utils/image_enums.h"

#include <QColor>
#include <QPointF>

#include <numbers>
#include <optional>
#include <vector>

enum class PaintStyle { Fill, Stroke };
template <> struct EnumTraits<PaintStyle> {
    static constexpr std::array<std::string_view, 2> names{"fill", "stroke"};
};

struct PaintGradient {
    enum class Type { Linear, Radial, Sweep };
    Type type = Type::Linear;
    std::vector<QColor> colors;
    std::vector<double> stops; // one per colour, ascending; empty: evenly spaced
    TileMode tileMode = TileMode::Clamp;
    // linear
    QPointF begin, end;
    // radial and sweep
    QPointF center;
    double radius = 0.0;
    std::optional<QPointF> focal;
    double focalRadius = 0.0;
    double startAngle = 0.0; // radians, clockwise from the positive x axis
    double endAngle = 2 * std::numbers::pi;
    double rotation = 0.0; // radians about `center`

    std::vector<double> effectiveStops() const;
    // The colour at gradient position `t` (0 at the first stop's place, 1 at the last), after
    // the tile mode: clamp holds the end colours, repeated wraps, mirror reflects, decal is
    // transparent outside 0…1.
    QColor colorAt(double t) const;
    friend bool operator==(const PaintGradient &, const PaintGradient &) = default;
};

struct Paint {
    QColor color = Qt::black;
    BlendMode blendMode = BlendMode::SrcOver;
    bool antiAlias = true;
    PaintStyle style = PaintStyle::Fill;
    double strokeWidth = 0.0; // 0: a hairline one device pixel wide
    StrokeCap strokeCap = StrokeCap::Butt;
    StrokeJoin strokeJoin = StrokeJoin::Miter;
    double strokeMiterLimit = 4.0; // longest miter as a multiple of the stroke width
    std::vector<double> dashPattern;
    std::optional<Blur> blur;
    std::optional<PaintGradient> gradient;

    // A pattern that can be walked: not empty and adding up to more than zero. Others draw the
    // outline solid.
    bool dashed() const;
    bool blurred() const { return blur && (blur->sigmaX > 0 || blur->sigmaY > 0); }
    friend bool operator==(const Paint &, const Paint &) = default;
};

// {"_type": "linear" | "radial" | "sweep", "colors", "color_stops", "tile_mode", ...}; another
// type, or not a map → not set. Colours must be colour texts (DecodeError otherwise); stops that
// are not numbers are dropped, and a stop list that then does not match the colours is ignored.
std::optional<PaintGradient> parsePaintGradient(const Value &value, const ColorScheme *scheme);

// A paint map; anything else is the default paint (opaque black fill). Colours use `scheme`.
Paint parsePaint(const Value &value, const ColorScheme *scheme);
