/*
 * Keeps a scrolling item layout's built range of item widgets in step with a control, its
 * "controls" list model and a scroll view made around the content. setWidget and follow track the
 * widget's control and model. refresh reads the settings and applies them to the scroll wrapper.
 * The model's row edits patch built_ and first_ in place and call invalidate. invalidate schedules
 * updatePolish, which folds in shift_, lets the subclass lay out the range, then follows the end
 * after End. built_ always covers rows first_ to first_ + size - 1, and a null entry is a row to
 * build in the next layout. Keys and "scroll_to" calls end in scrollToOffset.
 */
#include "lazy_items_layout.h"

#include "backend/mivo_backend.h"
#include "extent_index.h"
#include "list_accessible.h"
#include "list_keys.h"
#include "list_reversal.h"
#include "models/control.h"
#include "models/control_list_model.h"
#include "models/method_call.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/element_key.h"
#include "render/row_edits.h"
#include "utils/decode_error.h"
#include "utils/log.h"

#include <QKeyEvent>
#include <QQuickWindow>

#include <cmath>

namespace {

// Layouts that follow the end after End while the items there are measured.
constexpr int kEndPasses = 4;

} // namespace

// The scrollable control asks readsKey which property changes concern this layout and hands those
// changes to onControlChanged.
LazyItemsLayout::LazyItemsLayout(QQuickItem *parent)
    : QQuickItem(parent), scrollable_(
                              this, this, [this](const QString &key) { return readsKey(key); },
                              [this](const QStringList &keys) { onControlChanged(keys); })
{
    // The static flag inside install makes this a one-time factory registration however many
    // layouts are made.
    ListAccessible::install();
    setActiveFocusOnTab(true);
    // Lets childMouseEventFilter see presses aimed at the items, so that a press inside can give
    // the layout focus.
    setFiltersChildMouseEvents(true);
    scrollable_.setMethodHandler(
        [this](const QString &name, const Value &args, const MethodReply &reply) { handleMethod(name, args, reply); });
}

LazyItemsLayout::~LazyItemsLayout() = default;

void LazyItemsLayout::setWidget(ControlWidget *widget)
{
    if (widget == widget_)
        return;
    // Drops every connection from the old widget to this layout, so its later control or direction
    // changes no longer reach follow or refresh.
    if (widget_)
        disconnect(widget_, nullptr, this, nullptr);
    widget_ = widget;
    if (widget_) {
        connect(widget_, &ControlWidget::controlChanged, this, &LazyItemsLayout::follow);
        connect(widget_, &ControlWidget::rtlChanged, this, &LazyItemsLayout::refresh);
    }
    // This also runs with a null widget: the control and model are then let go, and resetRows
    // empties the built range.
    follow();
    Q_EMIT widgetChanged();
}

void LazyItemsLayout::follow()
{
    // control_ is set before refresh reads it; setModel comes last, so resetRows already sees the
    // new settings.
    scrollable_.follow(widget_ ? widget_->target() : nullptr);
    control_ = scrollable_.control();
    refresh();
    setModel(widget_ ? widget_->childList(QStringLiteral("controls")) : nullptr);
}

void LazyItemsLayout::onControlChanged(const QStringList &keys)
{
    // An empty key list means any property may have changed, so every built component wrapper is
    // rebuilt.
    if (keys.isEmpty()) {
        // Anything may have changed: an item's visibility, or what a component wrapper shows.
        for (ControlWidget *w : built_)
            if (w && w->control() && w->control()->isComponentWrapper())
                w->buildNow();
    }
    refresh();
}

void LazyItemsLayout::refresh()
{
    if (!control_)
        return;
    ScrollSettings scroll;
    // The scroll settings are read first, so a DecodeError from either read leaves scroll_ and
    // axis_ as they were; the error is shown through scrollable_.fail instead.
    try {
        scroll = scrollable_.readSettings();
        axis_ = readSettings(*control_);
    } catch (const DecodeError &e) {
        scrollable_.fail(widget_, e);
        return;
    }
    qCDebug(lcControls).noquote().nospace() << elementName() << " build: " << control_->id();
    // The scroll wrapper is made once, on the first refresh whose settings decode; if makeWrapper
    // gives null, the next refresh tries again.
    if (!scroller_) {
        scroller_ = scrollable_.makeWrapper(widget_);
        if (!scroller_)
            return;
        flick_ = scroller_->view()->property("flickable").value<QQuickItem *>();
        // contentXChanged and its siblings belong to the flickable's own type, not to QQuickItem,
        // so they are connected by name.
        connect(flick_, SIGNAL(contentXChanged()), this, SLOT(onScrolled()));
        connect(flick_, SIGNAL(contentYChanged()), this, SLOT(onScrolled()));
        connect(flick_, SIGNAL(movingChanged()), this, SLOT(onMovingChanged()));
        scrollerMade();
        reversal_ = new ListReversal(scroller_->view(), flick_, scroller_->content());
        // A built item brought into view: in a reversed layout, its mirrored place.
        scroller_->setItemOffset([this](QQuickItem *item) {
            // The item's position inside the content gives its start along the axis; a reversed
            // layout hands its mirrored place, plus shift_, to the wrapper.
            const QPointF in = item->mapToItem(scroller_->content(), QPointF(0, 0));
            const double along = mainOf(QSizeF(in.x(), in.y()));
            return axis_.reverse ? reversal_->mirrored(along, mainOf(item->size())) + shift_ : along;
        });
    }
    // Right to left, a horizontal layout starts at the right edge (and a reversed one at the
    // left), and a vertical one has its scrollbar on the left unless the control places it.
    const bool rtl = widget_ && widget_->isRtl();
    // For example, a horizontal layout without "reverse" becomes reversed under right to left, so
    // its first item sits at the right edge.
    if (rtl && axis_.horizontal)
        axis_.reverse = !axis_.reverse;
    reversal_->setReversed(axis_.reverse, axis_.horizontal);
    // The layout always scrolls: without a scrollbar map it has its default one.
    if (!scroll.bar)
        scroll.bar = defaultScrollbar();
    // The scrollbar moves to the left only when the settings leave its orientation unset.
    if (rtl && !axis_.horizontal && !scroll.bar->orientation)
        scroll.bar->orientation = ScrollbarOrientation::Left;
    scroll_ = scroll;
    scroller_->apply(scroll_, !axis_.horizontal);
    // Any clip behavior other than None clips the flickable.
    flick_->setClip(axis_.clip != ClipBehavior::None);
    invalidate();
}

void LazyItemsLayout::setModel(ControlListModel *model)
{
    if (model == model_)
        return;
    if (model_)
        disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_) {
        connectRowEdits(model_, this,
                        RowEditHandlers<LazyItemsLayout>{&LazyItemsLayout::insertRows, &LazyItemsLayout::removeRows,
                                                         &LazyItemsLayout::moveRows, &LazyItemsLayout::changeRows,
                                                         &LazyItemsLayout::resetRows});
    }
    // Runs even for a null model, which retires every built widget and resets the items to a count
    // of zero.
    resetRows();
}

void LazyItemsLayout::retireAll(std::vector<ControlWidget *> &widgets)
{
    for (ControlWidget *w : widgets)
        if (w)
            w->retire();
    widgets.clear();
}

void LazyItemsLayout::resetRows()
{
    // Every built widget is retired, since after a reset no row is known to match its old control.
    retireAll(built_);
    first_ = 0;
    itemsReset(model_ ? model_->rowCount() : 0);
    invalidate();
}

// Say rows 10..14 are built (first_ 10, end 15). Inserting rows 3..4 moves first_ to 12. Inserting
// rows 12..13 adds two null entries at index 2, to be built by the next layout. Inserting at row
// 20 changes nothing. A row inserted at first_ counts as before the range.
void LazyItemsLayout::insertRows(int first, int last)
{
    const int n = last - first + 1;
    itemsInserted(first, n);
    const int end = first_ + int(built_.size());
    if (first <= first_)
        first_ += n;
    else if (first <= end)
        built_.insert(built_.begin() + (first - first_), size_t(n), nullptr); // built in the next layout
    invalidate();
}

void LazyItemsLayout::removeRows(int first, int last)
{
    // Rows go from last to first, so each erase leaves the indices of the lower rows still to
    // handle unchanged. With rows 10..14 built, removing 8..11 erases rows 11 and 10, then lowers
    // first_ twice, giving first_ 8 and three built widgets.
    for (int row = last; row >= first; --row) {
        if (row < first_) {
            --first_;
        } else if (row < first_ + int(built_.size())) {
            if (ControlWidget *w = built_[size_t(row - first_)])
                w->retire();
            built_.erase(built_.begin() + (row - first_));
        }
        itemRemoved(row);
    }
    invalidate();
}

void LazyItemsLayout::moveRows(int first, int last, int destination)
{
    // Qt names the row before which the block lands, counted before the move; the block moves row
    // by row, each keeping its ControlWidget when it stays in the built range.
    const int k = last - first + 1;
    // The block ends on rows to..to+k-1. For example, moving rows 2..3 before row 6 gives to 4.
    const int to = destination > last ? destination - k : destination;
    // One row leaves its place and lands at `to`, counted after its removal. A built row reaching
    // a place inside the range, or at its end, keeps its widget. A row landing before the range
    // only moves first_, and its widget, if any, is retired. A row landing past the range is
    // retired.
    auto moveOne = [this](int from, int to) {
        itemMoved(from, to);
        ControlWidget *w = nullptr;
        bool wasBuilt = false;
        if (from < first_) {
            --first_;
        } else if (from < first_ + int(built_.size())) {
            w = built_[size_t(from - first_)];
            built_.erase(built_.begin() + (from - first_));
            wasBuilt = true;
        }
        // An unbuilt row landing exactly at first_ goes before the range rather than becoming a
        // null entry at its front.
        if (to < first_ || (to == first_ && !wasBuilt)) {
            ++first_;
        } else if (to <= first_ + int(built_.size())) {
            built_.insert(built_.begin() + (to - first_), w);
            return;
        }
        if (w)
            w->retire();
    };
    // Moving forward, each step takes the row now at `first` (the next of the block) to the
    // block's last place. In the example, rows 2 and 3 both go to row 5, in order, ending on 4..5.
    // Moving backward, row i of the block goes straight to to + i.
    if (to > first) {
        for (int i = 0; i < k; ++i)
            moveOne(first, to + k - 1);
    } else {
        for (int i = 0; i < k; ++i)
            moveOne(first + i, to + i);
    }
    invalidate();
}

void LazyItemsLayout::changeRows(int first, int last)
{
    // Only rows inside both the changed span and the built range are visited, and a widget gets a
    // new control only when its row's control differs.
    for (int row = std::max(first, first_); row <= last && row < first_ + int(built_.size()); ++row)
        if (ControlWidget *w = built_[size_t(row - first_)]; w && w->control() != itemControl(row))
            w->setControl(itemControl(row));
    invalidate();
}

void LazyItemsLayout::invalidate()
{
    // Only a layout whose size follows its items (unbounded along an axis) asks its host again.
    if (!constraints_ || !box::boundedWidth(*constraints_) || !box::boundedHeight(*constraints_))
        ControlWidget::elementLayoutChanged(this);
    polish();
}

void LazyItemsLayout::childLayoutChanged(ControlWidget *)
{
    invalidate();
}

void LazyItemsLayout::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A move alone needs no layout, only a change of size.
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void LazyItemsLayout::onScrolled()
{
    scrolled();
    // Offset changes made by the layout itself during updatePolish do not schedule another layout,
    // though the subclass still hears of them.
    if (!laying_)
        polish();
}

void LazyItemsLayout::onMovingChanged()
{
    // At rest the shift of corrections is folded into the offset, and estimates may follow.
    polish();
}

// model_ is dereferenced unchecked; rows come from the model's own edits or from loops that first
// check model_.
Control *LazyItemsLayout::itemControl(int row) const
{
    return model_->controlAt(row);
}

double LazyItemsLayout::padStart() const
{
    const EdgeInsets &p = axis_.padding;
    if (axis_.horizontal)
        return (axis_.reverse ? p.right : p.left) + leadingExtent();
    return (axis_.reverse ? p.bottom : p.top) + leadingExtent();
}

double LazyItemsLayout::padEnd() const
{
    const EdgeInsets &p = axis_.padding;
    if (axis_.horizontal)
        return (axis_.reverse ? p.left : p.right) + trailingExtent();
    return (axis_.reverse ? p.top : p.bottom) + trailingExtent();
}

double LazyItemsLayout::padCrossStart() const
{
    return axis_.horizontal ? axis_.padding.top : axis_.padding.left;
}

double LazyItemsLayout::padCross() const
{
    return axis_.horizontal ? axis_.padding.vertical() : axis_.padding.horizontal();
}

bool LazyItemsLayout::crossBounded() const
{
    // Without constraints yet the cross axis counts as bounded.
    return !constraints_ || (axis_.horizontal ? box::boundedHeight(*constraints_) : box::boundedWidth(*constraints_));
}

ControlWidget *LazyItemsLayout::widgetForRow(int row, std::vector<ControlWidget *> &old, int oldFirst)
{
    const int i = row - oldFirst;
    if (i >= 0 && i < int(old.size()) && old[size_t(i)])
        return std::exchange(old[size_t(i)], nullptr);
    return ControlWidget::create(itemControl(row), scroller_->content());
}

void LazyItemsLayout::buildSlots(ExtentIndex &slots, int64_t slotFrom, int64_t slotTo, const BoxConstraints &c)
{
    const int n = model_ ? slots.count() : 0;
    // A moved-from vector has no guaranteed contents, hence the clear.
    std::vector<ControlWidget *> old = std::move(built_);
    const int oldFirst = first_;
    built_.clear();
    // The first built row is the one at slotFrom, or n (nothing built) when the list is empty or
    // slotFrom lies past every slot.
    first_ = n == 0 || double(slotFrom) >= slots.total() ? n : slots.rowAt(double(slotFrom));
    int64_t slot = first_ < n ? int64_t(std::llround(slots.offsetOf(first_))) : 0;
    // Hidden rows are still built, and measured to learn that they are hidden, but they take no
    // slot. So from slot 4 to slot 8, rows are built until four shown items are measured or the
    // rows run out. Widgets of old rows not reused are retired at the end.
    for (int row = first_; row < n && slot < slotTo; ++row) {
        ControlWidget *w = widgetForRow(row, old, oldFirst);
        built_.push_back(w);
        w->measure(c);
        if (w->takesSpace()) {
            slots.setExtent(row, 1);
            ++slot;
        } else {
            slots.setHidden(row);
        }
    }
    retireAll(old);
}

int64_t LazyItemsLayout::firstBuiltSlot(const ExtentIndex &slots) const
{
    return built_.empty() ? 0 : int64_t(std::llround(slots.offsetOf(first_)));
}

double LazyItemsLayout::offset() const
{
    // Reads contentX or contentY by name; 0 before the flickable exists.
    return flick_ ? flick_->property(axis_.horizontal ? "contentX" : "contentY").toDouble() : 0;
}

void LazyItemsLayout::setOffset(double offset)
{
    if (flick_)
        flick_->setProperty(axis_.horizontal ? "contentX" : "contentY", offset);
}

bool LazyItemsLayout::moving() const
{
    return flick_ && flick_->property("moving").toBool();
}

// While the view moves, its offset is left alone and the content item is moved by shift_ instead.
// For example, 40 units grown above during a drag give shift_ -40, which setContentExtent applies
// to the content. At rest, updatePolish adds the 40 back to the offset and resets shift_ to 0.
void LazyItemsLayout::correctBy(double delta)
{
    if (moving())
        shift_ -= delta;
    else
        setOffset(offset() + delta);
}

void LazyItemsLayout::setContentExtent(double viewport, double contentMain)
{
    // Positions run from the start; a reversed layout mirrors them (list_reversal.h).
    reversal_->setExtents(viewport, contentMain);
    // The scroll view keeps the layout's size; the content takes the main extent given and the
    // layout's cross size.
    scroller_->setSizes(size(), sizeOf(contentMain, crossOf(size())));
    QQuickItem *content = scroller_->content();
    if (axis_.horizontal)
        content->setX(shift_);
    else
        content->setY(shift_);
}

void LazyItemsLayout::updatePolish()
{
    // laying_ also guards against a layout started from inside another.
    if (!scroller_ || laying_)
        return;
    laying_ = true;
    // The shift is folded in before the layout, so layoutItems works from the full offset with the
    // content at rest.
    if (!moving() && shift_ != 0) {
        const double s = shift_;
        shift_ = 0;
        setOffset(offset() - s);
    }
    layoutItems();
    // laying_ is cleared before settleAtEnd, so its jump to the end schedules a further layout.
    laying_ = false;
    settleAtEnd();
}

void LazyItemsLayout::keyPressEvent(QKeyEvent *event)
{
    // Ignored keys pass on to the parent items.
    if (!scroller_ || !flick_) {
        event->ignore();
        return;
    }
    ListKeyGeometry g;
    g.horizontal = axis_.horizontal;
    g.reversed = axis_.reverse;
    g.offset = offset();
    g.maxOffset = scroller_->maxExtent();
    g.viewport = mainOf(size());
    g.line = lineExtent();
    // Keys listKeyTarget gives no target for are ignored as well.
    const std::optional<double> target = listKeyTarget(event->key(), event->modifiers(), g);
    if (!target) {
        event->ignore();
        return;
    }
    event->accept();
    // A key stops a flick; what is on screen then is where the step starts from.
    if (moving())
        QMetaObject::invokeMethod(flick_, "cancelFlick");
    // Only End-type keys start the follow-up passes; any other key stops passes left from before.
    endPasses_ = isListEndKey(event->key()) ? kEndPasses : 0;
    scrollToOffset(*target, {});
    polish();
}

// Say End first computes the end at 5000 from estimates, and measuring the items there moves it to
// 5200. The next pass jumps to 5200 and lays out again, up to kEndPasses times. Passes stop early
// once the offset is within half a unit of the end, or when the user moves the view.
void LazyItemsLayout::settleAtEnd()
{
    // The items at the end were estimated when End was pressed; once measured, the end may lie
    // elsewhere, and the view follows it for a few layouts.
    if (endPasses_ <= 0 || moving()) {
        endPasses_ = 0;
        return;
    }
    --endPasses_;
    const double max = scroller_->maxExtent();
    if (std::abs(offset() - max) < 0.5) {
        endPasses_ = 0;
        return;
    }
    setOffset(max);
    polish();
}

bool LazyItemsLayout::childMouseEventFilter(QQuickItem *, QEvent *event)
{
    // A press inside gives the layout focus unless the focus is already inside (an item that
    // takes focus itself, a text field, takes it from the layout as the press reaches it).
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin) {
        QQuickItem *focused = window() ? window()->activeFocusItem() : nullptr;
        // Focus is taken only when nothing has it, or when it lies outside this layout and its
        // items.
        if (focused != this && (!focused || !isAncestorOf(focused)))
            forceActiveFocus(Qt::MouseFocusReason);
    }
    // Returning false lets every event reach the child.
    return false;
}

void LazyItemsLayout::failUnbounded()
{
    failUnboundedUnlessSized("height", QStringLiteral("Error displaying %1: height is unbounded.").arg(elementName()),
                             QStringLiteral("Set a fixed height, a non-zero expand, or place inside a control with "
                                            "bounded height."));
}

void LazyItemsLayout::failUnboundedUnlessSized(std::string_view size, const QString &message, const QString &details)
{
    if (!control_ || !widget_)
        return;
    bool sized = false;
    try {
        // A decode error in "height" or "expand" leaves sized false, so the error is shown.
        sized = getDouble(*control_, size).has_value() || parseExpand(plainValue(*control_, "expand"), 0) >= 1;
    } catch (const DecodeError &) {
    }
    if (sized)
        return;
    // Not while the host measures: the error element replaces the element after this layout.
    QMetaObject::invokeMethod(
        widget_.data(),
        [w = widget_, message, details] {
            if (w)
                w->fail(message, details);
        },
        Qt::QueuedConnection);
}

void LazyItemsLayout::handleMethod(const QString &name, const Value &args, const MethodReply &reply)
{
    // A key found among the rows is handled here, and otherwise the wrapper takes the arguments.
    // Other method names do nothing, yet every call is answered.
    if (scroller_ && name == u"scroll_to" && !scrollToRowOfKey(args))
        scroller_->scrollTo(args);
    reply.resolve();
}

bool LazyItemsLayout::scrollToRowOfKey(const Value &args)
{
    // Returning false leaves the arguments to the scroll wrapper.
    if (!args.isMap() || !model_ || !control_)
        return false;
    const ValueMap &a = args.map();
    std::optional<ControlKey> key;
    try {
        key = parseKey(a["scroll_key"]);
    } catch (const DecodeError &) {
    }
    if (!key)
        return false;
    const QString text = key->text();
    // An item that is shown, in this list or anywhere else, is brought into view by the scroll
    // wrapper (in this list through the layout's own mapping, set where the wrapper is made).
    if (MivoBackend *backend = backendOf(*control_)) {
        QQuickItem *item = backend->scrollKeys().value(text);
        // An item with this key already in a window is found by the wrapper itself.
        if (item && item->window())
            return false;
    }
    // Otherwise the item whose control has the key: a method call walks the list once.
    const int n = model_->rowCount();
    for (int row = 0; row < n; ++row) {
        Control *c = unwrapComponent(itemControl(row));
        if (!c || !::isVisible(*c))
            continue;
        std::optional<ControlKey> k;
        try {
            k = getKey(*c);
        } catch (const DecodeError &) {
            continue;
        }
        if (!k || k->kind != ControlKey::Kind::Scroll || k->text() != text)
            continue;
        // The first visible matching row wins. startOfItem is in layout coordinates, and adding
        // shift_ turns it into the flickable's offset, as logicalOffset is offset minus shift_.
        scrollToOffset(startOfItem(row) + shift_, a);
        return true;
    }
    return false;
}

void LazyItemsLayout::scrollToOffset(double offset, const ValueMap &args)
{
    ValueMap to;
    to.insert(MapKey("offset"), Value(offset));
    // Only "duration" and "curve" are copied, and only when set.
    for (const char *name : {"duration", "curve"})
        if (!args[name].isNull())
            to.insert(MapKey(name), args[name]);
    scroller_->scrollTo(Value(std::move(to)));
}

ControlWidget *LazyItemsLayout::builtWidgetOf(int row) const
{
    const int i = row - first_;
    // Rows outside the range, entries not yet built and hidden items all give null.
    if (i < 0 || i >= int(built_.size()))
        return nullptr;
    ControlWidget *w = built_[size_t(i)];
    return w && w->takesSpace() ? w : nullptr;
}
