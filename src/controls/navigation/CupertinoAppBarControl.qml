import Harbolt

// "CupertinoAppBar": the iOS form of AppBarItem (app_bar_item.h).
AppBarItem {
    cupertino: true
}
