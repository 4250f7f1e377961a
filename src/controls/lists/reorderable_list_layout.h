#pragma once

// ReorderableListLayout: the element of "ReorderableListView" (ReorderableListViewControl.qml), a
// ListView (list_view_layout.h) whose rows the user drags into another order. It builds only the
// rows near the viewport as the list view does, with a "header" and a "footer" before and after
// the rows (inside the padding) and the start of the list resting at "anchor" of the viewport.
//
// The order shown: the list keeps the moves the user made that the program has not answered yet
// (`pending_`) and shows the "controls" list with them applied, so a drop shows the new order at
// once. The program is expected to make the same move; the next edit of the list, or any other
// change of the control, drops the pending moves first (moving the rows back, each keeping its
// element) and then applies what the program sent, so the list always ends in the program's order.
//
// Dragging: a press on a row's default handle (ReorderableHandle, at its trailing edge, with
// "show_default_drag_handles") or inside a ReorderableDragHandle of the row arms a drag; past the
// platform's drag distance the list takes the pointer. While dragging, the row follows the pointer
// along the axis (kept inside the viewport), the row moves in the shown order to where its middle
// is, and the rows it passes slide aside (animated) to open the gap; near the viewport's edges the
// list scrolls ("auto_scroller_velocity_scalar"). On release the row settles into its gap and the
// list sends "reorder" {"old_index", "new_index"} (the place after the move); "reorder_start"
// {"old_index"} and "reorder_end" {"new_index"} (the drop position counted while the row still
// held its old place) mark the drag. Escape cancels a drag.
//
// Keys: Ctrl+Shift+Up/Down (Left/Right for a horizontal list) move the row that holds the focus,
// else the row last pressed, one place, with the same events.

#include "controls/lists/list_view_layout.h"
#include "controls/lists/reorderable_settings.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTimer>

#include <optional>
#include <vector>

class ReorderableHandle;

class ReorderableListLayout : public ListViewLayout {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ReorderableListLayout(QQuickItem *parent = nullptr);
    ~ReorderableListLayout() override;

    // The reorderable list an item stands in and the row that holds it: the nearest list above
    // the item, and its row's ControlWidget (null in the header, the footer, or outside a list).
    struct RowOf {
        ReorderableListLayout *list = nullptr;
        ControlWidget *row = nullptr;
    };
    static RowOf rowOf(const QQuickItem *item);

    // The shown index of a built row's ControlWidget, else -1.
    int indexOfRow(const ControlWidget *row) const;
    bool dragging() const { return drag_.has_value(); }
    // The number of moves shown that the program has not answered yet.
    int pendingMoves() const { return int(pending_.size()); }
    ControlWidget *headerWidget() const { return header_; }
    ControlWidget *footerWidget() const { return footer_; }
    // The default handles of the built rows.
    std::vector<ReorderableHandle *> handles() const;

    QSizeF sizeFor(const BoxConstraints &constraints) override;

protected:
    QString elementName() const override { return QStringLiteral("ReorderableListViewControl"); }
    Axis readSettings(const Control &control) override;
    bool readsKey(const QString &key) const override;
    void layoutItems() override;
    Control *itemControl(int row) const override;
    double leadingExtent() const override;
    double trailingExtent() const override;
    void insertRows(int first, int last) override;
    void removeRows(int first, int last) override;
    void moveRows(int first, int last, int destination) override;
    void changeRows(int first, int last) override;
    void resetRows() override;

    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Move {
        int from;
        int to;
    };
    struct Drag {
        QPointer<ControlWidget> row;
        int from = 0;     // the shown index where the drag began
        int at = 0;       // the shown index the row has now
        double grab = 0;  // the pointer's distance from the row's start along the axis
        QPointF scenePos; // the pointer
    };
    struct Press {
        QPointer<ControlWidget> row;
        QPointF scenePos;
    };

    // The row that a press on `item` drags, if it is a drag handle of this list.
    ControlWidget *dragSourceOf(QQuickItem *item) const;
    void beginDrag();
    void dragTo(QPointF scenePos);
    void endDrag(bool drop);
    void tick();
    // Moves the shown row `from` to `to` (the base keeps its element), sliding the rows between.
    void moveShown(int from, int to);
    // Undoes every pending move (each row keeps its element), so the shown order is the model's.
    void dropPending();
    void moveByKey(ControlWidget *row, int step);
    void sendReorder(int from, int to);

    // Where the pointer lies along the axis in the list's own coordinates (from the content's
    // start, as if not reversed).
    double logicalPointer(QPointF scenePos) const;
    double viewportStart() const;
    double rowExtent(int row) const;
    void syncEdges();
    double measureEdge(ControlWidget *w, double cross) const;
    void placeEdges(double cross);
    void placeHandles(double cross);
    void setRowPosition(ControlWidget *w, double logicalStart, double extent);
    double crossExtent() const;
    void restoreFlick();
    void onOwnChange(const QStringList &keys);

    ReorderableSettings reorder_;
    QPointer<Control> headerControl_, footerControl_;
    QPointer<Control> watched_; // the control whose own changes drop the pending moves
    ControlWidget *header_ = nullptr;
    ControlWidget *footer_ = nullptr;
    double headerExtent_ = 0, footerExtent_ = 0;

    std::vector<Move> pending_;
    std::optional<Press> press_;
    std::optional<Drag> drag_;
    bool restoreInteractive_ = false;
    QPointer<ControlWidget> lastPressed_;
    QPointer<ControlWidget> dropped_; // the row last dropped
    QPointer<ControlWidget> themed_;  // whose theme changes reach the handles
    // How far each row is drawn from its place along the axis (list coordinates), sliding to 0.
    QHash<ControlWidget *, double> slide_;
    QHash<ControlWidget *, ReorderableHandle *> handles_;
    std::vector<ReorderableHandle *> spareHandles_;
    QTimer ticker_;
    QElapsedTimer clock_;
};
