import Harbolt

// "CupertinoNavigationBar": the iOS tab bar form of NavigationBarItem (navigation_bar_item.h).
NavigationBarItem {
    cupertino: true
}
