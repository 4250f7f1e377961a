import QtQuick
import Harbolt

// The icon buttons ("IconButton", "FilledIconButton", "FilledTonalIconButton",
// "OutlinedIconButton"): IconButtonItem (icon_button_item.h) reads the control and makes the
// surface, the interaction and the icon itself.
IconButtonItem {
    Accessible.role: checkable ? Accessible.CheckBox : Accessible.Button
    Accessible.name: accessibleName
    Accessible.checkable: checkable
    Accessible.checked: selected
    Accessible.focusable: true
}
