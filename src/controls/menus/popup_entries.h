#pragma once

// Popup entries: the one routine that turns a list of "PopupMenuItem" controls into the entries
// of a popup menu, for the popup menu button and the context menu alike. Only items of that type
// are kept, in order; each entry's value is its item's id in decimal text. An item with an icon
// and content shows both (an 8 px gap between), one of them shows that one, neither makes the
// entry a 16 px divider. An item with "checked" set is checkable and shows a check mark while
// it is true. Choosing an entry raises "click" on its item: no data for a plain item, the
// negated "checked" (the new state) for a checkable one.

#include "render/control_access.h"
#include "utils/geometry.h"
#include "utils/text_style.h"
#include "utils/widget_state.h"

#include <QPointer>

#include <optional>
#include <string_view>
#include <vector>

class Control;
struct ColorScheme;

namespace menus {

struct PopupEntry {
    QPointer<Control> item;
    QString value; // the item's id as text
    bool divider = false;
    std::optional<bool> checked; // set: a checkable item
    bool enabled = true;
    double height = 48;
    std::optional<EdgeInsets> padding;
    ContentChoice content, icon;
    std::optional<StateMap<TextStyle>> labelStyle; // "label_text_style"
    QString text;                                  // the content's text, for type-ahead (empty for a control)
};

// The entries of the controls at `listName` of `owner`. Throws DecodeError for an item property
// of the wrong kind.
std::vector<PopupEntry> buildPopupEntries(const Control &owner, std::string_view listName, const ColorScheme *scheme);

// The item's own "click" for a chosen entry (nothing for a divider or an item that is gone).
void raiseEntryClick(const PopupEntry &entry);

} // namespace menus
