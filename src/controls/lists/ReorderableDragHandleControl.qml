import Harbolt

// "ReorderableDragHandle": its content starts dragging the row it stands in
// (reorderable_drag_handle.h).
ReorderableDragHandleItem {
}
