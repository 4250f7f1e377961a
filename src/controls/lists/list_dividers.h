#pragma once

// The dividers between the items of a separated list: one item that paints a line in each gap
// of the built range, so that a list of 100 000 rows has one divider item, not 100 000.

#include <QColor>
#include <QQuickItem>
#include <QRectF>

#include <vector>

class ListDividers : public QQuickItem {
    Q_OBJECT

public:
    explicit ListDividers(QQuickItem *parent = nullptr);

    // The lines, in this item's coordinates.
    void setLines(std::vector<QRectF> lines, QColor color);

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    std::vector<QRectF> lines_;
    QColor color_;
};
