#pragma once

// DataTableRow: one row of a data table, the heading or a "DataRow": its cells (kit text slots
// showing a text or a control, each with an edit icon when asked), the selection checkbox (the
// kit's KitCheckbox) and what it paints itself: its color for its states, the state layer while
// hovered or pressed, the line below it and the lines between columns.
//
// A data row follows its row control and its cells' controls: a change of one of them reads,
// measures and restyles that row alone and tells the table (`DataTableItem::rowChanged`), which
// lays out again only when the columns' widths or the row's height changed.
//
// Input: a press on a cell that subscribes to "tap", "double_tap", "long_press", "tap_down" or
// "tap_cancel" belongs to the cell: "tap_down" on press, "tap" on a release inside (held back
// while a second press can still make it a "double_tap"), "tap_cancel" when the press ends
// elsewhere or is taken away, "long_press" when held. Elsewhere the press belongs to the row: a
// selectable row (its "select_change" subscribed) sends "select_change" with the opposite of
// "selected", and a held press sends the row's "long_press". In the heading, a press on a
// sortable column (its "sort" subscribed) sends "sort" with the column index and the new
// direction, one on the checkbox "select_all".

#include "controls/tables/data_table_look.h"

#include <QPointer>
#include <QQuickItem>
#include <QTimer>

#include <vector>

class Control;
class ContentSlot;
class DataTableItem;

class DataTableRow : public QQuickItem {
    Q_OBJECT

public:
    struct Cell {
        QPointer<Control> control; // the DataCell (data rows) or the DataColumn (heading)
        ContentSlot *content = nullptr;
        ContentSlot *icon = nullptr; // the edit icon or the sort arrow
        QSizeF size;                 // the content's measured size (icon included)
        bool handlesTaps = false;
        bool placeholder = false;
    };

    // `control` is the DataRow, or null for the heading.
    DataTableRow(DataTableItem *table, Control *control);
    ~DataTableRow() override;

    Control *control() const { return control_; }
    bool isHeading() const { return heading_; }
    const std::vector<Cell> &cells() const { return cells_; }
    bool isSelectable() const { return selectable_; }
    bool isSelected() const { return selected_; }
    bool isShown() const { return shown_; }
    // The row's own height from its content, before the table's bounds.
    double contentHeight() const { return contentHeight_; }
    // The color the row shows now (for tests and tools).
    QColor fillColor() const { return fill_; }
    QQuickItem *checkbox() const { return checkbox_; }

    // Reads the row (the heading: the table's columns) and measures its cells; throws DecodeError.
    void read();
    // Applies the table's look for the row's states (colors, checkbox, text styles).
    void restyle();
    // Places the cells in the columns (x offsets and widths of the table's columns).
    void placeCells();
    // The heading's select-all box: on, off or mixed (none: no box).
    void setSelectAllState(std::optional<bool> state, bool shown);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;

private:
    void follow();
    void onControlChanged();
    void onLayoutChanged();
    void readHeading();
    void readDataRow();
    void measure();
    void setCellCount(size_t count);
    void updateCheckbox(bool shown, bool on, bool mixed);
    // The cell under `x` (local), or -1 for the checkbox column and the margins.
    int cellAt(double x) const;
    void endPress(bool inside);
    void onLongPress();
    void sendTap();
    void setHovered(bool on);
    void setPressed(bool on);
    void updateFill();

    DataTableItem *table_;
    QPointer<Control> control_;
    bool heading_;
    std::vector<Cell> cells_;
    std::vector<QMetaObject::Connection> cellConnections_;
    QQuickItem *checkbox_ = nullptr;
    kit::StateLayer<QColor> ownColor_;
    bool selectable_ = false, selected_ = false, longPresses_ = false, shown_ = true;
    std::optional<bool> selectAll_ = false; // heading: the box's state (none: mixed)
    double contentHeight_ = 0;
    QColor fill_, layer_;
    bool hovered_ = false, pressed_ = false;
    bool reading_ = false;

    // The press in progress.
    int pressCell_ = -2; // -2 none, -1 the row, else a cell
    bool pressOnBox_ = false;
    bool longPressSent_ = false;
    QPointF pressPos_;
    QTimer longPressTimer_;
    QTimer tapTimer_; // a tap held back while a double tap may follow
    int pendingTapCell_ = -1;
};
