#pragma once

// ListTileItem: the root of the "ListTile" element (ListTileControl.qml). It reads the tile's look
// (list_tile_look.h), keeps the four parts as kit slots (leading and trailing: an icon code or a
// control; title and subtitle: a text or a control) and gives each its style for the current
// states, which controls inside inherit (an Icon control as leading takes the tile's icon color,
// a Text control as title the title style), lays them out (list_tile_layout.h) and hands the
// element file's surface its fill, state layer, ripple and shape.

#include "controls/display/list_tile_look.h"
#include "controls/display/tile_item.h"

class ListTileItem : public TileItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ListTileItem(QQuickItem *parent = nullptr);

    // The parts (null when the tile has none), for tests and tools.
    ContentSlot *leadingSlot() const { return leading_; }
    ContentSlot *titleSlot() const { return title_; }
    ContentSlot *subtitleSlot() const { return subtitle_; }
    ContentSlot *trailingSlot() const { return trailing_; }

protected:
    void readControl(const Control &control) override;
    void applyStates() override;
    QSizeF layoutTile(const BoxConstraints &constraints, bool place) override;
    Interaction::Events interactionEvents() const override
    {
        return Interaction::Click | Interaction::LongPress | Interaction::Focus;
    }

private:
    ListTileLook look_;
    ContentSlot *leading_ = nullptr;
    ContentSlot *title_ = nullptr;
    ContentSlot *subtitle_ = nullptr;
    ContentSlot *trailing_ = nullptr;
};
