/*
 * Sizes and lays out a GridView from two parts: tiling_, derived from settings_ and the cross
 * space, and slots_, an ExtentIndex with estimate 1 and no gap. In slots_, offsetOf(row) is the
 * number of shown tiles before a row and total() is the shown tile count. Each layoutItems pass
 * rebuilds the tiling from the current size, builds the tiles of the rows near the viewport and
 * places the built widgets in slot order. sizeFor stores the constraints and, when shrink-wrapped,
 * builds every tile to learn the main extent. Model edits go to slots_ so it keeps one entry per
 * item.
 */
#include "grid_view_layout.h"

#include "list_reversal.h"
#include "models/control.h"
#include "models/control_list_model.h"
#include "render/control_widget.h"
#include "utils/log.h"

#include <algorithm>
#include <climits>
#include <cmath>

GridViewLayout::GridViewLayout(QQuickItem *parent) : LazyItemsLayout(parent)
{
    // An unmeasured tile counts as one slot and a hidden one as none.
    slots_.setEstimate(1);
}

LazyItemsLayout::Axis GridViewLayout::readSettings(const Control &control)
{
    settings_ = GridViewSettings::read(control);
    return {settings_.horizontal, settings_.reverse, settings_.padding, settings_.clip};
}

double GridViewLayout::tileSpace(double cross) const
{
    // The padding is taken off, and a cross extent smaller than it gives 0.
    if (crossBounded())
        return std::max(0.0, cross - padCross());
    // Unbounded across the axis: "runs_count" tiles of "max_extent" (nothing without it).
    return settings_.maxExtent ? GridTiling::crossFor(int(std::min<int64_t>(settings_.runsCount, 100000)),
                                                      *settings_.maxExtent, settings_.runSpacing)
                               : 0;
}

void GridViewLayout::buildRange(double low, double high, bool all)
{
    const int64_t runs = tiling_.runs;
    const double stride = tiling_.stride();
    // The rows of tiles that meet [low, high); a row spans [r * stride, r * stride + tileMain).
    int64_t slotFrom = 0, slotTo = INT64_MAX;
    if (!all && stride > 0) {
        // rowFrom is the first row ending after low. With tileMain 100, stride 110 and low 250:
        // floor(150 / 110) + 1 = 2, because row 1 ends at 210. With high 600, rowTo = ceil(5.45) =
        // 6, so rows 2 to 5 are built; slotTo is exclusive.
        const int64_t rowFrom = std::max<int64_t>(0, int64_t(std::floor((low - tiling_.tileMain) / stride)) + 1);
        const int64_t rowTo = std::max<int64_t>(rowFrom, int64_t(std::ceil(high / stride)));
        slotFrom = rowFrom * runs;
        slotTo = rowTo * runs;
    } else if (!all) {
        slotTo = runs; // tiles of no extent: the first row stands for all
    }
    buildSlots(slots_, slotFrom, slotTo, box::tight(sizeOf(tiling_.tileMain, tiling_.tileCross)));
}

void GridViewLayout::placeTiles(double viewport)
{
    const double contentMain = std::max(padStart() + tiling_.extentOf(int64_t(slots_.total())) + padEnd(), viewport);
    setContentExtent(viewport, contentMain);
    // Skipped (hidden) widgets do not advance the slot, so they take no place.
    int64_t slot = firstBuiltSlot(slots_);
    const QSizeF tile = sizeOf(tiling_.tileMain, tiling_.tileCross);
    const bool rtlRows = !axis_.horizontal && widget_ && widget_->isRtl();
    for (ControlWidget *w : built_) {
        if (!w->takesSpace())
            continue;
        const double main = padStart() + double(tiling_.rowOf(slot)) * tiling_.stride();
        // Right to left, the tiles of a vertical grid's row run from the right edge.
        const double cross = rtlRows
                                 ? crossOf(size()) - settings_.padding.right - tiling_.crossOf(slot) - tiling_.tileCross
                                 : padCrossStart() + tiling_.crossOf(slot);
        w->setPosition(pointAt(reversal_->mirrored(main, tiling_.tileMain), cross));
        w->setSize(tile);
        ++slot;
    }
}

void GridViewLayout::layoutItems()
{
    const double viewport = mainOf(size());
    tiling_ = GridTiling(settings_, tileSpace(crossOf(size())));
    // Offsets here are measured from the first row past the padding; the cache extent widens both
    // ends.
    const double start = logicalOffset() - padStart();
    buildRange(start - settings_.cacheExtent, start + viewport + settings_.cacheExtent,
               !settings_.onDemand || shrinkWrap_);
    placeTiles(viewport);
}

double GridViewLayout::startOfItem(int row) const
{
    // offsetOf gives the shown tiles before the row, which is its slot. With 3 runs and 7 shown
    // tiles before it, the tile sits in row 2, at padStart + 2 × stride.
    return padStart() + double(tiling_.rowOf(int64_t(std::llround(slots_.offsetOf(row))))) * tiling_.stride();
}

double GridViewLayout::lineExtent() const
{
    // Falls back to 40 when tiles have no extent.
    return tiling_.stride() > 0 ? tiling_.stride() : 40;
}

int GridViewLayout::accessibleItemCount() const
{
    if (settings_.semanticChildCount)
        return int(std::min<int64_t>(*settings_.semanticChildCount, INT_MAX));
    // Tiles not built yet count as shown.
    return slots_.count() - slots_.hiddenCount();
}

QSizeF GridViewLayout::sizeFor(const BoxConstraints &c)
{
    qCDebug(lcControls).noquote() << QStringLiteral("GridView constraints.maxWidth: %1").arg(c.maxWidth);
    qCDebug(lcControls).noquote() << QStringLiteral("GridView constraints.maxHeight: %1").arg(c.maxHeight);
    constraints_ = c;
    const bool mainBounded = axis_.horizontal ? box::boundedWidth(c) : box::boundedHeight(c);
    // A horizontal grid needs a bounded height; a vertical one unbounded across gets its cross
    // extent from tileSpace.
    if (axis_.horizontal && !box::boundedHeight(c)) {
        failUnbounded();
        return c.constrain({0, 0});
    }
    shrinkWrap_ = !mainBounded;
    double main = axis_.horizontal ? c.maxWidth : c.maxHeight;
    const double space = tileSpace(axis_.horizontal ? c.maxHeight : c.maxWidth);
    const double cross = crossBounded() ? (axis_.horizontal ? c.maxHeight : c.maxWidth) : space + padCross();
    if (scroller_ && shrinkWrap_) {
        // As long as all its tiles: build them all to learn which are shown.
        tiling_ = GridTiling(settings_, space);
        laying_ = true;
        buildRange(0, BoxConstraints::kInfinity, true);
        laying_ = false;
        // The main extent follows from the shown tile count, with padding at both ends.
        main = padStart() + tiling_.extentOf(int64_t(slots_.total())) + padEnd();
    }
    return c.constrain(sizeOf(main, cross));
}
