/*
 * Extends the list layout with reordering of rows by dragging or by keys, plus a header, a footer
 * and a default handle per row. A press on a handle, found by dragSourceOf in
 * childMouseEventFilter, makes the flickable non-interactive. Moving past the start-drag distance
 * begins a drag, which grabs the mouse and moves the row in the shown order through moveShown,
 * while slide_ offsets let displaced rows glide to their new places. On a drop the move joins
 * pending_ and "reorder" is sent. itemControl maps shown rows to model rows through pending_ and
 * the live drag until the list control or its model changes, when dropPending undoes the shown
 * moves. A 16 ms timer runs the slides and the scrolling near the edges.
 */
#include "reorderable_list_layout.h"

#include "list_reversal.h"
#include "reorderable_drag_handle.h"
#include "reorderable_handle.h"

#include "models/control.h"
#include "models/control_list_model.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "utils/log.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

namespace {

// A frame of the slide and auto-scroll animations.
constexpr int kTickMs = 16;
// The share of a slide left after one frame (a slide settles in about 150 ms).
constexpr double kSlideKeep = 0.72;

// The shown row that `moves` (applied in order to the model's rows) put at `row`, as a model row.
int modelRowOf(int row, const std::vector<std::pair<int, int>> &moves)
{
    // Undoes the moves from last to first. A move from→to took the row at from out and put it at
    // to, so shown row to came from from, and the rows between shifted one place. With moves {(1,
    // 3)} on rows A B C D, shown as A C D B, shown 3 gives model 1 (B) and shown 1 gives model 2
    // (C).
    for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
        const auto [from, to] = *it;
        if (row == to)
            row = from;
        else if (from < to && row >= from && row < to)
            row += 1;
        else if (to < from && row > to && row <= from)
            row -= 1;
    }
    return row;
}

} // namespace

ReorderableListLayout::ReorderableListLayout(QQuickItem *parent) : ListViewLayout(parent)
{
    // The release of a drag the list took over comes here; presses go to the rows as ever.
    setAcceptedMouseButtons(Qt::LeftButton);
    ticker_.setInterval(kTickMs);
    connect(&ticker_, &QTimer::timeout, this, &ReorderableListLayout::tick);
}

ReorderableListLayout::~ReorderableListLayout()
{
    // Gives the flickable back its "interactive" flag if the layout goes away between a press and
    // its release.
    restoreFlick();
}

ReorderableListLayout::RowOf ReorderableListLayout::rowOf(const QQuickItem *item)
{
    // The nearest list above, then the ControlWidget on the way to it that is one of its rows
    // (a direct child of its scroll content, neither header nor footer).
    const QQuickItem *it = item;
    // The first loop finds the nearest list. The second climbs from the item to the ancestor whose
    // parent is that list's scroll content. An item under the header or footer, or one whose
    // ancestor at that level is not a ControlWidget, yields an empty result.
    ReorderableListLayout *list = nullptr;
    for (const QQuickItem *p = item; p && !list; p = p->parentItem())
        list = qobject_cast<ReorderableListLayout *>(const_cast<QQuickItem *>(p));
    if (!list || !list->scroller_)
        return {};
    QQuickItem *content = list->scroller_->content();
    for (; it && it != list; it = it->parentItem()) {
        if (it->parentItem() != content)
            continue;
        auto *w = qobject_cast<ControlWidget *>(const_cast<QQuickItem *>(it));
        if (!w || w == list->header_ || w == list->footer_)
            return {};
        return {list, w};
    }
    return {};
}

int ReorderableListLayout::indexOfRow(const ControlWidget *row) const
{
    // Indexes count from first_, the first built row; a row that is not built gives -1.
    for (size_t i = 0; i < built_.size(); ++i)
        if (built_[i] == row)
            return first_ + int(i);
    return -1;
}

std::vector<ReorderableHandle *> ReorderableListLayout::handles() const
{
    std::vector<ReorderableHandle *> all;
    for (ControlWidget *w : built_)
        if (ReorderableHandle *h = handles_.value(w))
            all.push_back(h);
    return all;
}

// ---- properties ----

LazyItemsLayout::Axis ReorderableListLayout::readSettings(const Control &control)
{
    const Axis axis = ListViewLayout::readSettings(control);
    reorder_ = ReorderableSettings::read(control);
    headerControl_ = childControl(control, "header");
    footerControl_ = childControl(control, "footer");
    // The list's own control is watched once per control, with the previous one disconnected, so
    // each change of it reaches onOwnChange.
    if (watched_ != &control) {
        if (watched_)
            disconnect(watched_, &Control::changed, this, &ReorderableListLayout::onOwnChange);
        watched_ = const_cast<Control *>(&control);
        connect(watched_, &Control::changed, this, &ReorderableListLayout::onOwnChange);
    }
    // The theme connection is made once per widget_. It also reaches the spare handles, since they
    // may be shown again.
    if (widget_ && themed_ != widget_) {
        // The handles' icon follows the theme.
        themed_ = widget_;
        connect(widget_, &ControlWidget::themeChanged, this, [this] {
            for (ReorderableHandle *h : std::as_const(handles_))
                h->applyTheme();
            for (ReorderableHandle *h : spareHandles_)
                h->applyTheme();
        });
    }
    // The list itself shows the normal cursor outside a drag; beginDrag sets the closed hand.
    // Existing handles take the configured cursor here, and new ones get it in placeHandles.
    unsetCursor();
    for (ReorderableHandle *h : std::as_const(handles_))
        h->setCursor(toCursorShape(reorder_.cursor.value_or(MouseCursor::Grab)));
    return axis;
}

bool ReorderableListLayout::readsKey(const QString &key) const
{
    return ListViewLayout::readsKey(key) || ReorderableSettings::readsKey(key);
}

void ReorderableListLayout::onOwnChange(const QStringList &keys)
{
    // A change of the list control itself is the program's answer: the order it holds now is
    // the one to show.
    (void)keys;
    // A live drag is cancelled first. Then dropPending moves the shown rows back, so itemControl
    // maps rows to the model one to one again.
    if (drag_)
        endDrag(false);
    dropPending();
}

// ---- the shown order ----

Control *ReorderableListLayout::itemControl(int row) const
{
    if (pending_.empty() && !drag_)
        return ListViewLayout::itemControl(row);
    std::vector<std::pair<int, int>> moves;
    moves.reserve(pending_.size() + 1);
    for (const Move &m : pending_)
        moves.emplace_back(m.from, m.to);
    // The live drag counts as one more move, from its start to where the row is now.
    if (drag_ && drag_->from != drag_->at)
        moves.emplace_back(drag_->from, drag_->at);
    return ListViewLayout::itemControl(modelRowOf(row, moves));
}

void ReorderableListLayout::moveShown(int from, int to)
{
    if (from == to)
        return;
    // Every row between keeps being drawn where it was and slides from there to its new place.
    const int lo = std::min(from, to), hi = std::max(from, to);
    std::vector<std::pair<ControlWidget *, double>> drawn;
    // Each row's drawn place (its start plus any slide) is noted before the move and turned into a
    // new slide after it, so the rows appear not to move and then glide back in tick. For example,
    // with rows 50 high and no padding, a move 1→3 turns the row at 2 (drawn at 100) into row 1
    // (start 50) with a slide of 50.
    for (int row = lo; row <= hi; ++row)
        if (ControlWidget *w = builtWidgetOf(row))
            drawn.emplace_back(w, startOfItem(row) + slide_.value(w, 0));
    // The base's destination is the row before which the block lands, so a move down passes to +
    // 1: 1→3 becomes moveRows(1, 1, 4).
    ListViewLayout::moveRows(from, from, to > from ? to + 1 : to);
    for (const auto &[w, at] : drawn)
        if (const int row = indexOfRow(w); row >= 0)
            slide_[w] = at - startOfItem(row);
    clock_.start();
    ticker_.start();
}

void ReorderableListLayout::dropPending()
{
    if (pending_.empty())
        return;
    // pending_ is emptied before the moves back, so from the first of them itemControl reads model
    // rows directly. The moves are undone last first, each from its to back to its from, with the
    // same +1 rule for a move down.
    std::vector<Move> undo = std::move(pending_);
    pending_.clear();
    for (auto it = undo.rbegin(); it != undo.rend(); ++it)
        ListViewLayout::moveRows(it->to, it->to, it->from > it->to ? it->from + 1 : it->from);
}

void ReorderableListLayout::insertRows(int first, int last)
{
    // A model change comes in model rows. So the drag is cancelled and the shown moves undone
    // before the base applies it, and each row change below does the same.
    if (drag_)
        endDrag(false);
    dropPending();
    ListViewLayout::insertRows(first, last);
}

void ReorderableListLayout::removeRows(int first, int last)
{
    if (drag_)
        endDrag(false);
    dropPending();
    ListViewLayout::removeRows(first, last);
}

void ReorderableListLayout::moveRows(int first, int last, int destination)
{
    if (drag_)
        endDrag(false);
    dropPending();
    ListViewLayout::moveRows(first, last, destination);
}

void ReorderableListLayout::changeRows(int first, int last)
{
    if (drag_)
        endDrag(false);
    dropPending();
    ListViewLayout::changeRows(first, last);
}

void ReorderableListLayout::resetRows()
{
    if (drag_)
        endDrag(false);
    // A reset starts the rows over, so pending moves and slides are dropped without moving any row
    // back.
    pending_.clear();
    slide_.clear();
    ListViewLayout::resetRows();
}

// ---- layout ----

double ReorderableListLayout::leadingExtent() const
{
    // The header starts after "anchor" as a share of the viewport, e.g. 0.25 of 800 = 200, except
    // in a shrink-wrapped list.
    const double anchor = shrinkWrap_ ? 0 : reorder_.anchor * mainOf(size());
    return anchor + headerExtent_;
}

double ReorderableListLayout::trailingExtent() const
{
    return footerExtent_;
}

double ReorderableListLayout::crossExtent() const
{
    // -1 marks an unbounded cross axis; measureEdge, placeEdges and placeHandles then use each
    // widget's own size across.
    return crossBounded() ? std::max(0.0, crossOf(size()) - padCross()) : -1;
}

void ReorderableListLayout::syncEdges()
{
    if (!scroller_)
        return;
    // Makes, rebinds or retires the header or footer widget to match its control. They live in the
    // scroll content, so they scroll with the rows.
    const auto sync = [this](ControlWidget *&w, Control *c) {
        if (c && !w) {
            w = ControlWidget::create(c, scroller_->content());
        } else if (c && w->control() != c) {
            w->setControl(c);
        } else if (!c && w) {
            w->retire();
            w = nullptr;
        }
    };
    sync(header_, headerControl_);
    sync(footer_, footerControl_);
}

double ReorderableListLayout::measureEdge(ControlWidget *w, double cross) const
{
    if (!w || !w->takesSpace())
        return 0;
    BoxConstraints c;
    // Unbounded along the axis; across, tight when the cross extent is known and loose otherwise.
    const double crossMin = cross >= 0 ? cross : 0, crossMax = cross >= 0 ? cross : BoxConstraints::kInfinity;
    c = axis_.horizontal ? BoxConstraints{0, BoxConstraints::kInfinity, crossMin, crossMax}
                         : BoxConstraints{crossMin, crossMax, 0, BoxConstraints::kInfinity};
    const QSizeF s = w->measure(c);
    return w->takesSpace() ? mainOf(s) : 0;
}

QSizeF ReorderableListLayout::sizeFor(const BoxConstraints &constraints)
{
    syncEdges();
    const bool crossOk = axis_.horizontal ? box::boundedHeight(constraints) : box::boundedWidth(constraints);
    const double cross =
        crossOk ? std::max(0.0, (axis_.horizontal ? constraints.maxHeight : constraints.maxWidth) - padCross()) : -1;
    // Measured before the base sizes the list, so that leadingExtent and trailingExtent give the
    // current header and footer extents.
    headerExtent_ = measureEdge(header_, cross);
    footerExtent_ = measureEdge(footer_, cross);
    return ListViewLayout::sizeFor(constraints);
}

void ReorderableListLayout::layoutItems()
{
    syncEdges();
    const double cross = crossExtent();
    headerExtent_ = measureEdge(header_, cross);
    footerExtent_ = measureEdge(footer_, cross);
    ListViewLayout::layoutItems();
    placeEdges(cross);

    // Slides and the dragged row on top of the places the list gave the rows.
    for (auto it = slide_.begin(); it != slide_.end();) {
        const bool built = std::find(built_.begin(), built_.end(), it.key()) != built_.end();
        it = built ? std::next(it) : slide_.erase(it);
    }
    for (size_t i = 0; i < built_.size(); ++i) {
        ControlWidget *w = built_[i];
        if (!w || !w->takesSpace())
            continue;
        const int row = first_ + int(i);
        const double start = startOfItem(row), extent = rowExtent(row);
        if (drag_ && w == drag_->row) {
            const double vs = viewportStart(), viewport = mainOf(size());
            // The dragged row follows the pointer minus the grab. It is kept between the
            // viewport's edges unless its own slot lies outside them: a viewport of 0 to 400 and a
            // row 50 high at start 100 give a range of 0 to 350.
            double at = logicalPointer(drag_->scenePos) - drag_->grab;
            at = std::clamp(at, std::min(vs, start), std::max(vs + viewport - extent, start));
            slide_[w] = at - start;
            w->setZ(2);
        } else {
            // The dropped row stays above the others while it settles.
            w->setZ(w == dropped_ && slide_.contains(w) ? 2 : 0);
        }
        const double slide = slide_.value(w, 0);
        if (slide != 0)
            setRowPosition(w, start + slide, extent);
    }
    // Handles come last, so they move with the slides just set.
    placeHandles(cross);
}

void ReorderableListLayout::setRowPosition(ControlWidget *w, double logicalStart, double extent)
{
    const double main = reversal_->mirrored(logicalStart, extent);
    if (axis_.horizontal)
        w->setX(main);
    else
        w->setY(main);
}

void ReorderableListLayout::placeEdges(double cross)
{
    const double crossAt = padCrossStart();
    const EdgeInsets &p = axis_.padding;
    // The padding that comes before the first row: right or bottom when the list is reversed.
    const double padBefore = axis_.horizontal ? (axis_.reverse ? p.right : p.left) : (axis_.reverse ? p.bottom : p.top);
    const double anchor = shrinkWrap_ ? 0 : reorder_.anchor * mainOf(size());
    const auto place = [&](ControlWidget *w, double start, double extent) {
        if (!w || !w->takesSpace())
            return;
        const double itemCross = cross >= 0 ? cross : crossOf(w->measure(BoxConstraints{}));
        w->setPosition(pointAt(reversal_->mirrored(start, extent), crossAt));
        w->setSize(sizeOf(extent, itemCross));
    };
    place(header_, padBefore + anchor, headerExtent_);
    place(footer_, padStart() + extents_.total(), footerExtent_);
}

void ReorderableListLayout::placeHandles(double cross)
{
    // One default handle per built row, at its trailing edge (the bottom of a horizontal list's
    // rows), moving with the row.
    QHash<ControlWidget *, ReorderableHandle *> kept;
    if (reorder_.showDefaultHandles) {
        const double size = ReorderableHandle::kSize;
        // This works out to 8 − (40 − 24) / 2 = 0. The handle's box touches the row's edge, so its
        // centred icon sits 8 from it.
        const double inset = ReorderableHandle::kEdgeInset - (size - ReorderableHandle::kIconSize) / 2;
        const Qt::CursorShape cursor = toCursorShape(reorder_.cursor.value_or(MouseCursor::Grab));
        const bool rtl = widget_ && widget_->isRtl();
        for (size_t i = 0; i < built_.size(); ++i) {
            ControlWidget *w = built_[i];
            if (!w || !w->takesSpace())
                continue;
            // Each row keeps its own handle, else takes a spare, else gets a new one. take removes
            // it from handles_, so whatever is left there afterwards belongs to rows no longer
            // built, or to every row when default handles are off.
            ReorderableHandle *h = handles_.take(w);
            if (!h && !spareHandles_.empty()) {
                h = spareHandles_.back();
                spareHandles_.pop_back();
                h->setVisible(true);
            }
            if (!h) {
                h = new ReorderableHandle(widget_, scroller_->content());
                h->setCursor(cursor);
            }
            h->setRow(w);
            kept.insert(w, h);
            const int row = first_ + int(i);
            const double extent = rowExtent(row);
            const double start = reversal_->mirrored(startOfItem(row) + slide_.value(w, 0), extent);
            const double rowCross = cross >= 0 ? cross : crossOf(w->size());
            double x, y;
            if (axis_.horizontal) {
                // Centred on the row along the axis and placed at the far end across: the bottom
                // for a horizontal list, and the right (the left with RTL) for a vertical one.
                x = start + (extent - size) / 2;
                y = padCrossStart() + rowCross - inset - size;
            } else {
                x = rtl ? padCrossStart() + inset : padCrossStart() + rowCross - inset - size;
                y = start + (extent - size) / 2;
            }
            h->setPosition({x, y});
            // One above its row, so a dragged row at z 2 carries its handle above the other rows.
            h->setZ(w->z() + 1);
        }
    }
    for (ReorderableHandle *h : std::as_const(handles_)) {
        h->setVisible(false);
        h->setRow(nullptr);
        spareHandles_.push_back(h);
    }
    handles_ = std::move(kept);
}

double ReorderableListLayout::rowExtent(int row) const
{
    return row >= 0 && row < extents_.count() ? extents_.extentOf(row) : 0;
}

double ReorderableListLayout::viewportStart() const
{
    return logicalOffset();
}

double ReorderableListLayout::logicalPointer(QPointF scenePos) const
{
    const QPointF in = scroller_->content()->mapFromScene(scenePos);
    // The pointer's place along the axis in content coordinates, mirrored for "reverse" as a span
    // of zero length.
    return reversal_->mirrored(mainOf(QSizeF(in.x(), in.y())), 0);
}

// ---- dragging ----

ControlWidget *ReorderableListLayout::dragSourceOf(QQuickItem *item) const
{
    // A default handle counts only when it sits directly in this list's content; its row is the
    // one placeHandles gave it.
    if (auto *handle = qobject_cast<ReorderableHandle *>(item))
        return handle->parentItem() == (scroller_ ? scroller_->content() : nullptr) ? handle->row() : nullptr;
    // A ReorderableDragHandle around the item, inside one of this list's rows.
    for (QQuickItem *p = item; p && p != this; p = p->parentItem()) {
        // The walk stops at this list or at a nested one. A disabled drag handle starts nothing,
        // and the handle's row must belong to this list.
        if (qobject_cast<ReorderableListLayout *>(p))
            return nullptr; // a list inside a row drags its own rows
        if (auto *handle = qobject_cast<ReorderableDragHandleItem *>(p)) {
            if (!handle->dragEnabled())
                return nullptr;
            const RowOf of = rowOf(handle);
            return of.list == this ? of.row : nullptr;
        }
    }
    return nullptr;
}

bool ReorderableListLayout::childMouseEventFilter(QQuickItem *item, QEvent *event)
{
    // The base filter still sees every event, but its answer is not used; only the move that
    // starts a drag is consumed here.
    ListViewLayout::childMouseEventFilter(item, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() != Qt::LeftButton || drag_)
            break;
        // Any press in a row remembers that row for Ctrl+Shift moves; a press on a handle also
        // becomes a possible drag.
        const RowOf of = rowOf(item);
        if (of.list == this)
            lastPressed_ = of.row;
        if (ControlWidget *row = dragSourceOf(item)) {
            press_ = Press{row, e->scenePosition()};
            lastPressed_ = row;
            // The press may become a drag: the viewport must not take it for a flick.
            if (flick_ && flick_->property("interactive").toBool()) {
                flick_->setProperty("interactive", false);
                restoreInteractive_ = true;
            }
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (!press_ || drag_)
            break;
        if ((e->scenePosition() - press_->scenePos).manhattanLength() <
            QGuiApplication::styleHints()->startDragDistance())
            break;
        beginDrag();
        if (!drag_)
            break;
        // The grab sends the following moves and the release to mouseMoveEvent and
        // mouseReleaseEvent, and keepMouseGrab stops the flickable from taking them.
        grabMouse();
        setKeepMouseGrab(true);
        dragTo(e->scenePosition());
        return true;
    }
    case QEvent::MouseButtonRelease:
        // A release without a drag was a click: the press is forgotten and the flickable is made
        // interactive again.
        if (!drag_) {
            press_.reset();
            restoreFlick();
        }
        break;
    default: break;
    }
    return false;
}

void ReorderableListLayout::restoreFlick()
{
    if (restoreInteractive_ && flick_)
        flick_->setProperty("interactive", true);
    restoreInteractive_ = false;
}

void ReorderableListLayout::beginDrag()
{
    const Press press = *press_;
    press_.reset();
    // A row that is no longer built gives index -1 and starts no drag, and the flickable gets its
    // flag back.
    const int index = press.row ? indexOfRow(press.row) : -1;
    if (index < 0) {
        restoreFlick();
        return;
    }
    Drag d;
    d.row = press.row;
    d.from = d.at = index;
    d.scenePos = press.scenePos;
    // grab is how far the pointer lies past the row's drawn start, so the row does not jump under
    // it: start 100, slide 10 and pointer 130 give 20.
    d.grab = logicalPointer(press.scenePos) - (startOfItem(index) + slide_.value(press.row, 0));
    drag_ = d;
    slide_.remove(press.row);
    setCursor(Qt::ClosedHandCursor);
    widget_->triggerEvent(QStringLiteral("reorder_start"), QVariantMap{{QStringLiteral("old_index"), index}});
    clock_.start();
    ticker_.start();
}

void ReorderableListLayout::dragTo(QPointF scenePos)
{
    if (!drag_ || !drag_->row)
        return;
    drag_->scenePos = scenePos;
    // The row goes where its middle is, among the other rows as the list places them.
    const int n = extents_.count();
    const double extent = rowExtent(drag_->at);
    const double vs = viewportStart(), viewport = mainOf(size());
    // Its middle, kept inside the viewport (whose rows are built), so that a row dragged past
    // an edge reaches the first or the last place there.
    const double middle = std::clamp(logicalPointer(scenePos) - drag_->grab + extent / 2, vs, vs + viewport);
    int target = drag_->at;
    // k is the row under the middle, and the dragged row takes k's place once its middle passes
    // k's middle. With rows 50 high, no padding and the dragged row at 3, a middle at 110 lies in
    // row 2 (mid 125) and gives target 2; a middle at 130 leaves the row at 3.
    const int k = extents_.rowAt(std::max(0.0, middle - padStart()));
    if (k >= 0 && k < n && k != drag_->at) {
        const double mid = startOfItem(k) + rowExtent(k) / 2;
        if (k < drag_->at)
            target = middle < mid ? k : k + 1;
        else
            target = middle > mid ? k : k - 1;
        target = std::clamp(target, 0, n - 1);
    }
    if (target != drag_->at) {
        // The shown order counts the drag's move (itemControl); the base moves the element.
        const int was = drag_->at;
        // at changes before moveShown, so itemControl already counts the new place.
        drag_->at = target;
        moveShown(was, target);
    }
    polish();
}

void ReorderableListLayout::endDrag(bool drop)
{
    if (!drag_)
        return;
    const Drag d = *drag_;
    drag_.reset();
    // dropped_ keeps the released row drawn above the others (z 2) while its slide lasts.
    dropped_ = d.row;
    restoreFlick();
    unsetCursor();
    if (!drop && d.at != d.from) {
        // Cancelled: the row goes back to where it was.
        drag_ = d;
        drag_->at = d.from;
        moveShown(d.at, d.from);
        drag_.reset();
    }
    // The move stays in pending_, so the shown order holds until the list control changes
    // (onOwnChange) or the model does.
    if (drop && d.at != d.from)
        pending_.push_back({d.from, d.at});
    polish();
    if (drop && d.at != d.from)
        sendReorder(d.from, d.at);
    // The drop position counted before the row leaves its place.
    const int dropIndex = drop ? (d.at > d.from ? d.at + 1 : d.at) : d.from;
    widget_->triggerEvent(QStringLiteral("reorder_end"), QVariantMap{{QStringLiteral("new_index"), dropIndex}});
}

void ReorderableListLayout::sendReorder(int from, int to)
{
    widget_->triggerEvent(QStringLiteral("reorder"),
                          QVariantMap{{QStringLiteral("old_index"), from}, {QStringLiteral("new_index"), to}});
}

void ReorderableListLayout::mouseMoveEvent(QMouseEvent *event)
{
    if (!drag_) {
        event->ignore();
        return;
    }
    dragTo(event->scenePosition());
}

void ReorderableListLayout::mouseReleaseEvent(QMouseEvent *event)
{
    if (!drag_) {
        event->ignore();
        return;
    }
    dragTo(event->scenePosition());
    // The last position is applied before the drop. The ungrab that follows finds the drag already
    // over, so mouseUngrabEvent then does nothing.
    endDrag(true);
    ungrabMouse();
}

void ReorderableListLayout::mouseUngrabEvent()
{
    // The pointer was taken away mid-drag (a popup, the window lost it): the drag is cancelled.
    endDrag(false);
}

void ReorderableListLayout::tick()
{
    // dt is capped at 100 ms, so a stalled frame does not make one large jump.
    const double dt = std::min<qint64>(clock_.restart(), 100) / 1000.0;
    bool busy = false;
    if (drag_ && drag_->row) {
        // Near an edge the list scrolls, faster the further the row reaches beyond it.
        const double extent = rowExtent(drag_->at);
        const double vs = viewportStart(), viewport = mainOf(size());
        const double start = logicalPointer(drag_->scenePos) - drag_->grab;
        // before and after are how far the dragged row sticks out past the viewport, each capped
        // at one row extent. The scroll speed is that overlap times autoScrollVelocity per second:
        // 30 px past the end with a velocity of 10 gives 300 px/s, 4.8 px in a 16 ms frame.
        const double before = std::clamp(vs - start, 0.0, extent);
        const double after = std::clamp(start + extent - (vs + viewport), 0.0, extent);
        const double over = after > 0 ? after : -before;
        const double max = scroller_ ? scroller_->maxExtent() : 0;
        // No auto-scroll while the flickable moves by itself. After a scroll, dragTo runs again,
        // because other rows are now under the pointer.
        if (over != 0 && !moving()) {
            const double now = offset();
            const double next = std::clamp(now + over * reorder_.autoScrollVelocity * dt, 0.0, std::max(0.0, max));
            if (std::abs(next - now) > 0.01) {
                setOffset(next);
                dragTo(drag_->scenePos);
            }
        }
        busy = true;
    }
    // The decay follows elapsed time, not frames: 0.72 per 16 ms, so a 32 ms frame keeps 0.72² ≈
    // 0.52 of each slide.
    const double keep = std::pow(kSlideKeep, dt * 1000.0 / kTickMs);
    for (auto it = slide_.begin(); it != slide_.end();) {
        if (drag_ && it.key() == drag_->row) {
            ++it;
            continue;
        }
        it.value() *= keep;
        // Slides under half a pixel end, and the timer stops once there is neither a drag nor a
        // slide left.
        if (std::abs(it.value()) < 0.5) {
            it = slide_.erase(it);
        } else {
            busy = true;
            ++it;
        }
    }
    polish();
    if (!busy)
        ticker_.stop();
}

// ---- keys ----

void ReorderableListLayout::keyPressEvent(QKeyEvent *event)
{
    if (drag_ && event->key() == Qt::Key_Escape) {
        endDrag(false);
        ungrabMouse();
        event->accept();
        return;
    }
    // Only Ctrl, Shift and Alt are compared, so other modifiers such as the keypad flag do not
    // block the move, while Alt does.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && !drag_) {
        const int back = axis_.horizontal ? Qt::Key_Left : Qt::Key_Up;
        const int forward = axis_.horizontal ? Qt::Key_Right : Qt::Key_Down;
        if (event->key() == back || event->key() == forward) {
            // The screen shows a reversed list from the end: up (left) is then a later place.
            int step = event->key() == forward ? 1 : -1;
            if (axis_.reverse)
                step = -step;
            // The row with focus is moved, else the row last pressed, provided it is still built.
            ControlWidget *row = nullptr;
            if (QQuickItem *focused = window() ? window()->activeFocusItem() : nullptr) {
                const RowOf of = rowOf(focused);
                if (of.list == this)
                    row = of.row;
            }
            if (!row)
                row = lastPressed_;
            if (row && indexOfRow(row) >= 0) {
                moveByKey(row, step);
                event->accept();
                return;
            }
        }
    }
    ListViewLayout::keyPressEvent(event);
}

void ReorderableListLayout::moveByKey(ControlWidget *row, int step)
{
    const int from = indexOfRow(row);
    const int to = from + step;
    if (from < 0 || to < 0 || to >= extents_.count())
        return;
    // A key move sends the same events as a drag and keeps the move pending in the same way.
    // reorder_end's index follows the drop rule, so 2→3 gives 4; a move past either end sends
    // nothing.
    widget_->triggerEvent(QStringLiteral("reorder_start"), QVariantMap{{QStringLiteral("old_index"), from}});
    pending_.push_back({from, to});
    moveShown(from, to);
    polish();
    sendReorder(from, to);
    widget_->triggerEvent(QStringLiteral("reorder_end"),
                          QVariantMap{{QStringLiteral("new_index"), to > from ? to + 1 : to}});
}
