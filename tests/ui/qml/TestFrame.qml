import QtQuick
import Harbolt

// "Frame": shows its "content" control inside a 4-pixel gray border, through a ControlWidget
// declared in QML (the way single-child elements show their child).
Rectangle {
    id: root

    property ControlWidget widget
    property Control content

    color: "#808080"
    implicitWidth: child.implicitWidth + 8
    implicitHeight: child.implicitHeight + 8

    ControlWidget {
        id: child

        x: 4
        y: 4
        control: root.content
    }
}
