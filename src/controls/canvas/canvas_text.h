#pragma once

// A canvas "Text" shape laid out once per change: the value (or its spans) in the style (the
// theme's medium body style under the given one; a style without colour keeps the body style's),
// wrapped at "max_width", cut after "max_lines" (the last line ending in "ellipsis" when one is
// given), lines aligned by "text_align" within the widest line. Painting puts the alignment's
// point of the text box on the anchor and turns it by "rotate" about the anchor.

#include "utils/geometry.h"
#include "utils/paint_format.h"
#include "utils/text_enums.h"

#include <QSizeF>
#include <QTextLayout>

#include <memory>
#include <optional>

class Control;
class QPainter;
struct Theme;

struct CanvasText {
    std::unique_ptr<QTextLayout> layout;
    QSizeF size;
    QPointF anchor;
    Alignment alignment = Alignment::topLeft();
    double rotate = 0;
    QColor color;
    std::optional<Paint> foreground;

    // The top left corner of the text box, the box's alignment point on the anchor.
    QPointF origin() const;
};

// Throws DecodeError for a style of the wrong kind.
std::shared_ptr<CanvasText> layoutCanvasText(const Control &shape, const Theme &theme, bool rtl);
void drawCanvasText(QPainter &painter, const CanvasText &text);
