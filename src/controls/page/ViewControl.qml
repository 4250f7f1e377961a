import QtQuick
import Harbolt

// "View": one screen of the page (view_element.h). The element lays out the app bar, body,
// bottom bar, floating button and drawers; this file paints the background and the scrim
// behind an open drawer, and slides the drawers.
ViewElement {
    id: root

    property ControlWidget widget
    property color bgcolor

    host: widget
    drawerProgress: drawerOpen || endDrawerOpen ? 1 : 0

    Behavior on drawerProgress {
        NumberAnimation {
            duration: 250
            easing.type: Easing.OutCubic
        }
    }

    Rectangle {
        anchors.fill: parent
        z: -1
        color: root.bgcolor.valid ? root.bgcolor : root.scaffoldBackground(root.widget ? root.widget.theme : null)
    }

    Rectangle {
        anchors.fill: parent
        z: 10
        color: root.widget ? root.widget.theme.scrim : "black"
        opacity: KitTokens.scrimOpacity * root.drawerProgress
        visible: opacity > 0

        MouseArea {
            anchors.fill: parent
            enabled: root.drawerOpen || root.endDrawerOpen
            onClicked: root.closeDrawers()
        }
    }
}
