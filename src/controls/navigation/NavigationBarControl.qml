import Harbolt

// "NavigationBar": NavigationBarItem (navigation_bar_item.h) reads the destinations and lays the
// bar out; its iOS form with "adaptive" on an iOS or macOS page.
NavigationBarItem {
}
