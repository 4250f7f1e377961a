import QtQuick
import QtQuick.Shapes
import Harbolt

// "Placeholder": a box crossed from corner to corner in "color" (blue-grey) with "stroke_width";
// its content, when given, is drawn inside. Takes the space given, or the fallback size where
// the space is unbounded.
ContentBox {
    id: root

    property ControlWidget widget
    property Control content
    property color color_
    property real stroke_width: 2
    property real fallback_width: 400
    property real fallback_height: 400

    readonly property color __color: color_.valid ? color_ : "#455a64"

    fillWidth: true
    fillHeight: true
    fallbackWidth: fallback_width
    fallbackHeight: fallback_height
    child: contentWidget

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeColor: root.__color
            strokeWidth: root.stroke_width
            fillColor: "transparent"
            startX: 0
            startY: 0
            PathLine { x: root.width; y: root.height }
            PathMove { x: root.width; y: 0 }
            PathLine { x: 0; y: root.height }
        }
    }
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: root.stroke_width
        border.color: root.__color
    }

    ControlWidget {
        id: contentWidget

        control: root.content
    }
}
