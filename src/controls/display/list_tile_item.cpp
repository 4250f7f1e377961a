/*
 * Carries out the tile item's three hooks. readControl reads the look and fills the four content
 * slots. applyStates pushes the state-resolved text styles, icon color, surface and cursor onto
 * the item and its slots. layoutTile wraps each slot as a measure callback for layoutListTile and,
 * when asked, places the slots by its result. Both later hooks read what readControl last stored
 * in look_.
 */
#include "controls/display/list_tile_item.h"

#include "controls/display/list_tile_layout.h"
#include "models/control.h"
#include "protocol/value_variant.h"
#include "render/control_widget.h"

ListTileItem::ListTileItem(QQuickItem *parent) : TileItem(parent) {}

void ListTileItem::readControl(const Control &c)
{
    look_ = readListTileLook(c, *widget()->theme(), isRtl());
    // Input first: the click scope is in place before the parts' controls are built.
    const bool tappable = hasEventHandler(c, "click") || look_.toggleInputs || look_.url;
    setInput(tappable, hasEventHandler(c, "long_press"), look_.toggleInputs, look_.url, look_.autofocus);
    const ContentChoice title = textOrControl(c, "title");
    updateSlot(leading_, iconOrControl(c, "leading"), true);
    updateSlot(title_, title, false);
    updateSlot(subtitle_, textOrControl(c, "subtitle"), false);
    updateSlot(trailing_, iconOrControl(c, "trailing"), true);
    setSelected(look_.selected);
    // Only a plain text title gives an accessible name; a control title leaves it empty.
    setAccessibleName(title.kind == ContentChoice::Kind::Text ? title.text : QString());
}

void ListTileItem::applyStates()
{
    const WidgetStates states = this->states();
    const ListTileStateLook s = resolveListTileLook(look_, states);
    // Leading and trailing share the side text style; slots the tile lacks are null and skipped.
    for (ContentSlot *side : {leading_, trailing_}) {
        if (!side)
            continue;
        side->setResolvedTextStyle(s.side);
        side->setIconColor(s.iconColor);
    }
    if (title_) {
        title_->setResolvedTextStyle(s.title);
        title_->setIconColor(s.iconColor);
    }
    if (subtitle_) {
        subtitle_->setResolvedTextStyle(s.subtitle);
        subtitle_->setIconColor(s.iconColor);
    }
    // A missing shape is passed on as a null QVariant.
    setSurface(s.fill, s.stateColor, look_.splashColor, look_.shape.isNull() ? QVariant() : toVariant(look_.shape));
    // A tile that handles no input shows the cursor of a disabled one.
    WidgetStates cursorStates = states;
    // Without an interaction, the cursor is resolved as if the tile were disabled.
    if (!interaction())
        cursorStates.set(WidgetState::Disabled);
    setCursorShape(look_.cursor.resolve(cursorStates, MouseCursor::Basic));
}

QSizeF ListTileItem::layoutTile(const BoxConstraints &constraints, bool place)
{
    // An absent slot gives an empty Measure, which layoutListTile reads as a part the tile does
    // not have.
    auto measure = [](ContentSlot *slot) -> ListTileParts::Measure {
        if (!slot)
            return {};
        return [slot](const BoxConstraints &c) { return slot->measure(c); };
    };
    ListTileParts parts;
    parts.leading = measure(leading_);
    parts.title = measure(title_);
    parts.subtitle = measure(subtitle_);
    parts.trailing = measure(trailing_);
    if (title_)
        parts.titleBaseline = [this](QSizeF size) {
            // A slot with no baseline uses its height, and any baseline is capped at the height; a
            // reported 30 for a 24-high title gives 24.
            return std::min(title_->baseline().value_or(size.height()), size.height());
        };
    if (subtitle_)
        parts.subtitleBaseline = [this](QSizeF size) {
            return std::min(subtitle_->baseline().value_or(size.height()), size.height());
        };
    const ListTilePlacement p = layoutListTile(look_, parts, constraints, isRtl());
    // With place false only the size is computed, so measuring passes leave the slots where they
    // are.
    if (place) {
        auto put = [](ContentSlot *slot, const QRectF &r) {
            if (!slot)
                return;
            slot->setPosition(r.topLeft());
            slot->setSize(r.size());
        };
        put(leading_, p.leading);
        put(title_, p.title);
        put(subtitle_, p.subtitle);
        put(trailing_, p.trailing);
    }
    return p.size;
}
