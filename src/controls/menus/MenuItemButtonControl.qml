import QtQuick
import Harbolt

// "MenuItemButton": menu_button_item.h.
MenuButtonItem {
    Accessible.role: Accessible.MenuItem
    Accessible.name: accessibleName
}
