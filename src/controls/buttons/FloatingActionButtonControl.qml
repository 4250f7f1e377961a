import QtQuick
import Harbolt

// "FloatingActionButton": FabItem (fab_item.h) reads the control and makes the surface, the
// interaction and the parts itself.
FabItem {
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.focusable: true
}
