import QtQuick
import Harbolt

// The badge of a control (the common "badge" property): a small dot without a label, a pill with
// its label otherwise, attached at the badge's alignment point of the control's box.
Item {
    id: root

    // label, labelControl, labelVisible, bgcolor, textColor, fontSize, smallSize, largeSize,
    // padding [l, t, r, b], alignX, alignY, offsetX, offsetY
    property var settings: ({})
    readonly property bool small: root.settings.labelVisible === false
                                  || ((root.settings.label || "") === "" && !root.settings.labelControl)

    anchors.fill: parent

    Rectangle {
        id: pill

        readonly property var pad: root.settings.padding || [4, 0, 4, 0]

        color: root.settings.bgcolor || "#b3261e"
        height: root.small ? (root.settings.smallSize || 6) : (root.settings.largeSize || 16)
        width: root.small ? height
                          : Math.max(height, (root.settings.labelControl ? labelWidget.width : label.implicitWidth)
                                             + pad[0] + pad[2])
        radius: height / 2
        x: (1 + (root.settings.alignX === undefined ? 1 : root.settings.alignX)) * root.width / 2
           + (root.settings.offsetX === undefined ? -4 : root.settings.offsetX)
        y: (1 + (root.settings.alignY === undefined ? -1 : root.settings.alignY)) * root.height / 2
           + (root.settings.offsetY === undefined ? -4 : root.settings.offsetY)

        Text {
            id: label

            anchors.centerIn: parent
            visible: !root.small && !root.settings.labelControl
            text: root.settings.label || ""
            color: root.settings.textColor || "white"
            font.pixelSize: root.settings.fontSize || 11
        }

        ControlWidget {
            id: labelWidget

            anchors.centerIn: parent
            visible: !root.small && !!root.settings.labelControl
            control: root.settings.labelControl || null
        }
    }
}
