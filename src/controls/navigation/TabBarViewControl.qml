import Harbolt

// "TabBarView": TabBarViewItem (tab_bar_view_item.h) shows the page of the enclosing Tabs
// control's tab and follows swipes.
TabBarViewItem {
}
