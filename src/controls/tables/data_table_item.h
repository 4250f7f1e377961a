#pragma once

// DataTableItem: the root of the "DataTable" element (DataTableControl.qml). It reads the table
// (data_table_look.h), its "DataColumn" controls and its "DataRow" controls, which have no
// elements of their own, and shows them as rows of cells (data_table_row.h) in a grid:
//   - columns as wide as their widest cell or heading, plus the margins (24 at the ends, half the
//     column spacing between columns, half the horizontal margin after the checkbox column);
//     extra width given to the table goes to the last column. Numeric columns end-align their
//     cells and heading;
//   - the heading "heading_row_height" high, each data row as high as its content between the
//     least and the most row height;
//   - the checkbox column is shown when "show_checkbox_column" is set and at least one row is
//     selectable; the heading's box is on when every selectable row is selected, mixed when some
//     are; the sort arrow stands beside the heading of "sort_column_index", pointing up when
//     "sort_ascending".
// The rows follow the "rows" list model: an added row makes one row item, a removed one drops
// it, a moved one keeps its item. A change of one row reads that row alone; the columns' widths
// are kept per column in an ordered multiset of the cells' widths, so a row's change costs
// O(columns · log rows), and the table lays out again only when a width or a height changed.
// Hovering a row repaints that row.

#include "controls/tables/data_table_look.h"
#include "render/control_widget.h"
#include "render/sized_item.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <set>
#include <vector>

class BoxPaint;
class ControlListModel;
class DataTableRow;

class DataTableItem : public SizedItem, public WidgetFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ControlWidget *widget READ widget WRITE setWidget NOTIFY widgetChanged)
    Q_CLASSINFO("controlProperties", "widget")

public:
    struct Column {
        QPointer<Control> control;
        bool numeric = false;
        bool sortable = false;
        QString alignment; // "heading_row_alignment"
    };

    explicit DataTableItem(QQuickItem *parent = nullptr);
    ~DataTableItem() override;

    ControlWidget *widget() const { return widget_; }
    void setWidget(ControlWidget *widget);

    const DataTableLook &look() const { return look_; }
    const std::vector<Column> &columns() const { return columns_; }
    bool showsCheckboxes() const;
    // The row items: the heading, then one per data row in list order.
    DataTableRow *heading() const { return heading_; }
    const std::vector<DataTableRow *> &rows() const { return rows_; }
    // The left edge and width of column `index` (data columns from 0), in the table's coordinates.
    double columnX(size_t index) const;
    double columnWidth(size_t index) const;
    double checkboxColumnWidth() const;
    // The padding at the start and end of column `index`.
    double paddingStart(size_t index) const;
    double paddingEnd(size_t index) const;
    // A row's height inside the table's bounds.
    double rowHeight(const DataTableRow *row) const;

    // A row read itself again (`widthsBefore`: its cells' widths before).
    void rowChanged(DataTableRow *row, const std::vector<double> &widthsBefore, double heightBefore,
                    bool selectionBefore, bool selectableBefore);
    // A heading label changed its size preferences.
    void headingChanged();
    // The heading's select-all box was clicked.
    void selectAllClicked();
    // Shows the error element for a value of the wrong kind.
    void fail(const QString &details);

    // WidgetFollower
    void widgetControlChanged() override { follow(); }
    void widgetThemeChanged() override { refresh(); }
    void widgetPropertiesChanged(const QStringList &keys) override;
    void widgetDisabledChanged() override { refresh(); }
    void widgetRtlChanged() override { invalidate(); }

Q_SIGNALS:
    void widgetChanged();

protected:
    QSizeF layout(const BoxConstraints &constraints, bool place) override;
    void componentComplete() override;

private:
    void follow();
    void refresh();
    void readColumns();
    void rebuildRows();
    void insertRows(int first, int last);
    void removeRows(int first, int last);
    void moveRows(int first, int last, int destination);
    void changeRows(int first, int last);
    DataTableRow *makeRow(Control *control);
    void dropRow(DataTableRow *row);
    void addWidths(const DataTableRow *row);
    void removeWidths(const DataTableRow *row, const std::vector<double> &widths);
    void countSelection(const DataTableRow *row, int sign);
    void updateSelectAll();
    void invalidate();
    void placeRows(double width);

    QPointer<ControlWidget> widget_;
    QPointer<Control> control_;
    QPointer<ControlListModel> rowsModel_, columnsModel_;
    DataTableLook look_;
    std::vector<Column> columns_;
    DataTableRow *heading_ = nullptr;
    std::vector<DataTableRow *> rows_;
    BoxPaint *decoration_ = nullptr;
    // Per column, the widths of its data cells (for the widest).
    std::vector<std::multiset<double>> widths_;
    std::vector<double> columnX_, columnW_;
    size_t selectable_ = 0, selected_ = 0; // selectable rows, and those of them selected
    bool checkboxesShown_ = false;
};
