import QtQuick
import Harbolt

// "SubmenuButton": menu_button_item.h, opening its "controls" in a menu.
MenuButtonItem {
    submenu: true
    Accessible.role: Accessible.MenuItem
    Accessible.name: accessibleName
}
