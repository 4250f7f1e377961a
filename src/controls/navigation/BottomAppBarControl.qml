import Harbolt

// "BottomAppBar": BottomAppBarItem (bottom_app_bar_item.h): the bar, its notch and its content.
BottomAppBarItem {
}
