/*
 * Builds and drives one row of the data table. It reads the row's controls into cell slots,
 * measures them, places them in the table's columns, paints its fill and lines, and turns mouse
 * input into events for the row and its cells. A change of the row or of a cell control runs
 * onControlChanged, which reads and measures again and hands the old widths and height to the
 * table through rowChanged. restyle and placeCells then apply the table's look and column
 * geometry. A press sets pressCell_ (-2 none, -1 the row, else a cell index); endPress, sendTap
 * and onLongPress consume it, and tapTimer_ holds a single tap back while a double tap may still
 * follow.
 */
#include "controls/tables/data_table_row.h"

#include "controls/tables/data_table_item.h"
#include "controls/tables/table_icons.h"
#include "kit/content_slot.h"
#include "kit/kit_tokens.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/element_factory.h"
#include "render/event_payloads.h"
#include "render/theme_object.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSGSimpleRectNode>
#include <QScopedValueRollback>
#include <QStyleHints>

namespace {

constexpr double kSortArrowSize = 16;
constexpr double kSortArrowGap = 2;
constexpr double kEditIconSize = 18;
constexpr double kEditIconGap = 8;
constexpr double kCheckboxArea = 40;
constexpr double kCheckboxBox = 18;

const char *const kCellEvents[] = {"tap", "double_tap", "long_press", "tap_down", "tap_cancel"};

// Multiplies the color's own alpha rather than replacing it: alpha 0.5 with opacity 0.1 gives
// 0.05.
QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// The slot is measured by its owner, so the row alone decides its size, in measure and placeCells.
ContentSlot *makeSlot(QQuickItem *parent, ControlWidget *widget, bool icon)
{
    ContentSlot *slot = icon ? static_cast<ContentSlot *>(new IconSlot(parent)) : new TextSlot(parent);
    slot->setMeasuredByOwner(true);
    slot->setWidget(widget);
    return slot;
}

} // namespace

DataTableRow::DataTableRow(DataTableItem *table, Control *control)
    : QQuickItem(table), table_(table), control_(control), heading_(control == nullptr)
{
    // Hover is accepted only for data rows, so the heading never shows a state layer. Both timers
    // are single-shot, so each press arms at most one long press and each held-back tap fires
    // once.
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(!heading_);
    longPressTimer_.setSingleShot(true);
    connect(&longPressTimer_, &QTimer::timeout, this, &DataTableRow::onLongPress);
    tapTimer_.setSingleShot(true);
    connect(&tapTimer_, &QTimer::timeout, this, &DataTableRow::sendTap);
    if (control_)
        connect(control_, &Control::changed, this, &DataTableRow::onControlChanged);
}

DataTableRow::~DataTableRow() = default;

void DataTableRow::onControlChanged()
{
    // read() sets reading_, and slots changed during it emit layoutChanged back here; the guard
    // keeps that from starting a nested read.
    if (reading_)
        return;
    // The widths, height and selection are captured before read so the table can compare the old
    // values with the new ones.
    std::vector<double> widths;
    widths.reserve(cells_.size());
    for (const Cell &c : cells_)
        widths.push_back(c.size.width());
    const double height = table_->rowHeight(this);
    const bool selected = selected_, selectable = selectable_ && shown_, shown = shown_;
    try {
        read();
    } catch (const DecodeError &e) {
        // On a failed read the table is told of the failure and gets no rowChanged call.
        table_->fail(QString::fromUtf8(e.what()));
        return;
    }
    // A row that was hidden contributed no widths, so an empty list stops the table from taking
    // back widths it never counted.
    if (!shown)
        widths.clear(); // a hidden row had no widths counted
    table_->rowChanged(this, widths, height, selected, selectable);
}

void DataTableRow::onLayoutChanged()
{
    // Heading layout changes go to the table's heading path, and only outside a read. Data rows
    // rerun the whole change path.
    if (heading_) {
        if (!reading_)
            table_->headingChanged();
        return;
    }
    onControlChanged();
}

void DataTableRow::read()
{
    // The rollback restores reading_ even when DecodeError leaves read, so the guard cannot stay
    // stuck on.
    const QScopedValueRollback<bool> guard(reading_, true);
    if (heading_)
        readHeading();
    else
        readDataRow();
    measure();
}

void DataTableRow::setCellCount(size_t count)
{
    // Shrinking deletes slots from the back. Growing adds default Cells, and only these get a new
    // content slot, so surviving cells keep their content. Icons are made later by the readers.
    while (cells_.size() > count) {
        Cell &c = cells_.back();
        delete c.content;
        delete c.icon;
        cells_.pop_back();
    }
    cells_.resize(count);
    for (Cell &c : cells_) {
        if (c.content)
            continue;
        c.content = makeSlot(this, table_->widget(), false);
        // A control inside that changes its size preferences: the row measures again.
        connect(c.content, &ContentSlot::layoutChanged, this, &DataTableRow::onLayoutChanged);
    }
}

void DataTableRow::readHeading()
{
    const auto &columns = table_->columns();
    setCellCount(columns.size());
    const DataTableLook &look = table_->look();
    for (size_t i = 0; i < columns.size(); ++i) {
        Cell &cell = cells_[i];
        cell.control = columns[i].control;
        cell.handlesTaps = columns[i].sortable;
        // A column with no control yields an empty choice, and its slot is cleared.
        const ContentChoice label = cell.control ? textOrControl(*cell.control, "label") : ContentChoice{};
        if (label.kind == ContentChoice::Kind::Control)
            cell.content->setControl(label.control);
        else if (label.kind == ContentChoice::Kind::Text)
            cell.content->setText(label.text);
        else
            cell.content->clear();
        // Only the sorted column carries an arrow. It is created or deleted as the sort moves,
        // then turned 0 degrees for ascending and 180 for descending.
        const bool sorted = look.sortColumn && *look.sortColumn == int64_t(i);
        if (sorted && !cell.icon) {
            cell.icon = makeSlot(this, table_->widget(), true);
            cell.icon->setIconSize(kSortArrowSize);
            cell.icon->setIconCode(tables::arrowUpwardIconCode());
            // The center origin turns the arrow in place instead of swinging it about its corner.
            cell.icon->setTransformOrigin(QQuickItem::Center);
        } else if (!sorted && cell.icon) {
            delete cell.icon;
            cell.icon = nullptr;
        }
        if (cell.icon)
            cell.icon->setRotation(look.sortAscending ? 0 : 180);
    }
}

void DataTableRow::readDataRow()
{
    const Control &row = *control_;
    shown_ = ::isVisible(row);
    selected_ = getBool(row, "selected", false);
    selectable_ = hasEventHandler(row, "select_change");
    longPresses_ = hasEventHandler(row, "long_press");
    ownColor_ = readRowColor(row, *table_->widget()->theme());

    // Old cell connections are dropped before reconnecting. A cell that stays is therefore
    // connected once, and a removed cell no longer triggers this row.
    for (const QMetaObject::Connection &c : cellConnections_)
        disconnect(c);
    cellConnections_.clear();
    const std::vector<Control *> cells = childControls(row, "cells");
    setCellCount(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        Cell &cell = cells_[i];
        Control *c = cells[i];
        cell.control = c;
        cellConnections_.push_back(connect(c, &Control::changed, this, &DataTableRow::onControlChanged));
        const ContentChoice content = textOrControl(*c, "content");
        if (content.kind == ContentChoice::Kind::Control)
            cell.content->setControl(content.control);
        else if (content.kind == ContentChoice::Kind::Text)
            cell.content->setText(content.text);
        else
            cell.content->clear();
        cell.placeholder = getBool(*c, "placeholder", false);
        const bool edit = getBool(*c, "show_edit_icon", false);
        if (edit && !cell.icon) {
            cell.icon = makeSlot(this, table_->widget(), true);
            cell.icon->setIconSize(kEditIconSize);
            cell.icon->setIconCode(tables::editIconCode());
        } else if (!edit && cell.icon) {
            delete cell.icon;
            cell.icon = nullptr;
        }
        // A cell with any of the five events subscribed takes the press itself; otherwise the
        // press goes to the row.
        cell.handlesTaps = false;
        for (const char *name : kCellEvents)
            cell.handlesTaps = cell.handlesTaps || hasEventHandler(*c, name);
    }
}

void DataTableRow::measure()
{
    const DataTableLook &look = table_->look();
    // Content is measured at unbounded width, limited to the heading height or the row's maximum
    // height.
    const double maxHeight = heading_ ? look.headingHeight : look.rowMaxHeight;
    contentHeight_ = 0;
    for (Cell &cell : cells_) {
        QSizeF size = cell.content->isEmpty() ? QSizeF() : cell.content->measure(box::loose(QSizeF(qInf(), maxHeight)));
        // An icon adds its gap and size to the width and raises the height to at least the icon.
        // For example, text of 60x20 with the edit icon becomes 60+8+18 = 86 wide and 20 high;
        // empty content with it becomes 26x18.
        if (cell.icon) {
            const double icon = heading_ ? kSortArrowSize : kEditIconSize;
            const double gap = heading_ ? kSortArrowGap : kEditIconGap;
            size = QSizeF(size.width() + gap + icon, std::max(size.height(), icon));
        }
        cell.size = size;
        contentHeight_ = std::max(contentHeight_, size.height());
    }
}

void DataTableRow::restyle()
{
    const DataTableLook &look = table_->look();
    for (Cell &cell : cells_) {
        TextStyle style = heading_ ? look.headingText : look.dataText;
        // Placeholder data cells override the data style's color; icon content uses the style's
        // color, or the table's icon color when the style sets none.
        if (!heading_ && cell.placeholder)
            style.color = look.placeholder;
        cell.content->setResolvedTextStyle(style);
        cell.content->setIconColor(style.color.value_or(look.iconColor));
        if (cell.icon)
            cell.icon->setIconColor(look.iconColor);
    }
    // A data row shows a box only when the table shows checkboxes and the row is selectable. The
    // heading shows mixed when selectAll_ holds no value.
    if (!heading_)
        updateCheckbox(table_->showsCheckboxes() && selectable_, selected_, false);
    else
        updateCheckbox(table_->showsCheckboxes(), selectAll_.value_or(false), !selectAll_.has_value());
    updateFill();
}

void DataTableRow::setSelectAllState(std::optional<bool> state, bool shown)
{
    // The state is kept so a later restyle draws the same box again.
    selectAll_ = state;
    updateCheckbox(shown, state.value_or(false), !state.has_value());
}

void DataTableRow::updateCheckbox(bool shown, bool on, bool mixed)
{
    // Hiding deletes the box; a later show creates a new one.
    if (!shown) {
        delete checkbox_;
        checkbox_ = nullptr;
        return;
    }
    if (!checkbox_) {
        QQmlEngine *engine = qmlEngine(table_);
        QQmlComponent *component =
            engine ? element_factory::componentFor(engine, QUrl(QStringLiteral("qrc:/Harbolt/KitCheckbox.qml")))
                   : nullptr;
        // When there is no engine, the component cannot be built or the item fails to create, the
        // row simply has no box.
        if (!component)
            return;
        QString error;
        checkbox_ = element_factory::create(
            component,
            [this](QQuickItem *item) {
                item->setParent(this);
                item->setParentItem(this);
            },
            &error);
        if (!checkbox_)
            return;
    }
    const DataTableLook &look = table_->look();
    // A mixed box is filled like a checked one.
    const bool lit = on || mixed;
    const bool disabled = table_->widget() && table_->widget()->isDisabled();
    // While the widget is disabled, the fill and the unchecked border both become on-surface at
    // disabled opacity.
    const QColor onColor =
        disabled ? withOpacity(table_->widget()->theme()->onSurface(), kit::kDisabledContentOpacity) : look.checkOn;
    checkbox_->setProperty("theme", QVariant::fromValue(table_->widget() ? table_->widget()->theme() : nullptr));
    checkbox_->setProperty("on", lit);
    checkbox_->setProperty("mixed", mixed);
    checkbox_->setProperty("fill", lit ? onColor : QColor(Qt::transparent));
    checkbox_->setProperty("checkColor", look.checkMark);
    checkbox_->setProperty("borderColor", lit ? QColor(Qt::transparent) : (disabled ? onColor : look.checkBorder));
    // The outline is 2 px only while unlit; a lit box shows its fill instead.
    checkbox_->setProperty("borderWidth", lit ? 0.0 : 2.0);
}

void DataTableRow::placeCells()
{
    const DataTableLook &look = table_->look();
    const double h = height();
    // The 18 px box is centered in a 40 px area after the margin: margin 12 and row height 52 give
    // position (23, 17).
    if (checkbox_)
        checkbox_->setPosition(
            QPointF(look.checkboxMargin + (kCheckboxArea - kCheckboxBox) / 2, (h - kCheckboxBox) / 2));
    const auto &columns = table_->columns();
    const bool rtl = table_->widget() && table_->widget()->isRtl();
    const double total = width();
    for (size_t i = 0; i < cells_.size(); ++i) {
        Cell &cell = cells_[i];
        // Cells beyond the table's column count stay hidden instead of being placed.
        if (i >= columns.size()) {
            cell.content->setVisible(false);
            if (cell.icon)
                cell.icon->setVisible(false);
            continue;
        }
        const double x0 = table_->columnX(i) + table_->paddingStart(i);
        // For example, a 120 px column with start padding 24 and end padding 0 leaves avail 96.
        const double avail = std::max(0.0, table_->columnWidth(i) - table_->paddingStart(i) - table_->paddingEnd(i));
        const double w = std::min(cell.size.width(), avail);
        double x = x0;
        const QString &align = columns[i].alignment;
        // Numeric columns align to the end in every row; only the heading honors "end" and
        // "center". With avail 96 and w 40, end gives x0+56 and center gives x0+28.
        if (columns[i].numeric || (heading_ && (align == u"end")))
            x = x0 + avail - w;
        else if (heading_ && align == u"center")
            x = x0 + (avail - w) / 2;
        // The icon: a numeric heading's arrow before the label, anything else after it.
        const double icon = cell.icon ? (heading_ ? kSortArrowSize : kEditIconSize) : 0;
        const double gap = cell.icon ? (heading_ ? kSortArrowGap : kEditIconGap) : 0;
        const bool iconFirst = heading_ && columns[i].numeric;
        // The content gets what the icon and gap leave: w 86 with the edit icon gives contentW 60,
        // and the icon at x+68.
        const double contentW = std::max(0.0, w - icon - gap);
        const double contentH = std::min(cell.size.height(), h);
        QRectF content(iconFirst ? x + icon + gap : x, (h - contentH) / 2, contentW, contentH);
        QRectF iconRect(iconFirst ? x : x + contentW + gap, (h - icon) / 2, icon, icon);
        // The rectangles are mirrored about the row's width: with a total of 500, a rect spanning
        // 24..84 moves to 416..476.
        if (rtl) {
            content.moveLeft(total - content.right());
            iconRect.moveLeft(total - iconRect.right());
        }
        cell.content->setVisible(true);
        cell.content->setPosition(content.topLeft());
        cell.content->setSize(content.size());
        if (cell.icon) {
            cell.icon->setVisible(true);
            cell.icon->setPosition(iconRect.topLeft());
            cell.icon->setSize(iconRect.size());
        }
    }
    update();
}

int DataTableRow::cellAt(double x) const
{
    // Right-to-left x is mirrored back so it can be compared with the columns' left-to-right
    // offsets. Ranges are half-open, so a boundary belongs to the column that starts there.
    if (table_->widget() && table_->widget()->isRtl())
        x = width() - x;
    for (size_t i = 0; i < table_->columns().size(); ++i)
        if (x >= table_->columnX(i) && x < table_->columnX(i) + table_->columnWidth(i))
            return int(i);
    return -1;
}

// ---- look -------------------------------------------------------------------------------------

void DataTableRow::updateFill()
{
    const DataTableLook &look = table_->look();
    const bool disabled = table_->widget() && table_->widget()->isDisabled();
    kit::StateFlags flags;
    flags.hovered = hovered_;
    flags.pressed = pressed_;
    flags.selected = selected_;
    flags.disabled = disabled;
    const WidgetStates states = flags.states();
    // The heading falls back to transparent. A data row lays its own color over the table's.
    fill_ = heading_ ? look.headingColor.resolve(states, QColor(Qt::transparent)) : rowColor(look, ownColor_, states);
    layer_ = QColor(Qt::transparent);
    // Press outranks hover, so only one state layer is ever drawn.
    if (pressed_)
        layer_ = withOpacity(look.stateLayer, kit::kPressedStateOpacity);
    else if (hovered_)
        layer_ = withOpacity(look.stateLayer, kit::kHoverStateOpacity);
    update();
}

void DataTableRow::setHovered(bool on)
{
    // Unchanged states return early and skip the refill and repaint.
    if (hovered_ == on)
        return;
    hovered_ = on;
    updateFill();
}

void DataTableRow::setPressed(bool on)
{
    if (pressed_ == on)
        return;
    pressed_ = on;
    updateFill();
}

QSGNode *DataTableRow::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    // The whole node tree is rebuilt on each update; add() skips transparent or empty rectangles.
    delete old;
    auto *root = new QSGNode;
    const QRectF bounds = boundingRect();
    auto add = [root](const QRectF &r, const QColor &c) {
        if (c.alpha() == 0 || r.isEmpty())
            return;
        root->appendChildNode(new QSGSimpleRectNode(r, c));
    };
    add(bounds, fill_);
    add(bounds, layer_);
    const DataTableLook &look = table_->look();
    // The last data row draws its bottom line only with showBottomBorder.
    const bool last = !heading_ && !table_->rows().empty() && table_->rows().back() == this;
    if (look.rowLine && look.rowLine->isVisible() && (!last || look.showBottomBorder)) {
        const double t = look.rowLine->width;
        add(QRectF(0, bounds.height() - t, bounds.width(), t), look.rowLine->color);
    }
    if (look.columnLine && look.columnLine->isVisible()) {
        const double t = look.columnLine->width;
        const bool rtl = table_->widget() && table_->widget()->isRtl();
        // Without checkboxes, lines start at the second column, so no line sits at the first
        // column's edge; with checkboxes, one separates the checkbox column.
        const size_t first = table_->showsCheckboxes() ? 0 : 1;
        for (size_t i = first; i < table_->columns().size(); ++i) {
            // Each line is centered on its column's start; in right-to-left layout it is mirrored
            // as width - x - t.
            const double x = table_->columnX(i) - t / 2;
            add(QRectF(rtl ? bounds.width() - x - t : x, 0, t, bounds.height()), look.columnLine->color);
        }
    }
    return root;
}

// ---- input ------------------------------------------------------------------------------------

void DataTableRow::mousePressEvent(QMouseEvent *event)
{
    // A data row whose control is gone lets presses pass through.
    if (!control_ && !heading_)
        return event->ignore();
    if (table_->widget() && table_->widget()->isDisabled())
        return event->ignore();
    const QPointF pos = event->position();
    const int cell = cellAt(pos.x());
    pressOnBox_ = false;
    longPressSent_ = false;
    pressPos_ = pos;
    if (heading_) {
        // In the heading, a press left of the first column and inside the checkbox column goes to
        // the box. A press on a sortable column goes to that column; anything else is ignored.
        if (cell < 0 && checkbox_ && pos.x() < table_->checkboxColumnWidth())
            pressOnBox_ = true, pressCell_ = -1;
        else if (cell >= 0 && cells_[size_t(cell)].handlesTaps)
            pressCell_ = cell;
        else
            return event->ignore();
        event->accept();
        return;
    }
    // Stopping the timer keeps the pending tap in pendingTapCell_. A press on another cell, or on
    // the row, sends it first. A press on the same cell leaves it to become a double tap at
    // release.
    tapTimer_.stop();
    if (cell >= 0 && size_t(cell) < cells_.size() && cells_[size_t(cell)].handlesTaps && cells_[size_t(cell)].control) {
        if (pendingTapCell_ >= 0 && pendingTapCell_ != cell)
            sendTap();
        pressCell_ = cell;
        Control &c = *cells_[size_t(cell)].control;
        // The tap position is given relative to the column's start.
        const QPointF local(pos.x() - table_->columnX(size_t(cell)), pos.y());
        triggerEvent(c, QStringLiteral("tap_down"),
                     Value(tapData(pointerKindOf(event->pointingDevice()), local, event->scenePosition())));
        // Long press is armed when either the cell or the row subscribes; onLongPress picks which
        // one receives it.
        if (hasEventHandler(c, "long_press") || longPresses_)
            longPressTimer_.start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    } else if (selectable_ || longPresses_) {
        if (pendingTapCell_ >= 0)
            sendTap();
        pressCell_ = -1;
        if (longPresses_)
            longPressTimer_.start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    } else {
        return event->ignore();
    }
    setPressed(true);
    event->accept();
}

void DataTableRow::mouseMoveEvent(QMouseEvent *event)
{
    // A press that wanders off is no long press.
    if (longPressTimer_.isActive() &&
        (event->position() - pressPos_).manhattanLength() > QGuiApplication::styleHints()->startDragDistance())
        longPressTimer_.stop();
    event->accept();
}

void DataTableRow::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    bool inside = contains(pos);
    // When a cell was pressed, the release counts as inside only over that same cell.
    if (inside && pressCell_ >= 0)
        inside = cellAt(pos.x()) == pressCell_;
    endPress(inside);
    event->accept();
}

void DataTableRow::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click came as a press already; its release tells a double tap.
    event->accept();
}

void DataTableRow::mouseUngrabEvent()
{
    // A grab taken away while a press is in progress ends it as outside, which sends tap_cancel.
    if (pressCell_ != -2)
        endPress(false);
}

void DataTableRow::endPress(bool inside)
{
    const int cell = pressCell_;
    // Resetting pressCell_ to -2 makes a release followed by an ungrab end the press only once.
    if (cell == -2)
        return;
    pressCell_ = -2;
    longPressTimer_.stop();
    setPressed(false);
    // After a long press fired, the release sends neither a tap nor select_change.
    if (longPressSent_)
        return;
    Control *target = cell >= 0 && size_t(cell) < cells_.size() ? cells_[size_t(cell)].control.data() : nullptr;
    if (!inside) {
        if (pendingTapCell_ >= 0)
            sendTap();
        if (!heading_ && target)
            triggerEvent(*target, QStringLiteral("tap_cancel"));
        return;
    }
    if (heading_) {
        if (pressOnBox_)
            table_->selectAllClicked();
        else if (target) {
            // The other direction for the sorted column; ascending for any other.
            const DataTableLook &look = table_->look();
            // The sorted ascending column asks for descending; a sorted descending column, or any
            // other column, asks for ascending.
            const bool ascending = !(look.sortColumn && *look.sortColumn == cell) || !look.sortAscending;
            triggerEvent(*target, QStringLiteral("sort"),
                         Value(ValueMap{{"ci", Value(int64_t(cell))}, {"asc", Value(ascending)}}));
        }
        return;
    }
    if (target) {
        // A cell without a double_tap handler gets its tap at once, with no waiting.
        if (!hasEventHandler(*target, "double_tap")) {
            pendingTapCell_ = cell;
            return sendTap();
        }
        if (pendingTapCell_ == cell) {
            // The second tap: a double tap, and no taps.
            pendingTapCell_ = -1;
            tapTimer_.stop();
            triggerEvent(*target, QStringLiteral("double_tap"));
            return;
        }
        // The first tap is held for the double-click interval; sendTap fires it if no second tap
        // arrives.
        pendingTapCell_ = cell;
        tapTimer_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        return;
    }
    if (selectable_ && control_)
        triggerEvent(*control_, QStringLiteral("select_change"), Value(!selected_));
}

void DataTableRow::sendTap()
{
    const int cell = pendingTapCell_;
    // Pending is cleared first. The cell index is bounds-checked because the cells may have been
    // read again since the tap was held back.
    pendingTapCell_ = -1;
    tapTimer_.stop();
    if (cell >= 0 && size_t(cell) < cells_.size() && cells_[size_t(cell)].control)
        triggerEvent(*cells_[size_t(cell)].control, QStringLiteral("tap"));
}

void DataTableRow::onLongPress()
{
    // No press in progress, or a heading press, means no long press.
    if (pressCell_ == -2 || heading_)
        return;
    Control *cell =
        pressCell_ >= 0 && size_t(pressCell_) < cells_.size() ? cells_[size_t(pressCell_)].control.data() : nullptr;
    // A cell's own handler wins over the row's. When neither exists, the press stays active and
    // ends normally at release.
    if (cell && hasEventHandler(*cell, "long_press"))
        triggerEvent(*cell, QStringLiteral("long_press"));
    else if (longPresses_ && control_)
        triggerEvent(*control_, QStringLiteral("long_press"));
    else
        return;
    longPressSent_ = true;
    setPressed(false);
}

void DataTableRow::hoverEnterEvent(QHoverEvent *)
{
    // Only a row that reacts to input, through itself or any of its cells, shows the hover layer.
    bool interactive = selectable_ || longPresses_;
    for (const Cell &c : cells_)
        interactive = interactive || c.handlesTaps;
    setHovered(interactive);
}

void DataTableRow::hoverLeaveEvent(QHoverEvent *)
{
    setHovered(false);
}
