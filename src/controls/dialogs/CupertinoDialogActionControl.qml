import QtQuick
import Harbolt

// "CupertinoDialogAction" (cupertino_action_item.h).
CupertinoActionItem {
    Accessible.role: Accessible.Button
    Accessible.focusable: true
}
