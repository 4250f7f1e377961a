#pragma once

// ThemeFade: the page's theme animation. Just before a new theme applies, a picture of the page
// as it looks lies over it and fades out, so the page passes from the old colors to the new ones
// over the animation's duration instead of at once.

#include <QEasingCurve>
#include <QImage>
#include <QQuickPaintedItem>

class ThemeFade : public QQuickPaintedItem {
    Q_OBJECT

public:
    // Takes the picture of `page` now; does nothing (returns null) when the page is not shown.
    // The fade covers the page, runs for `durationMs` along `curve` and deletes itself.
    static ThemeFade *start(QQuickItem *page, int durationMs, const QEasingCurve &curve);

    void paint(QPainter *painter) override;

private:
    ThemeFade(QImage picture, QQuickItem *page);

    QImage picture_;
};
