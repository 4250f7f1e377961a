/*
 * Turns the PopupMenuItem children of a control's list into popup entries, and raises "click" on
 * the item of a chosen entry, carrying the new checked state when the item is checkable.
 */
#include "controls/menus/popup_entries.h"

#include "models/control.h"
#include "utils/state_values.h"

namespace menus {

std::vector<PopupEntry> buildPopupEntries(const Control &owner, std::string_view listName, const ColorScheme *scheme)
{
    std::vector<PopupEntry> entries;
    for (Control *item : childControls(owner, listName)) {
        if (item->type() != "PopupMenuItem")
            continue;
        PopupEntry e;
        e.item = item;
        e.value = QString::number(item->id());
        e.content = textOrControl(*item, "content");
        e.icon = iconOrControl(*item, "icon");
        // An item with neither content nor an icon becomes a divider.
        e.divider = e.content.kind == ContentChoice::Kind::None && e.icon.kind == ContentChoice::Kind::None;
        e.checked = getBool(*item, "checked");
        e.enabled = !isDisabled(*item);
        // A divider is always 16 px high; any other entry takes its own height, or 48 when unset.
        e.height = e.divider ? 16 : getDouble(*item, "height", 48);
        e.padding = parsePadding(item->value("padding"));
        e.labelStyle = parseWidgetStateTextStyle(item->value("label_text_style"), scheme);
        if (e.content.kind == ContentChoice::Kind::Text)
            e.text = e.content.text;
        entries.push_back(std::move(e));
    }
    return entries;
}

void raiseEntryClick(const PopupEntry &entry)
{
    if (entry.divider || !entry.item)
        return;
    // A checkable item sends the negation of its stored state: true sends false.
    if (entry.checked)
        triggerEvent(*entry.item, QStringLiteral("click"), Value(!*entry.checked));
    else
        triggerEvent(*entry.item, QStringLiteral("click"));
}

} // namespace menus
