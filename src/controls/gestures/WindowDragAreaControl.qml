import Harbolt

// "WindowDragArea" (window_drag_area_item.h).
WindowDragAreaItem {
}
