import QtQuick
import Harbolt

// "CupertinoActionSheetAction" (cupertino_action_item.h).
CupertinoActionItem {
    Accessible.role: Accessible.Button
    Accessible.focusable: true
}
