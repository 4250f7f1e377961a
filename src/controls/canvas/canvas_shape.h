#pragma once

// One canvas shape decoded from its control, ready to draw: what the drawing needs is worked out
// here once per change of the shape (paths built and dashed, paints read, text laid out), so a
// repaint only draws. Shapes of types the canvas does not know decode to nothing and are skipped.

#include "controls/canvas/canvas_text.h"
#include "utils/paint_format.h"

#include <QColor>
#include <QLineF>
#include <QPainterPath>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

class CanvasImageState;
class Control;
class QPainter;
struct Theme;

enum class PointMode { Points, Lines, Polygon };
template <> struct EnumTraits<PointMode> {
    static constexpr std::array<std::string_view, 3> names{"points", "lines", "polygon"};
};

struct CanvasShape {
    enum class Kind { Skip, Line, Path, Shadow, Color, Fill, Text, Image };
    Kind kind = Kind::Skip;
    Paint paint;
    bool stroke = false;  // Path: stroked rather than filled
    QLineF line;          // Line without a dash pattern
    QPainterPath path;    // Path (dashed when the paint says so); Shadow's path
    QColor color;         // Shadow, Color
    double elevation = 0; // Shadow
    bool transparentOccluder = false;
    std::shared_ptr<CanvasText> text;
    // Image
    QPointer<CanvasImageState> image;
    QPointF at;
    std::optional<QSizeF> imageSize;
};

// The drawing of `shape` under `theme` (the canvas's text direction `rtl`). Throws DecodeError
// for values of the wrong kind.
CanvasShape decodeCanvasShape(Control &shape, const Theme &theme, bool rtl);

// Draws `shape`; "Color" and "Fill" cover `clip`.
void drawCanvasShape(QPainter &painter, const CanvasShape &shape, const QRectF &clip);

// The outline of a point list in a point mode, as a fill path for "points" (a square, or a
// circle with round caps, of the stroke's width at each point) and as a stroke path otherwise.
QPainterPath pointsPath(const std::vector<QPointF> &points, PointMode mode, const Paint &paint);
