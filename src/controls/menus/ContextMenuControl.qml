import Harbolt

// "ContextMenu": context_menu_item.h.
ContextMenuItem {
}
