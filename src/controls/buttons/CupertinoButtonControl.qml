import QtQuick
import Harbolt

// The Cupertino buttons ("CupertinoButton", "CupertinoFilledButton", "CupertinoTintedButton"):
// CupertinoButtonItem (cupertino_button_item.h) reads the control and makes the surface, the
// press fade, the interaction and the parts itself.
CupertinoButtonItem {
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.focusable: true
}
