#pragma once

// ListAccessible: what assistive technologies see of a ListView, GridView or PageView
// (LazyItemsLayout) through Qt's accessibility interfaces: a list whose children are the accessible items of the rows built
// (the others have no elements), and a one-column table whose row count is the number of items
// of the whole list, so that a screen reader can say "item 3 of 100 000". The count is
// "semantic_child_count" where the list takes it, else the list's shown rows.
//
// Qt 6.4 has no item count of its own for a list: a list's size is its child count. The table
// interface is where the count travels (AT-SPI's Table NRows); a cell is the row's accessible
// item while the row is built, else nothing.

#include <QAccessibleObject>

class LazyItemsLayout;

class ListAccessible : public QAccessibleObject, public QAccessibleTableInterface {
public:
    explicit ListAccessible(LazyItemsLayout *list);

    // Makes Qt ask this class for the interface of every LazyItemsLayout; once per process.
    static void install();

    // QAccessibleInterface
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override { return QAccessible::List; }
    QAccessible::State state() const override;
    QRect rect() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface: one column, a row per item.
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return 1; }
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    LazyItemsLayout *list() const;
    QList<QAccessibleInterface *> children() const;
};
