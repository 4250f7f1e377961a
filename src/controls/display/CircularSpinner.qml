import QtQuick
import QtQuick.Shapes

// An indeterminate circular progress indicator: an arc that grows, shrinks and turns.
Item {
    id: spinner

    property color color: "#6750a4"
    property real strokeWidth: 4
    // The radii of the stroke's centre line (by default the stroke lies inside the item).
    property real radiusX: (width - strokeWidth) / 2
    property real radiusY: (height - strokeWidth) / 2
    property real sweep: 30

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        rotation: turn.angle

        ShapePath {
            strokeColor: spinner.color
            strokeWidth: spinner.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: spinner.width / 2
                centerY: spinner.height / 2
                radiusX: spinner.radiusX
                radiusY: spinner.radiusY
                startAngle: -90
                sweepAngle: spinner.sweep
            }
        }
    }

    QtObject {
        id: turn
        property real angle: 0
    }

    NumberAnimation {
        target: turn
        property: "angle"
        from: 0
        to: 360
        duration: 1568
        loops: Animation.Infinite
        running: spinner.visible
    }

    SequentialAnimation {
        loops: Animation.Infinite
        running: spinner.visible
        NumberAnimation { target: spinner; property: "sweep"; from: 30; to: 270; duration: 666; easing.type: Easing.InOutCubic }
        NumberAnimation { target: spinner; property: "sweep"; from: 270; to: 30; duration: 666; easing.type: Easing.InOutCubic }
    }
}
