import Harbolt

// "CupertinoContextMenu": cupertino_context_menu_item.h.
CupertinoContextMenuItem {
}
