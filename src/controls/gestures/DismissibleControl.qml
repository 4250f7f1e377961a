import Harbolt

// "Dismissible" (dismissible_item.h).
DismissibleItem {
}
