#pragma once

// ReorderableHandle: the default drag handle of a reorderable list's row, the "drag_handle" icon
// at the row's trailing edge. It takes the press, so that the list (which watches the presses
// inside it, reorderable_list_layout.h) starts dragging the row it belongs to; it holds no state
// of the drag itself.

#include <QPointer>
#include <QQuickItem>

class ControlWidget;
class IconSlot;

class ReorderableHandle : public QQuickItem {
    Q_OBJECT

public:
    // The handle's box: the icon and the space around it that still takes the press.
    static constexpr double kSize = 40;
    static constexpr double kIconSize = 24;
    // The gap between the handle's icon and the row's trailing edge.
    static constexpr double kEdgeInset = 8;

    // A handle under `parent`, drawn against the theme of the list's ControlWidget `list`.
    ReorderableHandle(ControlWidget *list, QQuickItem *parent);

    ControlWidget *row() const { return row_; }
    void setRow(ControlWidget *row) { row_ = row; }
    // Draws the icon in the theme's colors (again after a theme change).
    void applyTheme();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPointer<ControlWidget> list_;
    QPointer<ControlWidget> row_;
    IconSlot *icon_ = nullptr;
};
