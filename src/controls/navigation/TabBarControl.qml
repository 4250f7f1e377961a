import Harbolt

// "TabBar": TabBarItem (tab_bar_item.h) shows the tabs of the enclosing Tabs control.
TabBarItem {
}
