#pragma once

// BootBackdrop: the boot screen's first frame without QML. A plain boot screen (no spinner, no
// message: what most apps show) is only its background color, so the window can show it before
// the QML engine compiles the boot overlay; the overlay replaces it right after that first frame.
// It covers its parent, follows the model's color (light and dark) and takes the pointer as the
// overlay does.

#include <QQuickItem>

class BootScreenModel;

class BootBackdrop : public QQuickItem {
    Q_OBJECT

public:
    BootBackdrop(BootScreenModel *model, QQuickItem *parent);

    // True when the boot screen of these options shows nothing over its background at first.
    static bool enoughFor(const BootScreenModel &model);

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void fitParent();

    BootScreenModel *model_;
};
