import QtQuick
import Harbolt

// "CupertinoListTile": an iOS-style row (cupertino_list_tile_item.h). CupertinoListTileItem reads
// the control, keeps the parts as kit slots in the iOS label colors and handles taps; the surface
// draws the background (the activated one while pressed) and the keyboard's focus ring.
CupertinoListTileItem {
    id: root

    Surface {
        anchors.fill: parent
        theme: root.widget ? root.widget.theme : null
        color: root.fill
        focusVisible: root.focusVisible
    }

    Accessible.role: Accessible.ListItem
    Accessible.name: root.accessibleName
}
