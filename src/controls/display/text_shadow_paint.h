#pragma once

// TextShadowPaint: the shadows of a text ("shadow" in its style), painted beneath the Text item
// that owns it. The text is laid out again as the item lays it out (text_relayout.h), drawn in
// each shadow's color, blurred by the shadow's blur radius
// (a Gaussian on the CPU) and drawn at the shadow's offset; painted with QPainter, it shows the
// same with every renderer. The images are made again only when the text, its style or its size
// change.

#include "controls/display/text_relayout.h"
#include "utils/shadows.h"

#include <QFont>
#include <QImage>
#include <QQuickPaintedItem>

#include <utility>
#include <vector>

class TextShadowPaint : public QQuickPaintedItem {
    Q_OBJECT

public:
    using Layout = TextLayoutParams;

    // Shadows `shadows` under `text` (making its shadow item when it has none); no shadows drop it.
    static void assign(QQuickItem *text, const Layout &layout, const std::vector<BoxShadow> &shadows);

    void paint(QPainter *painter) override;

private:
    explicit TextShadowPaint(QQuickItem *text);
    void follow();

    QQuickItem *text_;
    Layout layout_;
    std::vector<BoxShadow> shadows_;
    std::vector<std::pair<QImage, QPointF>> images_; // per shadow, with where it goes
    QSizeF imagesFor_;
    double dprFor_ = 0;
};
