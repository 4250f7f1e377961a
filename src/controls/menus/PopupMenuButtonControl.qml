import QtQuick
import Harbolt

// "PopupMenuButton": popup_menu_button_item.h.
PopupMenuButtonItem {
    Accessible.role: Accessible.ButtonMenu
    Accessible.focusable: true
}
