#pragma once

// TextDecorationPaint: the underlines, overlines and line-throughs of a text when they are not
// the solid lines in the text's color that Qt Quick draws: dotted, dashed, double or wavy
// ("decoration_style"), in "decoration_color", "decoration_thickness" times the font's line
// width. It lies over the Text item and follows its lines as the item lays them out
// (text_relayout.h): for plain text the whole text (whose font then draws no decoration), for
// rich text the runs of the spans whose decorations it draws (their own markup then draws none).

#include "controls/display/text_relayout.h"
#include "utils/text_enums.h"

#include <QColor>
#include <QQuickPaintedItem>

#include <optional>
#include <vector>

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
    // A run of rich text, the document's characters [start, end), with its lines.
    struct Run {
        int start = 0, end = 0;
        Lines lines;
        double fontSize = 0; // the run's font size in pixels (for the room its lines take)
        bool operator==(const Run &) const = default;
    };

    // Whether Qt Quick cannot draw these decorations itself.
    static bool needed(const Lines &lines, const QColor &textColor);
    // Draws `lines` over the plain text `text` (making its item when it has none); a null
    // `lines` drops it.
    static void assign(QQuickItem *text, const TextLayoutParams &layout, const std::optional<Lines> &lines);
    // Draws the runs over the rich text `text` (its layout's html); no runs drop the item.
    static void assign(QQuickItem *text, const TextLayoutParams &layout, const std::vector<Run> &runs);

    void paint(QPainter *painter) override;

private:
    explicit TextDecorationPaint(QQuickItem *text);
    static void set(QQuickItem *text, const TextLayoutParams &layout, std::vector<Run> runs);
    void follow();
    double margin() const;
    void paintRich(QPainter &painter) const;

    QQuickItem *text_;
    TextLayoutParams layout_;
    std::vector<Run> runs_; // plain text: one run over all of it
};
