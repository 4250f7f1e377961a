#pragma once

// The layout of a "ListTile" (Material 3 list item): leading, title over subtitle, trailing, in
// the content padding, by the box model.
//   - The tile is as wide as the space given. Leading and trailing are measured loosely, at most
//     as high as a one-line tile; the texts start after the leading part (at least the least
//     leading width) and the gap, and end before the trailing part and the gap (at least 32).
//   - Height: one line 56, two lines 72, three lines 88 (dense 48, 64, 76), each adjusted by the
//     vertical density (4 px a step), or "min_height" instead; never less than the texts and the
//     least vertical padding above and below them.
//   - A title alone is centered. With a subtitle, the two sit on the standard baselines (32 and
//     52, three lines 28 and 48; dense 28/48 and 22/42; the subtitle 2 px lower a density step),
//     moved apart when they would overlap, or stacked (at the top of three-line tiles, centered
//     in others, the tile growing to hold them) when they do not fit.
//   - Leading and trailing follow "title_alignment": three-line (at the top of three-line tiles,
//     else centered), title height (16 from the top of tiles above 72, else centered, the leading
//     never below 16), top, center or bottom (against the least vertical padding).
//   - Right to left, the row is mirrored.

#include "controls/display/list_tile_look.h"
#include "render/box_layout.h"

#include <QRectF>

#include <functional>

struct ListTileParts {
    // Measures a part under constraints; empty for a part the tile does not have.
    using Measure = std::function<QSizeF(const BoxConstraints &)>;
    Measure leading, title, subtitle, trailing;
    // The baseline of a measured text part (from its top), given its size.
    std::function<double(QSizeF)> titleBaseline, subtitleBaseline;
};

struct ListTilePlacement {
    QRectF leading, title, subtitle, trailing;
    QSizeF size;
};

ListTilePlacement layoutListTile(const ListTileLook &look, const ListTileParts &parts,
                                 const BoxConstraints &constraints, bool rtl);
