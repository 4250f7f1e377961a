import QtQuick
import Harbolt

// "ReorderableListView": a list whose rows the user drags into another order
// (reorderable_list_layout.h).
ReorderableListLayout {
    // Makes the list an item of Qt Quick's accessible tree, like the list view's.
    Accessible.role: Accessible.List
}
