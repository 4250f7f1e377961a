import Harbolt

// "Draggable" (draggable_item.h).
DraggableItem {
}
