import QtQuick
import Harbolt

// "ListTile": a Material 3 list item. ListTileItem (list_tile_item.h) reads the control, keeps
// leading, title, subtitle and trailing as kit slots above the surface and handles input; the
// surface draws the tile color, the state layer for hover, focus and press, the ripple and the
// focus ring, all cut to the tile's shape.
ListTileItem {
    id: root

    Surface {
        anchors.fill: parent
        theme: root.widget ? root.widget.theme : null
        color: root.fill
        shape: root.shape
        stateColor: root.stateColor
        rippleColor: root.rippleColor
        hovered: root.hovered
        pressed: root.pressed
        pressPosition: root.pressPosition
        focusVisible: root.focusVisible
    }

    Accessible.role: Accessible.ListItem
    Accessible.name: root.accessibleName
    Accessible.selected: root.selected
}
