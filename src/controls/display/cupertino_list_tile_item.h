#pragma once

// CupertinoListTileItem: the root of the "CupertinoListTile" element: an iOS-style row of
// leading (centered in a square of "leading_size": 28, 30 when "notched"), "leading_to_title"
// (16, 12 when notched), the title over the subtitle, the additional information and the
// trailing part, inside "content_padding" (20 at the start and 14 at the end; notched 14 and 14,
// or 28 at the start without a leading part; 10 above and below with a subtitle), at least 44
// high (with a subtitle 48, notched 50 and 54 with a leading part).
//
// Parts are kit slots in the iOS label colors, which controls inside inherit: the title in the
// label color at 17 px (16 when notched with a subtitle), the subtitle and the additional
// information in the secondary label color (the subtitle 12 px, notched 14), leading icons in the
// theme's primary color, trailing ones in the tertiary label color; texts keep to one line.
// While pressed the row shows "bgcolor_activated" (system gray 4 by default) instead of
// "bgcolor". Taps as for "ListTile", without long presses or focus events; keyboard focus shows
// the focus ring. Without a title the error element "CupertinoListTile.title must be provided and
// visible" takes the tile's place.

#include "controls/display/tile_item.h"
#include "utils/geometry.h"

#include <QColor>

#include <optional>

class CupertinoListTileItem : public TileItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CupertinoListTileItem(QQuickItem *parent = nullptr);

protected:
    void readControl(const Control &control) override;
    void applyStates() override;
    QSizeF layoutTile(const BoxConstraints &constraints, bool place) override;
    Interaction::Events interactionEvents() const override { return Interaction::Click; }

private:
    struct Look {
        EdgeInsets padding;
        double leadingSize = 28;
        double leadingToTitle = 16;
        double titleToSubtitle = 0;
        double minHeight = 44;
        std::optional<QColor> bgcolor, bgcolorActivated;
    };

    Look look_;
    ContentSlot *leading_ = nullptr;
    ContentSlot *title_ = nullptr;
    ContentSlot *subtitle_ = nullptr;
    ContentSlot *info_ = nullptr;
    ContentSlot *trailing_ = nullptr;
};
