#pragma once

// What a "GridView" control asks of its grid, read once per change of one of its properties, and
// the tiling it gives for a cross extent.

#include "utils/control_enums.h"
#include "utils/geometry.h"

#include <QString>

#include <cstdint>
#include <optional>

class Control;

struct GridViewSettings {
    bool horizontal = false;
    int64_t runsCount = 1;
    std::optional<double> maxExtent; // tiles of at most this cross extent, in as many runs as fit
    double spacing = 10;             // between the rows of tiles, along the scroll axis
    double runSpacing = 10;          // between the tiles of a row, across it
    double childAspectRatio = 1;     // a tile's cross extent over its main extent
    EdgeInsets padding;
    bool reverse = false;
    double cacheExtent = 250;
    std::optional<int64_t> semanticChildCount;
    ClipBehavior clip = ClipBehavior::HardEdge;
    bool onDemand = true;

    // Throws DecodeError for a value of the wrong kind.
    static GridViewSettings read(const Control &control);
    // Whether a change of `key` changes what `read` gives.
    static bool readsKey(const QString &key);
};

// Where the tiles of a grid lie for a cross extent (the padding taken off): `runs` tiles across
// each row, each `tileCross` by `tileMain`, rows `stride` apart along the axis.
struct GridTiling {
    int runs = 1;
    double tileCross = 0;
    double tileMain = 0;
    double runSpacing = 0;
    double spacing = 0;

    GridTiling() = default;
    GridTiling(const GridViewSettings &settings, double cross);

    double stride() const { return tileMain + spacing; }
    // The extent along the axis of `tiles` tiles laid out in rows.
    double extentOf(int64_t tiles) const;
    // The row and the place across it of the tile in `slot` (the count of shown tiles before it).
    int64_t rowOf(int64_t slot) const { return slot / runs; }
    double crossOf(int64_t slot) const { return double(slot % runs) * (tileCross + runSpacing); }
    // The cross extent `runs` tiles of `tile` take with their spacing.
    static double crossFor(int runs, double tile, double runSpacing) { return runs * tile + (runs - 1) * runSpacing; }
};
