import QtQuick
import Harbolt

// "Chip": ChipItem (chip_item.h) reads the control and makes the surface, the interactions and
// the parts itself.
ChipItem {
    Accessible.role: checkable ? Accessible.CheckBox : Accessible.Button
    Accessible.name: accessibleName
    Accessible.checkable: checkable
    Accessible.checked: selected
    Accessible.focusable: true
}
