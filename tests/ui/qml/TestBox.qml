import QtQuick
import Harbolt

// A box for tests: its own size and color from the control, a counter as element state, a tap
// that sends "click".
Rectangle {
    id: root

    property ControlWidget widget
    property color bgcolor: "#0000ff"
    property real box_width: 40
    property real box_height: 20
    property int __taps: 0

    color: bgcolor
    implicitWidth: box_width
    implicitHeight: box_height

    TapHandler {
        onTapped: {
            root.__taps += 1;
            root.widget.triggerEvent("click");
        }
    }
}
