/*
 * Builds and lays out a data table from a control: a heading row plus one row item per entry of
 * the control's "rows" list model, under columns read from its "columns" controls. follow binds to
 * the widget's target control and its two list models, whose signals drive incremental insert,
 * remove, move and replace of row items, while any column change re-reads the columns and rebuilds
 * every row. Two pieces of shared state are kept in step whenever a row is made, dropped or
 * re-read: a multiset of the shown cells' widths per column, and counts of selectable and selected
 * shown rows. Most changes end in invalidate, whose later layout pass sizes the columns from those
 * multisets and positions the rows.
 */
#include "controls/tables/data_table_item.h"

#include "controls/tables/data_table_row.h"
#include "kit/box_paint.h"
#include "models/control.h"
#include "models/control_list_model.h"
#include "render/control_access.h"
#include "render/theme_object.h"
#include "utils/decode_error.h"

#include <algorithm>
#include <numeric>

namespace {

// The checkbox's tap area (the box with its state layer).
constexpr double kCheckboxArea = 40;

// The column's widest cell is the multiset's last element; a column with no shown cells counts as
// 0 wide.
double widest(const std::multiset<double> &widths)
{
    return widths.empty() ? 0 : *widths.rbegin();
}

} // namespace

DataTableItem::DataTableItem(QQuickItem *parent) : SizedItem(parent)
{
    // The item paints nothing itself; the row items and the optional BoxPaint child draw
    // everything.
    setFlag(ItemHasContents, false);
}

DataTableItem::~DataTableItem() = default;

void DataTableItem::setWidget(ControlWidget *widget)
{
    if (widget == widget_)
        return;
    widget_ = widget;
    Q_EMIT widgetChanged();
    // Before the component is complete, componentComplete does the first follow, so setting the
    // widget early does no work twice.
    if (isComponentComplete())
        follow();
}

void DataTableItem::componentComplete()
{
    QQuickItem::componentComplete();
    follow();
}

void DataTableItem::fail(const QString &details)
{
    // Errors are only reported while both a widget and a control are present, since the message
    // names the control's type.
    if (widget_ && control_)
        widget_->fail(QStringLiteral("Error displaying ") + control_->typeName(), details);
}

void DataTableItem::follow()
{
    Control *control = widget_ ? widget_->target() : nullptr;
    // The same non-null control again only needs a refresh; the model connections made earlier
    // stay as they are.
    if (control == control_ && control)
        return refresh();
    // Connections to the previous models are dropped first so that no old model keeps calling into
    // this item.
    if (rowsModel_)
        disconnect(rowsModel_, nullptr, this, nullptr);
    if (columnsModel_)
        disconnect(columnsModel_, nullptr, this, nullptr);
    control_ = control;
    rowsModel_ = control ? control->childList("rows") : nullptr;
    columnsModel_ = control ? control->childList("columns") : nullptr;
    if (rowsModel_) {
        connect(rowsModel_, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) { insertRows(first, last); });
        connect(rowsModel_, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &, int first, int last) { removeRows(first, last); });
        connect(rowsModel_, &QAbstractItemModel::rowsMoved, this,
                [this](const QModelIndex &, int first, int last, const QModelIndex &, int destination) {
                    moveRows(first, last, destination);
                });
        connect(rowsModel_, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &a, const QModelIndex &b) { changeRows(a.row(), b.row()); });
        // A reset of the rows model rebuilds all row items from scratch rather than patching them.
        connect(rowsModel_, &QAbstractItemModel::modelReset, this, &DataTableItem::rebuildRows);
    }
    if (columnsModel_) {
        // The row items take their cells from the columns, so every column list change rebuilds
        // all rows, not just the column data.
        auto columnsChanged = [this] {
            readColumns();
            rebuildRows();
        };
        connect(columnsModel_, &QAbstractItemModel::rowsInserted, this, columnsChanged);
        connect(columnsModel_, &QAbstractItemModel::rowsRemoved, this, columnsChanged);
        connect(columnsModel_, &QAbstractItemModel::rowsMoved, this, columnsChanged);
        connect(columnsModel_, &QAbstractItemModel::dataChanged, this, columnsChanged);
        connect(columnsModel_, &QAbstractItemModel::modelReset, this, columnsChanged);
    }
    refresh();
}

// Everything again: the look, the columns, every row. Only for changes of the table itself or
// of its theme.
void DataTableItem::refresh()
{
    // Nothing can be read without both the control and the widget's theme.
    if (!control_ || !widget_)
        return;
    try {
        // A look that fails to decode is reported, and the item keeps its previous look and rows.
        look_ = readDataTableLook(*control_, *widget_->theme());
    } catch (const DecodeError &e) {
        fail(QString::fromUtf8(e.what()));
        return;
    }
    if (look_.decoration) {
        if (!decoration_) {
            decoration_ = new BoxPaint(this);
            // A z of -1 keeps the decoration behind the heading and row items, which are its
            // siblings.
            decoration_->setZ(-1);
        }
        decoration_->setDecoration(*look_.decoration);
    } else if (decoration_) {
        delete decoration_;
        decoration_ = nullptr;
    }
    setClip(look_.clips);
    readColumns();
    // With no heading yet, or a column count that no longer matches the width multisets, the rows
    // are made again instead of re-read.
    if (!heading_ || widths_.size() != columns_.size())
        return rebuildRows();
    // The same rows, read again for the new look: no row item is made again.
    for (auto &w : widths_)
        w.clear();
    // The widths and selection counts are rebuilt from scratch below as each row is read again.
    selectable_ = selected_ = 0;
    try {
        heading_->read();
        for (DataTableRow *row : rows_) {
            row->read();
            addWidths(row);
            countSelection(row, +1);
        }
        // Checkbox visibility depends on the fresh selectable count, so it is set after every row
        // has been counted and before any row restyles with it.
        checkboxesShown_ = showsCheckboxes();
        heading_->restyle();
        for (DataTableRow *row : rows_)
            row->restyle();
    } catch (const DecodeError &e) {
        fail(QString::fromUtf8(e.what()));
    }
    updateSelectAll();
    invalidate();
}

void DataTableItem::widgetPropertiesChanged(const QStringList &keys)
{
    // The row and column lists follow their models; anything else is the table's own look
    // (a row's "visible" reaches the table too, and is read again with it).
    for (const QString &key : keys)
        if (key != u"rows" && key != u"columns")
            return refresh();
    // An empty key list is taken as a change of everything; a list of only "rows" and "columns" is
    // left to the model signals.
    if (keys.isEmpty())
        refresh();
}

void DataTableItem::readColumns()
{
    // The old columns' change connections are removed first; otherwise every re-read would add
    // another connection per column.
    for (const Column &c : columns_)
        if (c.control)
            disconnect(c.control, nullptr, this, nullptr);
    columns_.clear();
    if (!control_)
        return;
    for (Control *c : childControls(*control_, "columns")) {
        Column column;
        column.control = c;
        try {
            column.numeric = getBool(*c, "numeric", false);
            column.alignment = getString(*c, "heading_row_alignment", QString()).toLower();
        } catch (const DecodeError &e) {
            fail(QString::fromUtf8(e.what()));
        }
        column.sortable = hasEventHandler(*c, "sort");
        columns_.push_back(column);
        // A column's change reads the columns and the heading again (the rows keep their cells).
        connect(c, &Control::changed, this, [this] {
            readColumns();
            headingChanged();
            if (heading_)
                heading_->restyle();
        });
    }
}

void DataTableItem::rebuildRows()
{
    for (DataTableRow *row : rows_)
        dropRow(row);
    rows_.clear();
    // One empty multiset per current column; this is what refresh compares against columns_ to
    // decide on a rebuild.
    widths_.assign(columns_.size(), {});
    selectable_ = selected_ = 0;
    if (!heading_)
        heading_ = new DataTableRow(this, nullptr);
    if (rowsModel_)
        for (int i = 0; i < rowsModel_->rowCount(); ++i)
            rows_.push_back(makeRow(unwrapComponent(rowsModel_->controlAt(i))));
    // Checkbox visibility is decided only after all rows are counted, so every row restyles with
    // the final value.
    checkboxesShown_ = showsCheckboxes();
    try {
        heading_->read();
        heading_->restyle();
        for (DataTableRow *row : rows_)
            row->restyle();
    } catch (const DecodeError &e) {
        fail(QString::fromUtf8(e.what()));
    }
    updateSelectAll();
    invalidate();
}

DataTableRow *DataTableItem::makeRow(Control *control)
{
    // A row that fails to read is still kept and counted with whatever it read, so rows_ stays
    // index-aligned with the model.
    auto *row = new DataTableRow(this, control);
    try {
        row->read();
    } catch (const DecodeError &e) {
        fail(QString::fromUtf8(e.what()));
    }
    addWidths(row);
    countSelection(row, +1);
    return row;
}

void DataTableItem::dropRow(DataTableRow *row)
{
    // Detaching at once removes the row from the scene now; the object itself is deleted later,
    // once control returns to the event loop.
    row->setParentItem(nullptr);
    row->deleteLater();
}

void DataTableItem::insertRows(int first, int last)
{
    const bool shownBefore = checkboxesShown_;
    // Rows are inserted one at a time at their model index, so rows_ matches the model order after
    // each step.
    for (int i = first; i <= last; ++i) {
        DataTableRow *row = makeRow(unwrapComponent(rowsModel_->controlAt(i)));
        rows_.insert(rows_.begin() + i, row);
    }
    checkboxesShown_ = showsCheckboxes();
    // If adding rows changed whether checkboxes are shown, every row must restyle; otherwise only
    // the new ones need styling.
    if (checkboxesShown_ != shownBefore) {
        for (DataTableRow *row : rows_)
            row->restyle();
    } else {
        for (int i = first; i <= last; ++i)
            rows_[size_t(i)]->restyle();
    }
    updateSelectAll();
    invalidate();
}

void DataTableItem::removeRows(int first, int last)
{
    const bool shownBefore = checkboxesShown_;
    for (int i = first; i <= last; ++i) {
        // The row's current cell widths are the ones it added to the multisets, so they are
        // collected before the row goes.
        DataTableRow *row = rows_[size_t(i)];
        std::vector<double> widths;
        for (const DataTableRow::Cell &c : row->cells())
            widths.push_back(c.size.width());
        removeWidths(row, widths);
        countSelection(row, -1);
        dropRow(row);
    }
    // The range is erased only after the loop, so indexes first..last stay valid while the rows
    // are dropped.
    rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
    checkboxesShown_ = showsCheckboxes();
    if (checkboxesShown_ != shownBefore)
        for (DataTableRow *row : rows_)
            row->restyle();
    updateSelectAll();
    invalidate();
}

void DataTableItem::moveRows(int first, int last, int destination)
{
    std::vector<DataTableRow *> moving(rows_.begin() + first, rows_.begin() + last + 1);
    rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
    // destination is a pre-move index; when moving down it shifts by the block size. With rows
    // 0..4, moving 1..2 to 4 gives destination 2 and the order 0,3,1,2,4.
    if (destination > last)
        destination -= last - first + 1;
    rows_.insert(rows_.begin() + destination, moving.begin(), moving.end());
    // No widths or selection counts change on a move; only the vertical order does.
    invalidate();
}

void DataTableItem::changeRows(int first, int last)
{
    // A row replaced by another control: a new row item in its place.
    for (int i = first; i <= last; ++i) {
        DataTableRow *old = rows_[size_t(i)];
        std::vector<double> widths;
        for (const DataTableRow::Cell &c : old->cells())
            widths.push_back(c.size.width());
        removeWidths(old, widths);
        countSelection(old, -1);
        dropRow(old);
        // The replacement row is counted into widths and selection by makeRow.
        rows_[size_t(i)] = makeRow(unwrapComponent(rowsModel_->controlAt(i)));
        rows_[size_t(i)]->restyle();
    }
    checkboxesShown_ = showsCheckboxes();
    updateSelectAll();
    invalidate();
}

void DataTableItem::addWidths(const DataTableRow *row)
{
    // Hidden rows add no widths, so they never make a column wider.
    if (!row->isShown())
        return;
    // Only as many cells as there are columns are counted, and a row with fewer cells leaves the
    // other columns alone.
    const size_t n = std::min(row->cells().size(), widths_.size());
    for (size_t i = 0; i < n; ++i)
        widths_[i].insert(row->cells()[i].size.width());
}

void DataTableItem::removeWidths(const DataTableRow *row, const std::vector<double> &widths)
{
    if (widths.empty())
        return;
    Q_UNUSED(row)
    const size_t n = std::min(widths.size(), widths_.size());
    // Erasing through the iterator takes out a single copy: if two cells are 100 wide, removing
    // one leaves the other in the multiset.
    for (size_t i = 0; i < n; ++i)
        if (auto it = widths_[i].find(widths[i]); it != widths_[i].end())
            widths_[i].erase(it);
}

void DataTableItem::countSelection(const DataTableRow *row, int sign)
{
    // Only shown, selectable rows take part in the select-all state.
    if (!row->isSelectable() || !row->isShown())
        return;
    // A sign of -1 becomes the largest size_t, and the unsigned wrap-around subtracts one.
    selectable_ += size_t(sign);
    if (row->isSelected())
        selected_ += size_t(sign);
}

bool DataTableItem::showsCheckboxes() const
{
    return look_.showCheckboxColumn && selectable_ > 0;
}

void DataTableItem::updateSelectAll()
{
    if (!heading_)
        return;
    // Three states: with 3 selectable rows, 3 selected gives true, 1 or 2 give std::nullopt
    // (mixed), and 0 gives false.
    std::optional<bool> state = false;
    if (selectable_ > 0 && selected_ == selectable_)
        state = true;
    else if (selected_ > 0)
        state = std::nullopt;
    heading_->setSelectAllState(state, checkboxesShown_);
}

void DataTableItem::rowChanged(DataTableRow *row, const std::vector<double> &widthsBefore, double heightBefore,
                               bool selectionBefore, bool selectableBefore)
{
    // The widest width per column is taken before the row's widths change, so a relayout can be
    // limited to real size changes.
    std::vector<double> widestBefore;
    for (const auto &w : widths_)
        widestBefore.push_back(widest(w));
    // The row was counted with its earlier state; take that out and count it again. A row
    // hidden before had no widths in the columns.
    removeWidths(row, widthsBefore);
    addWidths(row);
    // The earlier counts are taken out by the caller's earlier flags, as the row's current flags
    // may already differ.
    if (selectableBefore) {
        --selectable_;
        if (selectionBefore)
            --selected_;
    }
    countSelection(row, +1);

    const bool shownBefore = checkboxesShown_;
    checkboxesShown_ = showsCheckboxes();
    bool relayout = heightBefore != rowHeight(row) || checkboxesShown_ != shownBefore;
    // With column widths {80, 120}, a row going from 120 to 100 makes 100 the widest and forces a
    // relayout; going from 80 to 90 keeps 120, so it does not.
    for (size_t i = 0; i < widths_.size() && !relayout; ++i)
        relayout = widest(widths_[i]) != widestBefore[i];
    if (checkboxesShown_ != shownBefore)
        for (DataTableRow *r : rows_)
            r->restyle();
    else
        row->restyle();
    updateSelectAll();
    if (relayout)
        invalidate();
    else
        row->placeCells();
}

void DataTableItem::headingChanged()
{
    if (!heading_)
        return;
    try {
        heading_->read();
    } catch (const DecodeError &e) {
        fail(QString::fromUtf8(e.what()));
    }
    invalidate();
}

void DataTableItem::selectAllClicked()
{
    // A disabled table ignores the click.
    if (!control_ || (widget_ && widget_->isDisabled()))
        return;
    // Selecting all unless every row is selected already.
    const bool select = !(selectable_ > 0 && selected_ == selectable_);
    // A table-level "select_all" handler gets a single event and is left to do the selecting
    // itself.
    if (hasEventHandler(*control_, "select_all")) {
        triggerEvent(*control_, QStringLiteral("select_all"), Value(select));
        return;
    }
    // Without it, each shown, selectable row whose state differs gets its own "select_change"
    // event.
    for (DataTableRow *row : rows_)
        if (row->isSelectable() && row->isShown() && row->isSelected() != select && row->control())
            triggerEvent(*row->control(), QStringLiteral("select_change"), Value(select));
}

// ---- layout -----------------------------------------------------------------------------------

double DataTableItem::checkboxColumnWidth() const
{
    // With the default margin of 12 (half of 24), the column is 12 + 40 + 12 = 64 wide; it is 0
    // when checkboxes are hidden.
    return checkboxesShown_ ? look_.checkboxMargin * 2 + kCheckboxArea : 0;
}

double DataTableItem::paddingStart(size_t index) const
{
    // With checkboxes shown and no checkbox margin given, the first column's start padding is
    // halved: 12 instead of 24 by default.
    if (index == 0)
        return checkboxesShown_ && !look_.checkboxMarginGiven ? look_.horizontalMargin / 2 : look_.horizontalMargin;
    return look_.columnSpacing / 2;
}

double DataTableItem::paddingEnd(size_t index) const
{
    // Only the last column ends with the full horizontal margin; each other column's end padding
    // is half the column spacing, 28 by default.
    return index + 1 == columns_.size() ? look_.horizontalMargin : look_.columnSpacing / 2;
}

double DataTableItem::columnX(size_t index) const
{
    return index < columnX_.size() ? columnX_[index] : 0;
}

double DataTableItem::columnWidth(size_t index) const
{
    return index < columnW_.size() ? columnW_[index] : 0;
}

double DataTableItem::rowHeight(const DataTableRow *row) const
{
    if (row->isHeading())
        return look_.headingHeight;
    if (!row->isShown())
        return 0;
    // readDataTableLook keeps rowMaxHeight at least rowMinHeight, which std::clamp needs.
    return std::clamp(row->contentHeight(), look_.rowMinHeight, look_.rowMaxHeight);
}

QSizeF DataTableItem::layout(const BoxConstraints &constraints, bool place)
{
    const size_t n = columns_.size();
    std::vector<double> widths(n);
    for (size_t i = 0; i < n; ++i) {
        // Each column is as wide as its widest shown cell or its heading cell: with defaults and
        // two columns, column 0 is 24 + content + 28 and column 1 is 28 + content + 24.
        double content = i < widths_.size() ? widest(widths_[i]) : 0;
        if (heading_ && i < heading_->cells().size())
            content = std::max(content, heading_->cells()[i].size.width());
        widths[i] = paddingStart(i) + content + paddingEnd(i);
    }
    double width = checkboxColumnWidth() + std::accumulate(widths.begin(), widths.end(), 0.0);
    // Width below the minimum is made up entirely in the last column.
    if (width < constraints.minWidth && n > 0) {
        widths.back() += constraints.minWidth - width;
        width = constraints.minWidth;
    }
    double height = look_.headingHeight;
    for (const DataTableRow *row : rows_)
        height += rowHeight(row);
    const QSizeF size(
        std::clamp(width, constraints.minWidth, std::max(constraints.minWidth, constraints.maxWidth)),
        std::clamp(height, constraints.minHeight, std::max(constraints.minHeight, constraints.maxHeight)));
    // A measuring pass only returns the size; the stored column positions and row placement change
    // only when placing.
    if (place) {
        columnW_ = widths;
        columnX_.assign(n, 0);
        // Data columns start right after the checkbox column.
        double x = checkboxColumnWidth();
        for (size_t i = 0; i < n; ++i) {
            columnX_[i] = x;
            x += widths[i];
        }
        if (decoration_)
            decoration_->setBox(QRectF(QPointF(0, 0), size));
        placeRows(size.width());
    }
    return size;
}

// Places the heading and the rows one under another, each as wide as the table.
void DataTableItem::placeRows(double width)
{
    double y = 0;
    auto put = [&](DataTableRow *row) {
        const double h = rowHeight(row);
        // A row of height 0 is hidden; rowHeight gives 0 for rows that are not shown.
        row->setVisible(h > 0);
        row->setPosition(QPointF(0, y));
        row->setSize(QSizeF(width, h));
        row->placeCells();
        y += h;
    };
    if (heading_)
        put(heading_);
    for (DataTableRow *row : rows_)
        put(row);
}

void DataTableItem::invalidate()
{
    // The widget is told the element's size may have changed, and polish schedules this item's own
    // layout pass.
    ControlWidget::elementLayoutChanged(this);
    polish();
}
