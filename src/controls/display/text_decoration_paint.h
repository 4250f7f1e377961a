#pragma once

// TextDecorationPaint: the underline, overline and line-through of a plain text when they are
// not the solid lines in the text's color that Qt Quick draws: dotted, dashed, double or wavy
// ("decoration_style"), in "decoration_color", "decoration_thickness" times the font's line
// width. It lies over the Text item (whose font then draws no decoration) and follows its lines
// as the item lays them out (text_relayout.h).

#include "controls/display/text_relayout.h"
#include "utils/text_enums.h"

#include <QColor>
#include <QQuickPaintedItem>

#include <optional>

class TextDecorationPaint : public QQuickPaintedItem {
    Q_OBJECT

public:
    struct Lines {
        int decoration = 0; // the bits of TextDecoration
        TextDecorationStyle style = TextDecorationStyle::Solid;
        QColor color;
        double thickness = 1; // times the font's line width
        bool operator==(const Lines &) const = default;
    };

    // Whether Qt Quick cannot draw these decorations itself.
    static bool needed(const Lines &lines, const QColor &textColor);
    // Draws `lines` over the plain text `text` (making its item when it has none); a null
    // `lines` drops it.
    static void assign(QQuickItem *text, const TextLayoutParams &layout, const std::optional<Lines> &lines);

    void paint(QPainter *painter) override;

private:
    explicit TextDecorationPaint(QQuickItem *text);
    void follow();
    double margin() const;

    QQuickItem *text_;
    TextLayoutParams layout_;
    Lines lines_;
};
