import Harbolt

// "AppBar": AppBarItem (app_bar_item.h) reads the bar and lays out its parts.
AppBarItem {
}
