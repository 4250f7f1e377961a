import Harbolt

// "Tab": TabItem (tab_item.h): an icon over a label, in the look its tab bar gives.
TabItem {
}
