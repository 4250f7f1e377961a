import QtQuick
import Harbolt

// "CupertinoActivityIndicator": eight rounded ticks around a circle of "radius" (10). Turning,
// the brightest tick steps round; with "progress" only that share of the ticks shows, still.
ContentBox {
    id: root

    property ControlWidget widget
    property real radius: 10
    property color color_
    property var progress
    property bool animating: true

    readonly property bool __static: typeof progress === "number"
    readonly property color __color: color_.valid ? color_ : (widget && widget.theme.dark ? "#ebebf5" : "#999999")
    property int __step: 0

    minWidth: 2 * radius
    minHeight: 2 * radius

    Repeater {
        model: 8

        Rectangle {
            id: tick

            required property int index
            readonly property real angle: index * 45
            visible: !root.__static || index < Math.round(Math.max(0, Math.min(1, root.progress)) * 8)
            width: root.radius / 5
            height: root.radius / 2
            radius: width / 2
            color: root.__color
            opacity: root.__static ? 1 : 0.35 + 0.65 * ((index - root.__step + 8) % 8 === 0 ? 1 : Math.max(0, 1 - ((root.__step - index + 8) % 8) / 4))
            x: root.width / 2 - width / 2
            y: root.height / 2 - root.radius
            transform: Rotation {
                origin.x: root.radius / 10
                origin.y: root.radius
                angle: tick.angle
            }
        }
    }

    Timer {
        interval: 125
        repeat: true
        running: !root.__static && root.animating && root.visible
        onTriggered: root.__step = (root.__step + 1) % 8
    }
}
