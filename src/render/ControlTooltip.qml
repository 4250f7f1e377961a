import QtQuick
import QtQuick.Templates as T

// The tooltip of a control (the common "tooltip" property): shown while the pointer rests on the
// control, after the wait time, below (or above) its centre.
Item {
    id: root

    // message, waitMs, showMs, bgcolor, textColor, fontSize, padding [l, t, r, b],
    // verticalOffset, preferBelow
    property var settings: ({})

    anchors.fill: parent

    HoverHandler {
        id: hover
    }

    T.ToolTip {
        id: tip

        parent: root
        visible: hover.hovered && (root.settings.message || "") !== ""
        delay: root.settings.waitMs || 0
        timeout: -1
        text: root.settings.message || ""
        x: (root.width - width) / 2
        y: (root.settings.preferBelow === false)
           ? root.height / 2 - (root.settings.verticalOffset || 24) - height
           : root.height / 2 + (root.settings.verticalOffset || 24)
        leftPadding: root.settings.padding ? root.settings.padding[0] : 8
        topPadding: root.settings.padding ? root.settings.padding[1] : 4
        rightPadding: root.settings.padding ? root.settings.padding[2] : 8
        bottomPadding: root.settings.padding ? root.settings.padding[3] : 4
        implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
        implicitHeight: Math.max(24, contentItem.implicitHeight + topPadding + bottomPadding)

        contentItem: Text {
            text: tip.text
            color: root.settings.textColor || "white"
            font.pixelSize: root.settings.fontSize || 12
            verticalAlignment: Text.AlignVCenter
        }

        background: Rectangle {
            color: root.settings.bgcolor || "#313033"
            radius: 4
        }
    }
}
