import QtQuick
import Harbolt

// "CupertinoContextMenuAction": cupertino_menu_action_item.h.
CupertinoMenuActionItem {
    Accessible.role: Accessible.MenuItem
    Accessible.focusable: true
}
