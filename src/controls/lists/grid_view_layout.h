#pragma once

// GridViewLayout: the element of "GridView" (GridViewControl.qml), a grid that scrolls along its
// axis: rows of tiles of one extent, "runs_count" tiles across (or as many as keep each within
// "max_extent"), each tile "child_aspect_ratio" times as long across the axis as along it, rows
// "spacing" apart and tiles "run_spacing" apart within a row, inside "padding".
//
// A grid is a list of rows whose extent is known once the cross extent is: where a tile lies
// follows from how many shown tiles come before it. Built on demand (the default), only the rows
// in or near the viewport ("cache_extent") have elements; "build_controls_on_demand" false, or a
// grid unbounded along its axis (shrink-wrapped), builds them all. The built range, its edits by
// patches (a moved tile keeps its ControlWidget; the offset stays), scrolling and "scroll_to",
// "reverse", keys and focus are the shared LazyItemsLayout's (lazy_items_layout.h).
//
// Tiles of invisible controls take no place: an ExtentIndex (extent_index.h) holds one unit per
// tile (none for a hidden one), so the count of shown tiles before any tile is a walk over its
// blocks. A tile not built yet counts as shown until it is.

#include "controls/lists/extent_index.h"
#include "controls/lists/grid_view_settings.h"
#include "controls/lists/lazy_items_layout.h"

#include <QtQml/qqmlregistration.h>

class GridViewLayout : public LazyItemsLayout {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GridViewLayout(QQuickItem *parent = nullptr);

    // "semantic_child_count" when set, else the tiles not known to be hidden.
    int accessibleItemCount() const override;
    QSizeF sizeFor(const BoxConstraints &constraints) override;
    // The tiling of the last layout.
    const GridTiling &tiling() const { return tiling_; }

protected:
    QString elementName() const override { return QStringLiteral("GridViewControl"); }
    Axis readSettings(const Control &control) override;
    bool readsKey(const QString &key) const override { return GridViewSettings::readsKey(key); }
    void layoutItems() override;
    double startOfItem(int row) const override;
    // One step of an arrow key: a row of tiles with its spacing.
    double lineExtent() const override;
    void itemsInserted(int first, int n) override { slots_.insert(first, n); }
    void itemRemoved(int row) override { slots_.remove(row); }
    void itemMoved(int from, int to) override { slots_.move(from, to); }
    void itemsReset(int count) override { slots_.reset(count); }

private:
    // The cross extent the tiles share (the padding taken off) under the current constraints.
    double tileSpace(double cross) const;
    // Builds the tiles of the rows in [low, high) along the axis (all of them with `all`),
    // retiring the others.
    void buildRange(double low, double high, bool all);
    void placeTiles(double viewport);

    GridViewSettings settings_;
    GridTiling tiling_;
    ExtentIndex slots_; // one unit per shown tile
};
