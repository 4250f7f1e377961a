import Harbolt

// "MenuBar": menu_bar_item.h.
MenuBarItem {
}
