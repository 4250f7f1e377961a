/*
 * Computes the tile's part rectangles and size. It measures leading and trailing loosely and gives
 * the texts the width between them. It picks a height from the defaults and the texts, places the
 * texts by baseline or stacked, aligns the side parts by title_alignment, and mirrors the row for
 * right to left. Each part is measured only through the ListTileParts callbacks, and every
 * rectangle is offset by the padding's left and top.
 */
#include "controls/display/list_tile_layout.h"

#include <algorithm>
#include <cmath>

namespace {

// The tile's height before its texts are considered.
double defaultHeight(const ListTileLook &look, bool hasSubtitle)
{
    // min_height replaces the standard height entirely, including its density adjustment.
    if (look.minHeight)
        return *look.minHeight;
    const double base = look.threeLine ? (look.dense ? 76 : 88)
                        : hasSubtitle  ? (look.dense ? 64 : 72)
                                       : (look.dense ? 48 : 56);
    // For example, a dense two-line tile at vertical density −2 is 64 − 8 = 56.
    return base + look.density.vertical * 4;
}

} // namespace

ListTilePlacement layoutListTile(const ListTileLook &look, const ListTileParts &parts,
                                 const BoxConstraints &constraints, bool rtl)
{
    const EdgeInsets &pad = look.padding;
    // Padding is removed and the minimums dropped, so the parts are measured inside the padded
    // box.
    const BoxConstraints inner = box::loosen(box::deflate(constraints, pad));
    const bool hasLeading = bool(parts.leading), hasSubtitle = bool(parts.subtitle), hasTrailing = bool(parts.trailing);
    const double vpad = look.minVerticalPadding;
    const double gap = look.horizontalGap;

    BoxConstraints icon = inner;
    // Side parts are capped at the one-line tile height: 56 − 4 = 52 at vertical density −1.
    icon.maxHeight = std::min(icon.maxHeight, (look.dense ? 48.0 : 56.0) + look.density.vertical * 4);
    const QSizeF leading = hasLeading ? parts.leading(icon) : QSizeF();
    const QSizeF trailing = hasTrailing ? parts.trailing(icon) : QSizeF();
    // A 40-wide leading with gap 16 starts the texts at 56. A 20-wide one starts them at max(24,
    // 20) + 16 = 40.
    const double titleStart = hasLeading ? std::max(look.minLeadingWidth, leading.width()) + gap : 0.0;
    // The trailing part takes at least 32, gap included; 10 + 16 = 26 rises to 32.
    const double trailingWidth = hasTrailing ? std::max(trailing.width() + gap, 32.0) : 0.0;

    // The texts take the width between; an unbounded tile is as wide as its texts.
    double tileWidth = inner.maxWidth;
    double textWidth = tileWidth - titleStart - trailingWidth;
    QSizeF title, subtitle;
    // With no width bound, the texts are first measured unbounded, and the tile shrinks to the
    // wider of them.
    if (!std::isfinite(tileWidth)) {
        title = parts.title ? parts.title(box::unbounded()) : QSizeF();
        subtitle = hasSubtitle ? parts.subtitle(box::unbounded()) : QSizeF();
        textWidth = std::max(title.width(), subtitle.width());
        tileWidth = titleStart + textWidth + trailingWidth;
    }
    // When the side parts leave negative space, the texts get zero width.
    textWidth = std::max(0.0, textWidth);
    const BoxConstraints text{textWidth, textWidth, 0, BoxConstraints::kInfinity};
    title = parts.title ? parts.title(text) : QSizeF();
    subtitle = hasSubtitle ? parts.subtitle(text) : QSizeF();

    double height = defaultHeight(look, hasSubtitle);
    double titleY = 0, subtitleY = 0;
    if (!hasSubtitle) {
        height = std::max(height, title.height() + 2 * vpad);
        titleY = (height - title.height()) / 2;
    } else {
        const bool two = !look.threeLine;
        const double titleBaseline = two ? (look.dense ? 28 : 32) : (look.dense ? 22 : 28);
        const double subtitleBaseline = two ? (look.dense ? 48 : 52) : (look.dense ? 42 : 48);
        // Each text's y is its target baseline less its own baseline. A title whose baseline is
        // 20, on the 32 baseline, sits at 12.
        titleY = titleBaseline - (parts.titleBaseline ? parts.titleBaseline(title) : title.height());
        subtitleY = subtitleBaseline - (parts.subtitleBaseline ? parts.subtitleBaseline(subtitle) : subtitle.height()) +
                    look.density.vertical * 2;
        // Overlapping texts move apart; texts that do not fit are stacked from the top.
        const double overlap = titleY + title.height() - subtitleY;
        // For example, a title at y 12 and 30 high, with the subtitle at 36, overlaps by 6 and
        // moves to 9 and 39.
        if (overlap > 0) {
            titleY -= overlap / 2;
            subtitleY += overlap / 2;
        }
        // Stacking is used when the title starts above the least padding or the subtitle ends
        // within it at the bottom.
        if (titleY < vpad || subtitleY + subtitle.height() + vpad > height) {
            // Stacked, at the top of three-line tiles and centered in others; the tile keeps at
            // least its height.
            const double stacked = title.height() + subtitle.height();
            height = std::max(height, stacked + 2 * vpad);
            titleY = look.threeLine ? vpad : (height - stacked) / 2;
            subtitleY = titleY + title.height();
        }
    }

    double leadingY = 0, trailingY = 0;
    auto centered = [&](QSizeF s) { return (height - s.height()) / 2; };
    switch (look.titleAlignment) {
    case ListTileTitleAlignment::ThreeLine:
        leadingY = look.threeLine ? vpad : centered(leading);
        trailingY = look.threeLine ? vpad : centered(trailing);
        break;
    case ListTileTitleAlignment::TitleHeight:
        // In tiles up to 72 high, the leading part is centered but never placed lower than 16.
        leadingY = height > 72 ? 16 : std::min(centered(leading), 16.0);
        trailingY = height > 72 ? 16 : centered(trailing);
        break;
    case ListTileTitleAlignment::Top: leadingY = trailingY = vpad; break;
    case ListTileTitleAlignment::Center:
        leadingY = centered(leading);
        trailingY = centered(trailing);
        break;
    case ListTileTitleAlignment::Bottom:
        leadingY = height - leading.height() - vpad;
        trailingY = height - trailing.height() - vpad;
        break;
    }

    ListTilePlacement out;
    const QPointF origin(pad.left, pad.top);
    auto at = [&](double x, double y, QSizeF s) { return QRectF(origin + QPointF(x, y), s); };
    // Mirrored: leading at the right edge, the texts after the trailing width, trailing at 0.
    if (rtl) {
        out.leading = at(tileWidth - leading.width(), leadingY, leading);
        out.title = at(trailingWidth, titleY, title);
        out.subtitle = at(trailingWidth, subtitleY, subtitle);
        out.trailing = at(0, trailingY, trailing);
    } else {
        out.leading = at(0, leadingY, leading);
        out.title = at(titleStart, titleY, title);
        out.subtitle = at(titleStart, subtitleY, subtitle);
        out.trailing = at(tileWidth - trailing.width(), trailingY, trailing);
    }
    // Padding is added back and the size constrained; the rectangles are not adjusted to that
    // constrained size.
    out.size = constraints.constrain({tileWidth + pad.horizontal(), height + pad.vertical()});
    return out;
}
