/*
 * Lays out a ListView's rows along one axis and builds widgets only for the rows that the viewport
 * needs, or, when shrink-wrapped, the rows the enclosing view shows. sizeFor decides the list's
 * own size and whether it shrink-wraps. layoutItems then runs buildRange, which measures the
 * needed rows into extents_ and corrects the scroll when rows before the viewport change size.
 * Next it runs updateEstimate, then placeRows, which positions the built widgets and the dividers.
 * extents_ holds every row's measured or estimated extent and is shared by all these steps.
 * measuredCross_ and the prototype's extent decide when those measurements are kept.
 */
#include "list_view_layout.h"

#include "kit/kit_styles.h"
#include "list_dividers.h"
#include "list_reversal.h"
#include "models/control.h"
#include "models/control_list_model.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/scroll_wrapper.h"
#include "utils/log.h"

#include <QQuickWindow>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Passes of building and correcting before a layout settles (one or two in practice).
constexpr int kMaxPasses = 4;

} // namespace

ListViewLayout::ListViewLayout(QQuickItem *parent) : LazyItemsLayout(parent) {}

LazyItemsLayout::Axis ListViewLayout::readSettings(const Control &control)
{
    const ListViewSettings settings = ListViewSettings::read(control);
    // The axis, a fixed item extent and padding all change what a row measures to. Setting
    // measuredCross_ to -1 makes the next buildRange forget every measurement.
    const bool remeasure = settings.horizontal != settings_.horizontal ||
                           settings.fixedExtent() != settings_.fixedExtent() || settings.padding != settings_.padding;
    settings_ = settings;
    if (remeasure)
        measuredCross_ = -1;
    // Only a separated list puts a gap between rows. Otherwise rows touch and the spacing is
    // ignored.
    extents_.setGap(settings_.separated() ? settings_.spacing : 0);
    return {settings_.horizontal, settings_.reverse, settings_.padding, settings_.clip};
}

void ListViewLayout::scrollerMade()
{
    // The dividers live in the scroller's content item, so they scroll together with the rows.
    dividers_ = new ListDividers(scroller_->content());
}

BoxConstraints ListViewLayout::itemConstraints(double cross) const
{
    BoxConstraints c;
    // A negative cross means unbounded across. For example, vertical with cross 300 and
    // item_extent 50 gives width 300..300 and height 50..50.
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
    // A prototype is used only when the list is not separated and fixes no extent. It is the
    // "prototype_item" child, else the first row when "first_item_prototype" is set and that row
    // is visible.
    if (control_ && !settings_.separated() && !settings_.fixedExtent()) {
        proto = childControl(*control_, "prototype_item");
        if (!proto && settings_.firstItemPrototype && model_ && model_->rowCount() > 0)
            if (Control *first = unwrapComponent(itemControl(0)); first && ::isVisible(*first))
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
    // The prototype gets its own hidden widget in the content item. It is reused, and only
    // repointed when the chosen control changes.
    if (!prototype_) {
        prototype_ = ControlWidget::create(proto, scroller_->content());
        prototype_->setVisible(false);
    } else if (prototype_->control() != proto) {
        prototype_->setControl(proto);
    }
    // The extent is cleared before measuring, because itemConstraints would otherwise pin the
    // prototype's main extent to its previous result.
    prototypeExtent_.reset();
    const QSizeF s = prototype_->measure(itemConstraints(cross));
    // A prototype that takes no space gives no extent, so the estimate falls back to the average
    // of the measured rows.
    if (prototype_->takesSpace())
        prototypeExtent_ = mainOf(s);
}

double ListViewLayout::measureRow(int row, ControlWidget *w, const BoxConstraints &c)
{
    const QSizeF s = w->measure(c);
    // A row that takes no space is recorded as hidden. It adds 0 to the length and takes no gap.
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
    // Extents measured at another cross extent no longer hold, for example after the list is
    // resized across.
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
    // Shrink-wrapped, the list does not scroll itself: the enclosing viewport says what shows.
    const bool spanned = shrinkWrap_ && !all;
    const std::pair<double, double> span = spanned ? shownSpan() : std::pair<double, double>{};
    if (spanned)
        viewport = std::max(0.0, span.second - span.first);
    // Each pass builds the range around the row under the viewport's start, the anchor. If
    // measuring moved the anchor's offset, the view is corrected and the range is built again, up
    // to kMaxPasses times. Example: row 10, estimated at 400 (10 × 40) but with rows 0 to 9
    // measured at 45 each, now starts at 450, so correctBy(50) is applied.
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const double start = (spanned ? span.first : logicalOffset()) - padStart();
        const int anchor = n > 0 ? extents_.rowAt(std::max(0.0, start)) : -1;
        const double anchorBefore = anchor >= 0 ? extents_.offsetOf(anchor) : 0;
        const double low = start - settings_.cacheExtent, high = start + viewport + settings_.cacheExtent;
        // The range starts cacheExtent before the viewport, never before row 0. Building all rows
        // starts at row 0.
        const int from = n == 0 ? 0 : all ? 0 : extents_.rowAt(std::max(0.0, low));

        // The previous range and its first row go to widgetForRow. Whatever old still holds is
        // then retired.
        std::vector<ControlWidget *> old = std::move(built_);
        const int oldFirst = first_;
        built_.clear();
        first_ = from;
        double pos = n > 0 ? extents_.offsetOf(from) : 0;
        for (int row = from; row < n; ++row) {
            // At least the first row is always built. Past it, building stops once the rows reach
            // cacheExtent beyond the viewport's end.
            if (!all && row > from && pos >= high)
                break;
            ControlWidget *w = widgetForRow(row, old, oldFirst);
            built_.push_back(w);
            const double extent = measureRow(row, w, c);
            if (w->takesSpace())
                pos += extent + gap;
        }
        retireAll(old);

        const double delta = anchor >= 0 ? extents_.offsetOf(anchor) - anchorBefore : 0;
        // A shrink-wrapped list never corrects its offset, since the enclosing view owns the
        // scrolling.
        if (spanned || std::abs(delta) < 0.5)
            break;
        correctBy(delta);
    }
}

std::pair<double, double> ListViewLayout::shownSpan()
{
    // The nearest scroll view that holds the list, else the window.
    QQuickItem *bound = nullptr, *flick = nullptr;
    // Walks up the parents to the first ScrollContent that has a wrapper, and takes that wrapper's
    // view and its "flickable" property.
    for (QQuickItem *p = parentItem(); p && !bound; p = p->parentItem())
        if (auto *content = qobject_cast<ScrollContent *>(p); content && content->wrapper()) {
            bound = content->wrapper()->view();
            flick = bound ? bound->property("flickable").value<QQuickItem *>() : nullptr;
        }
    if (!bound && window())
        bound = window()->contentItem();
    // Reconnects only when the followed Flickable changes, so repeated layouts do not stack
    // connections.
    if (flick != boundFlick_) {
        if (boundFlick_)
            disconnect(boundFlick_, nullptr, this, nullptr);
        boundFlick_ = flick;
        if (flick) {
            connect(flick, SIGNAL(contentXChanged()), this, SLOT(onBoundScrolled()));
            connect(flick, SIGNAL(contentYChanged()), this, SLOT(onBoundScrolled()));
        }
    }
    const double length = padStart() + extents_.total() + padEnd();
    if (!bound) // not shown yet: the first screenful
        return {0, 1000};
    // The bound's rectangle in this item's coordinates. Its extent along the axis is the part that
    // shows.
    const QRectF r = bound->mapRectToItem(this, QRectF(QPointF(0, 0), bound->size()));
    double from = axis_.horizontal ? r.left() : r.top(), to = axis_.horizontal ? r.right() : r.bottom();
    if (axis_.reverse) // rows are laid out from the far end
        std::tie(from, to) = std::pair{length - to, length - from};
    // Parts above the list give negative values and parts below it give values past the length;
    // both are clamped, so an off-screen list gives an empty span.
    return {std::clamp(from, 0.0, length), std::clamp(to, 0.0, length)};
}

void ListViewLayout::onBoundScrolled()
{
    // A list that builds all its rows has nothing new to build when the enclosing view scrolls.
    if (shrinkWrap_ && buildsOnDemand())
        polish();
}

void ListViewLayout::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    LazyItemsLayout::geometryChange(newGeometry, oldGeometry);
    // Shrink-wrapped, a move changes what the enclosing viewport shows of the list.
    if (shrinkWrap_ && newGeometry.topLeft() != oldGeometry.topLeft())
        polish();
}

void ListViewLayout::updateEstimate()
{
    // The average of the measured rows is the estimate only when neither item_extent nor a
    // prototype gives the extent.
    if (settings_.fixedExtent() || (!settings_.separated() && prototypeExtent_))
        return;
    const std::optional<double> average = extents_.measuredAverage();
    if (!average || std::abs(*average - extents_.estimate()) < 0.5)
        return;
    // As in buildRange, the row under the viewport's start is held in place while unmeasured rows
    // before it change size. A shrink-wrapped list leaves that to the enclosing view.
    const int anchor = extents_.count() > 0 ? extents_.rowAt(std::max(0.0, logicalOffset() - padStart())) : -1;
    const double before = anchor >= 0 ? extents_.offsetOf(anchor) : 0;
    extents_.setEstimate(*average);
    if (anchor >= 0 && !shrinkWrap_)
        correctBy(extents_.offsetOf(anchor) - before);
}

void ListViewLayout::placeRows(double viewport, double cross)
{
    const double gap = extents_.gap();
    // A divider is drawn only in a separated list with a non-zero thickness. A negative thickness
    // counts by its size, and no divider is thicker than the gap.
    const bool divided = settings_.separated() && settings_.dividerThickness != 0;
    const double thickness = std::min(std::abs(settings_.dividerThickness), gap);
    const double viewportCross = crossOf(size());
    const int n = extents_.count();
    // The content is never shorter than the viewport.
    const double contentMain = std::max(padStart() + extents_.total() + padEnd(), viewport);
    // Positions below run from the list's start; a reversed list mirrors them (list_reversal.h).
    setContentExtent(viewport, contentMain);
    const auto at = [this](double main, double crossAt) { return pointAt(main, crossAt); };
    std::vector<QRectF> lines;
    // Rows are placed from the first built row's offset. Hidden rows are skipped and take no gap.
    double pos = padStart() + (built_.empty() ? 0 : extents_.offsetOf(first_));
    for (size_t i = 0; i < built_.size(); ++i) {
        ControlWidget *w = built_[i];
        if (!w->takesSpace())
            continue;
        const int row = first_ + int(i);
        const double extent = extents_.extentOf(row);
        // With no bounded cross extent, each row gets the cross size it measures to.
        const double itemCross = cross >= 0 ? cross : crossOf(w->measure(itemConstraints(cross)));
        w->setPosition(at(reversal_->mirrored(pos, extent), padCrossStart()));
        w->setSize(sizeOf(extent, itemCross));
        pos += extent;
        // Only gaps between rows get a divider, centred in the gap. With a gap of 8 and a
        // thickness of 2, the line spans pos + 3 to pos + 5.
        if (row + 1 < n) {
            if (divided) {
                // Mirrored like the rows, so the dividers stay between the same rows in a reversed
                // list.
                const double line = reversal_->mirrored(pos + (gap - thickness) / 2, thickness);
                lines.push_back(QRectF(at(line, padCrossStart()), sizeOf(thickness, viewportCross - padCross())));
            }
            pos += gap;
        }
    }
    // A list without dividers passes no lines, which removes any dividers drawn before.
    dividers_->setLines(std::move(lines), divided ? KitStyles().dividerColor(widget_, nullptr) : QColor());
}

void ListViewLayout::layoutItems()
{
    const double viewport = mainOf(size());
    // A cross of -1 tells the items that nothing bounds them across.
    const double cross = crossBounded() ? std::max(0.0, crossOf(size()) - padCross()) : -1;
    buildRange(viewport, cross, !settings_.onDemand);
    // The estimate changes only at rest.
    if (!moving())
        updateEstimate();
    placeRows(viewport, cross);
    // Shrink-wrapped, rows measured for the first time may change the list's length: the host
    // measures it again.
    if (shrinkWrap_ && std::abs(padStart() + extents_.total() + padEnd() - viewport) >= 0.5)
        ControlWidget::elementLayoutChanged(this);
}

// An empty list, or a row of extent 0 at the viewport's start, gives the default step of 40.
double ListViewLayout::lineExtent() const
{
    if (extents_.count() == 0)
        return 40;
    const double extent = extents_.extentOf(extents_.rowAt(std::max(0.0, logicalOffset() - padStart())));
    return extent > 0 ? extent : 40;
}

QSizeF ListViewLayout::sizeFor(const BoxConstraints &c)
{
    qCDebug(lcControls).noquote() << QStringLiteral("ListView constraints.maxWidth: %1").arg(c.maxWidth);
    qCDebug(lcControls).noquote() << QStringLiteral("ListView constraints.maxHeight: %1").arg(c.maxHeight);
    constraints_ = c;
    const bool mainBounded = settings_.horizontal ? box::boundedWidth(c) : box::boundedHeight(c);
    const bool crossBounded = settings_.horizontal ? box::boundedHeight(c) : box::boundedWidth(c);
    // A horizontal list needs a bounded height. When it has none, the layout fails and the list
    // takes the smallest size.
    if (settings_.horizontal && !crossBounded) {
        failUnbounded();
        return c.constrain({0, 0});
    }
    // Unbounded along its axis, the list shrink-wraps: it is as long as its rows, and buildRange
    // builds only the part that shows.
    shrinkWrap_ = !mainBounded;
    double main = settings_.horizontal ? c.maxWidth : c.maxHeight;
    double cross = settings_.horizontal ? c.maxHeight : c.maxWidth;
    // With no scroller yet there is nothing to measure.
    if (!scroller_) {
        return c.constrain({0, 0});
    }
    if (shrinkWrap_ || !crossBounded) {
        // The size follows the rows: all of them along the axis, the widest across it.
        const double itemCross = crossBounded ? std::max(0.0, cross - padCross()) : -1;
        laying_ = true;
        // When shrink-wrapped and built on demand, buildRange replaces this viewport with the span
        // that shows. The infinite viewport matters only when all rows are built.
        buildRange(shrinkWrap_ ? BoxConstraints::kInfinity : main, itemCross, !settings_.onDemand);
        laying_ = false;
        if (shrinkWrap_)
            main = padStart() + extents_.total() + padEnd();
        if (!crossBounded) {
            double widest = 0;
            // Only the built rows are measured across, so the widest row is the widest among
            // those.
            const BoxConstraints ic = itemConstraints(-1);
            for (ControlWidget *w : built_)
                if (w->takesSpace())
                    widest = std::max(widest, crossOf(w->measure(ic)));
            cross = widest + padCross();
        }
    }
    return c.constrain(sizeOf(main, cross));
}

int ListViewLayout::accessibleItemCount() const
{
    // The named count is capped at INT_MAX to fit the int result.
    if (const std::optional<int64_t> named = settings_.namedChildCount())
        return int(std::min<int64_t>(*named, INT_MAX));
    return extents_.count() - extents_.hiddenCount();
}
