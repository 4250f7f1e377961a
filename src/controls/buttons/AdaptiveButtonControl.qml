import QtQuick
import Harbolt

// The Material buttons ("Button", "FilledButton", "FilledTonalButton", "OutlinedButton",
// "TextButton", "AdaptiveButton"): AdaptiveButtonItem (adaptive_button_item.h) reads the control
// and makes the surface, the interaction and the parts itself.
AdaptiveButtonItem {
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.focusable: true
}
