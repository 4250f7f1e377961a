import Harbolt

// "DragTarget" (drag_target_item.h).
DragTargetItem {
}
