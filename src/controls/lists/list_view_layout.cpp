#include "list_view_layout.h"

#include "backend/mivo_backend.h"
#include "kit/kit_styles.h"
#include "list_accessible.h"
#include "list_dividers.h"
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

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Passes of building and correcting before a layout settles (one or two in practice).
constexpr int kMaxPasses = 4;

} // namespace

ListViewLayout::ListViewLayout(QQuickItem *parent) : QQuickItem(parent)
{
    ListAccessible::install();
    setActiveFocusOnTab(true);
    setFiltersChildMouseEvents(true);
}

ListViewLayout::~ListViewLayout()
{
    if (control_ && methodHandle_ >= 0)
        control_->removeInvokeMethodListener(methodHandle_);
}

void ListViewLayout::setWidget(ControlWidget *widget)
{
    if (widget == widget_)
        return;
    if (widget_)
        disconnect(widget_, nullptr, this, nullptr);
    widget_ = widget;
    if (widget_)
        connect(widget_, &ControlWidget::controlChanged, this, &ListViewLayout::follow);
    follow();
    Q_EMIT widgetChanged();
}

void ListViewLayout::follow()
{
    Control *control = widget_ ? widget_->target() : nullptr;
    if (control != control_) {
        if (control_) {
            disconnect(control_, nullptr, this, nullptr);
            if (methodHandle_ >= 0)
                control_->removeInvokeMethodListener(methodHandle_);
            methodHandle_ = -1;
        }
        control_ = control;
        if (control_) {
            connect(control_, &Control::changed, this, &ListViewLayout::onControlChanged);
            QPointer<ListViewLayout> self(this);
            methodHandle_ =
                control_->addInvokeMethodListener([self](const QString &name, const Value &args, MethodReply reply) {
                    if (self)
                        self->answer(name, args);
                    reply.resolve();
                });
        }
    }
    refresh();
    setModel(widget_ ? widget_->childList(QStringLiteral("controls")) : nullptr);
}

void ListViewLayout::onControlChanged(const QStringList &keys)
{
    if (keys.isEmpty()) {
        // Anything may have changed: a row's visibility, or what a component wrapper shows.
        for (ControlWidget *w : built_)
            if (w && w->control() && w->control()->isComponentWrapper())
                w->buildNow();
        refresh();
        return;
    }
    for (const QString &key : keys)
        if (ListViewSettings::readsKey(key) || ScrollSettings::isScrollKey(key)) {
            refresh();
            return;
        }
}

void ListViewLayout::refresh()
{
    if (!control_)
        return;
    ListViewSettings settings;
    ScrollSettings scroll;
    try {
        settings = ListViewSettings::read(*control_);
        scroll = ScrollSettings::read(*control_);
    } catch (const DecodeError &e) {
        if (widget_)
            widget_->fail(QStringLiteral("Error displaying %1").arg(control_->typeName()), QString::fromUtf8(e.what()));
        return;
    }
    qCDebug(lcControls).noquote().nospace() << "ListViewControl build: " << control_->id();
    const bool remeasure = settings.horizontal != settings_.horizontal ||
                           settings.fixedExtent() != settings_.fixedExtent() || settings.padding != settings_.padding;
    settings_ = settings;
    if (remeasure)
        measuredCross_ = -1;
    if (!scroller_) {
        auto *scroller = new ScrollWrapper(this, this, widget_);
        if (!scroller->isValid()) {
            delete scroller;
            return;
        }
        scroller_ = scroller;
        flick_ = scroller_->view()->property("flickable").value<QQuickItem *>();
        connect(flick_, SIGNAL(contentXChanged()), this, SLOT(onScrolled()));
        connect(flick_, SIGNAL(contentYChanged()), this, SLOT(onScrolled()));
        connect(flick_, SIGNAL(movingChanged()), this, SLOT(onMovingChanged()));
        dividers_ = new ListDividers(scroller_->content());
        reversal_ = new ListReversal(scroller_->view(), flick_, scroller_->content());
    }
    reversal_->setReversed(settings_.reverse, settings_.horizontal);
    // A list always scrolls: without a scrollbar map it has the default one.
    if (!scroll.bar)
        scroll.bar = ScrollbarConfiguration{};
    scroll_ = scroll;
    scroller_->apply(scroll_, !settings_.horizontal);
    flick_->setClip(settings_.clip != ClipBehavior::None);
    extents_.setGap(settings_.separated() ? settings_.spacing : 0);
    invalidate();
}

void ListViewLayout::setModel(ControlListModel *model)
{
    if (model == model_)
        return;
    if (model_)
        disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_) {
        connectRowEdits(model_, this,
                        RowEditHandlers<ListViewLayout>{&ListViewLayout::insertRows, &ListViewLayout::removeRows,
                                                        &ListViewLayout::moveRows, &ListViewLayout::changeRows,
                                                        &ListViewLayout::resetRows});
    }
    resetRows();
}

void ListViewLayout::resetRows()
{
    for (ControlWidget *w : built_)
        if (w)
            w->retire();
    built_.clear();
    first_ = 0;
    extents_.reset(model_ ? model_->rowCount() : 0);
    invalidate();
}

void ListViewLayout::insertRows(int first, int last)
{
    const int n = last - first + 1;
    extents_.insert(first, n);
    const int end = first_ + int(built_.size());
    if (first <= first_)
        first_ += n;
    else if (first <= end)
        built_.insert(built_.begin() + (first - first_), size_t(n), nullptr); // built in the next layout
    invalidate();
}

void ListViewLayout::removeRows(int first, int last)
{
    for (int row = last; row >= first; --row) {
        if (row < first_) {
            --first_;
        } else if (row < first_ + int(built_.size())) {
            if (ControlWidget *w = built_[size_t(row - first_)])
                w->retire();
            built_.erase(built_.begin() + (row - first_));
        }
        extents_.remove(row);
    }
    invalidate();
}

void ListViewLayout::moveRows(int first, int last, int destination)
{
    // Qt names the row before which the block lands, counted before the move; the block moves row
    // by row, each keeping its ControlWidget when it stays in the built range.
    const int k = last - first + 1;
    const int to = destination > last ? destination - k : destination;
    auto moveOne = [this](int from, int to) {
        extents_.move(from, to);
        ControlWidget *w = nullptr;
        bool wasBuilt = false;
        if (from < first_) {
            --first_;
        } else if (from < first_ + int(built_.size())) {
            w = built_[size_t(from - first_)];
            built_.erase(built_.begin() + (from - first_));
            wasBuilt = true;
        }
        if (to < first_ || (to == first_ && !wasBuilt)) {
            ++first_;
        } else if (to <= first_ + int(built_.size())) {
            built_.insert(built_.begin() + (to - first_), w);
            return;
        }
        if (w)
            w->retire();
    };
    if (to > first) {
        for (int i = 0; i < k; ++i)
            moveOne(first, to + k - 1);
    } else {
        for (int i = 0; i < k; ++i)
            moveOne(first + i, to + i);
    }
    invalidate();
}

void ListViewLayout::changeRows(int first, int last)
{
    for (int row = std::max(first, first_); row <= last && row < first_ + int(built_.size()); ++row)
        if (ControlWidget *w = built_[size_t(row - first_)]; w && w->control() != model_->controlAt(row))
            w->setControl(model_->controlAt(row));
    invalidate();
}

void ListViewLayout::invalidate()
{
    // Only a list whose size follows its rows (unbounded along an axis) asks its host again.
    if (!constraints_ || !box::boundedWidth(*constraints_) || !box::boundedHeight(*constraints_))
        ControlWidget::elementLayoutChanged(this);
    polish();
}

void ListViewLayout::childLayoutChanged(ControlWidget *)
{
    invalidate();
}

void ListViewLayout::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void ListViewLayout::onScrolled()
{
    if (!laying_)
        polish();
}

void ListViewLayout::onMovingChanged()
{
    // At rest the shift of corrections is folded into the offset, and the estimate may follow.
    polish();
}

double ListViewLayout::padStart() const
{
    // A reversed list starts at the bottom (or right) edge, and so does its padding.
    const EdgeInsets &p = settings_.padding;
    if (settings_.horizontal)
        return settings_.reverse ? p.right : p.left;
    return settings_.reverse ? p.bottom : p.top;
}

double ListViewLayout::padEnd() const
{
    const EdgeInsets &p = settings_.padding;
    if (settings_.horizontal)
        return settings_.reverse ? p.left : p.right;
    return settings_.reverse ? p.top : p.bottom;
}

double ListViewLayout::padCrossStart() const
{
    return settings_.horizontal ? settings_.padding.top : settings_.padding.left;
}

double ListViewLayout::padCross() const
{
    return settings_.horizontal ? settings_.padding.vertical() : settings_.padding.horizontal();
}

double ListViewLayout::offset() const
{
    return flick_ ? flick_->property(settings_.horizontal ? "contentX" : "contentY").toDouble() : 0;
}

void ListViewLayout::setOffset(double offset)
{
    if (flick_)
        flick_->setProperty(settings_.horizontal ? "contentX" : "contentY", offset);
}

bool ListViewLayout::moving() const
{
    return flick_ && flick_->property("moving").toBool();
}

void ListViewLayout::correctBy(double delta)
{
    // The rows before the first visible one turned out longer (or shorter) than estimated: what
    // is on screen stays where it is.
    if (moving())
        shift_ -= delta;
    else
        setOffset(offset() + delta);
}

BoxConstraints ListViewLayout::itemConstraints(double cross) const
{
    BoxConstraints c;
    const double crossMin = cross >= 0 ? cross : 0, crossMax = cross >= 0 ? cross : BoxConstraints::kInfinity;
    std::optional<double> fixed = settings_.fixedExtent();
    if (!fixed && !settings_.separated())
        fixed = prototypeExtent_;
    const double mainMin = fixed ? *fixed : 0, mainMax = fixed ? *fixed : BoxConstraints::kInfinity;
    if (settings_.horizontal)
        c = {mainMin, mainMax, crossMin, crossMax};
    else
        c = {crossMin, crossMax, mainMin, mainMax};
    return c;
}

void ListViewLayout::measurePrototype(double cross)
{
    Control *proto = nullptr;
    if (control_ && !settings_.separated() && !settings_.fixedExtent()) {
        proto = childControl(*control_, "prototype_item");
        if (!proto && settings_.firstItemPrototype && model_ && model_->rowCount() > 0)
            if (Control *first = unwrapComponent(model_->controlAt(0)); first && ::isVisible(*first))
                proto = first;
    }
    if (!proto) {
        if (prototype_) {
            prototype_->retire();
            prototype_ = nullptr;
        }
        prototypeExtent_.reset();
        return;
    }
    if (!prototype_) {
        prototype_ = ControlWidget::create(proto, scroller_->content());
        prototype_->setVisible(false);
    } else if (prototype_->control() != proto) {
        prototype_->setControl(proto);
    }
    prototypeExtent_.reset();
    const QSizeF s = prototype_->measure(itemConstraints(cross));
    if (prototype_->takesSpace())
        prototypeExtent_ = mainOf(s);
}

ControlWidget *ListViewLayout::widgetForRow(int row, std::vector<ControlWidget *> &old, int oldFirst)
{
    const int i = row - oldFirst;
    if (i >= 0 && i < int(old.size()) && old[size_t(i)])
        return std::exchange(old[size_t(i)], nullptr);
    return ControlWidget::create(model_->controlAt(row), scroller_->content());
}

double ListViewLayout::measureRow(int row, ControlWidget *w, const BoxConstraints &c)
{
    const QSizeF s = w->measure(c);
    if (!w->takesSpace()) {
        extents_.setHidden(row);
        return 0;
    }
    const double extent = mainOf(s);
    extents_.setExtent(row, extent);
    return extent;
}

void ListViewLayout::buildRange(double viewport, double cross, bool all)
{
    if (cross != measuredCross_) {
        extents_.forgetMeasurements();
        measuredCross_ = cross;
    }
    measurePrototype(cross);
    if (settings_.fixedExtent())
        extents_.setEstimate(*settings_.fixedExtent());
    else if (!settings_.separated() && prototypeExtent_)
        extents_.setEstimate(*prototypeExtent_);
    const BoxConstraints c = itemConstraints(cross);
    const int n = model_ ? extents_.count() : 0;
    const double gap = extents_.gap();
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const double start = logicalOffset() - padStart();
        const int anchor = n > 0 ? extents_.rowAt(std::max(0.0, start)) : -1;
        const double anchorBefore = anchor >= 0 ? extents_.offsetOf(anchor) : 0;
        const double low = start - settings_.cacheExtent, high = start + viewport + settings_.cacheExtent;
        const int from = n == 0 ? 0 : all ? 0 : extents_.rowAt(std::max(0.0, low));

        std::vector<ControlWidget *> old = std::move(built_);
        const int oldFirst = first_;
        built_.clear();
        first_ = from;
        double pos = n > 0 ? extents_.offsetOf(from) : 0;
        for (int row = from; row < n; ++row) {
            if (!all && row > from && pos >= high)
                break;
            ControlWidget *w = widgetForRow(row, old, oldFirst);
            built_.push_back(w);
            const double extent = measureRow(row, w, c);
            if (w->takesSpace())
                pos += extent + gap;
        }
        for (ControlWidget *w : old)
            if (w)
                w->retire();

        const double delta = anchor >= 0 ? extents_.offsetOf(anchor) - anchorBefore : 0;
        if (std::abs(delta) < 0.5)
            break;
        correctBy(delta);
    }
}

void ListViewLayout::updateEstimate()
{
    if (settings_.fixedExtent() || (!settings_.separated() && prototypeExtent_))
        return;
    const std::optional<double> average = extents_.measuredAverage();
    if (!average || std::abs(*average - extents_.estimate()) < 0.5)
        return;
    const int anchor = extents_.count() > 0 ? extents_.rowAt(std::max(0.0, logicalOffset() - padStart())) : -1;
    const double before = anchor >= 0 ? extents_.offsetOf(anchor) : 0;
    extents_.setEstimate(*average);
    if (anchor >= 0)
        correctBy(extents_.offsetOf(anchor) - before);
}

void ListViewLayout::placeRows(double viewport, double cross)
{
    const double gap = extents_.gap();
    const bool divided = settings_.separated() && settings_.dividerThickness != 0;
    const double thickness = std::min(std::abs(settings_.dividerThickness), gap);
    const double viewportCross = crossOf(size());
    const int n = extents_.count();
    const double contentMain = std::max(padStart() + extents_.total() + padEnd(), viewport);
    // Positions below run from the list's start; a reversed list mirrors them (list_reversal.h).
    reversal_->setExtents(viewport, contentMain);
    const auto at = [this](double main, double crossAt) {
        return settings_.horizontal ? QPointF(main, crossAt) : QPointF(crossAt, main);
    };
    std::vector<QRectF> lines;
    double pos = padStart() + (built_.empty() ? 0 : extents_.offsetOf(first_));
    for (size_t i = 0; i < built_.size(); ++i) {
        ControlWidget *w = built_[i];
        if (!w->takesSpace())
            continue;
        const int row = first_ + int(i);
        const double extent = extents_.extentOf(row);
        const double itemCross = cross >= 0 ? cross : crossOf(w->measure(itemConstraints(cross)));
        w->setPosition(at(reversal_->mirrored(pos, extent), padCrossStart()));
        w->setSize(sizeOf(extent, itemCross));
        pos += extent;
        if (row + 1 < n) {
            if (divided) {
                const double line = reversal_->mirrored(pos + (gap - thickness) / 2, thickness);
                lines.push_back(QRectF(at(line, padCrossStart()), sizeOf(thickness, viewportCross - padCross())));
            }
            pos += gap;
        }
    }
    dividers_->setLines(std::move(lines), divided ? KitStyles().dividerColor(widget_, nullptr) : QColor());
    scroller_->setSizes(size(), sizeOf(contentMain, viewportCross));
    QQuickItem *content = scroller_->content();
    if (settings_.horizontal)
        content->setX(shift_);
    else
        content->setY(shift_);
}

void ListViewLayout::updatePolish()
{
    if (!scroller_ || laying_)
        return;
    laying_ = true;
    if (!moving() && shift_ != 0) {
        const double s = shift_;
        shift_ = 0;
        setOffset(offset() - s);
    }
    const double viewport = mainOf(size());
    const bool crossBounded =
        !constraints_ || (settings_.horizontal ? box::boundedHeight(*constraints_) : box::boundedWidth(*constraints_));
    const double cross = crossBounded ? std::max(0.0, crossOf(size()) - padCross()) : -1;
    buildRange(viewport, cross, !settings_.onDemand || shrinkWrap_);
    if (!moving())
        updateEstimate();
    placeRows(viewport, cross);
    laying_ = false;
    settleAtEnd();
}

double ListViewLayout::lineExtent() const
{
    if (extents_.count() == 0)
        return 40;
    const double extent = extents_.extentOf(extents_.rowAt(std::max(0.0, logicalOffset() - padStart())));
    return extent > 0 ? extent : 40;
}

void ListViewLayout::keyPressEvent(QKeyEvent *event)
{
    if (!scroller_ || !flick_) {
        event->ignore();
        return;
    }
    ListKeyGeometry g;
    g.horizontal = settings_.horizontal;
    g.reversed = settings_.reverse;
    g.offset = offset();
    g.maxOffset = scroller_->maxExtent();
    g.viewport = mainOf(size());
    g.line = lineExtent();
    const std::optional<double> target = listKeyTarget(event->key(), event->modifiers(), g);
    if (!target) {
        event->ignore();
        return;
    }
    event->accept();
    // A key stops a flick; what is on screen then is where the step starts from.
    if (moving())
        QMetaObject::invokeMethod(flick_, "cancelFlick");
    endPasses_ = isListEndKey(event->key()) ? kMaxPasses : 0;
    scrollToOffset(*target, {});
    polish();
}

void ListViewLayout::settleAtEnd()
{
    // The rows at the end were estimated when End was pressed; once measured, the end may lie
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

bool ListViewLayout::childMouseEventFilter(QQuickItem *, QEvent *event)
{
    // A press inside the list gives it focus unless the focus is already inside (a row that
    // takes focus itself, a text field, takes it from the list as the press reaches it).
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin) {
        QQuickItem *focused = window() ? window()->activeFocusItem() : nullptr;
        if (focused != this && (!focused || !isAncestorOf(focused)))
            forceActiveFocus(Qt::MouseFocusReason);
    }
    return false;
}

QSizeF ListViewLayout::sizeFor(const BoxConstraints &c)
{
    qCDebug(lcControls).noquote() << QStringLiteral("ListView constraints.maxWidth: %1").arg(c.maxWidth);
    qCDebug(lcControls).noquote() << QStringLiteral("ListView constraints.maxHeight: %1").arg(c.maxHeight);
    constraints_ = c;
    const bool mainBounded = settings_.horizontal ? box::boundedWidth(c) : box::boundedHeight(c);
    const bool crossBounded = settings_.horizontal ? box::boundedHeight(c) : box::boundedWidth(c);
    if (settings_.horizontal && !crossBounded) {
        failUnbounded();
        return c.constrain({0, 0});
    }
    shrinkWrap_ = !mainBounded;
    double main = settings_.horizontal ? c.maxWidth : c.maxHeight;
    double cross = settings_.horizontal ? c.maxHeight : c.maxWidth;
    if (!scroller_) {
        measuredSize_ = c.constrain({0, 0});
        return measuredSize_;
    }
    if (shrinkWrap_ || !crossBounded) {
        // The size follows the rows: all of them along the axis, the widest across it.
        const double itemCross = crossBounded ? std::max(0.0, cross - padCross()) : -1;
        laying_ = true;
        buildRange(shrinkWrap_ ? BoxConstraints::kInfinity : main, itemCross, shrinkWrap_ || !settings_.onDemand);
        laying_ = false;
        if (shrinkWrap_)
            main = padStart() + extents_.total() + padEnd();
        if (!crossBounded) {
            double widest = 0;
            const BoxConstraints ic = itemConstraints(-1);
            for (ControlWidget *w : built_)
                if (w->takesSpace())
                    widest = std::max(widest, crossOf(w->measure(ic)));
            cross = widest + padCross();
        }
    }
    measuredSize_ = c.constrain(sizeOf(main, cross));
    return measuredSize_;
}

void ListViewLayout::failUnbounded()
{
    if (!control_ || !widget_)
        return;
    bool sized = false;
    try {
        sized = getDouble(*control_, "height").has_value() || parseExpand(plainValue(*control_, "expand"), 0) >= 1;
    } catch (const DecodeError &) {
    }
    if (sized)
        return;
    // Not while the host measures: the error element replaces the element after this layout.
    QMetaObject::invokeMethod(
        widget_.data(),
        [w = widget_] {
            if (w)
                w->fail(QStringLiteral("Error displaying ListViewControl: height is unbounded."),
                        QStringLiteral("Set a fixed height, a non-zero expand, or place inside a control with "
                                       "bounded height."));
        },
        Qt::QueuedConnection);
}

void ListViewLayout::answer(const QString &name, const Value &args)
{
    if (!scroller_ || name != u"scroll_to")
        return;
    if (!scrollToRowOfKey(args))
        scroller_->scrollTo(args);
}

bool ListViewLayout::scrollToRowOfKey(const Value &args)
{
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
    // A row that is built is where the scroll wrapper finds it; in a reversed list the wrapper
    // would take its mirrored place, so the list turns it into an offset from its start.
    if (MivoBackend *backend = backendOf(*control_)) {
        QQuickItem *item = backend->scrollKeys().value(text);
        if (item && item->window()) {
            if (!settings_.reverse)
                return false;
            const QPointF in = item->mapToItem(scroller_->content(), QPointF(0, 0));
            scrollToOffset(reversal_->mirrored(mainOf(QSizeF(in.x(), in.y())), mainOf(item->size())) + shift_, a);
            return true;
        }
    }
    // Otherwise the row whose control has the key: a method call walks the list once.
    const int n = model_->rowCount();
    for (int row = 0; row < n; ++row) {
        Control *c = unwrapComponent(model_->controlAt(row));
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
        scrollToOffset(padStart() + extents_.offsetOf(row) + shift_, a);
        return true;
    }
    return false;
}

void ListViewLayout::scrollToOffset(double offset, const ValueMap &args)
{
    ValueMap to;
    to.insert(MapKey("offset"), Value(offset));
    for (const char *name : {"duration", "curve"})
        if (!args[name].isNull())
            to.insert(MapKey(name), args[name]);
    scroller_->scrollTo(Value(std::move(to)));
}

ControlWidget *ListViewLayout::builtWidgetOf(int row) const
{
    const int i = row - first_;
    if (i < 0 || i >= int(built_.size()))
        return nullptr;
    ControlWidget *w = built_[size_t(i)];
    return w && w->takesSpace() ? w : nullptr;
}

int ListViewLayout::accessibleItemCount() const
{
    if (const std::optional<int64_t> named = settings_.namedChildCount())
        return int(std::min<int64_t>(*named, INT_MAX));
    return extents_.count() - extents_.hiddenCount();
}
