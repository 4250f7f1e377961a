import QtQuick
import Harbolt

// KitCheckbox: the box of a checkbox with its check (or the dash of a mixed box), drawn from
// resolved values: `fill` while on, `borderColor` and `borderWidth` around it, the check in
// `checkColor`. Switching `on` fades the fill and draws the check along its path. The Material
// box is 18 px with radius 2; the iOS one 14 px with radius 4 and a thinner check. The element
// around it supplies the colors for its states and the state layer, if any.
Surface {
    id: box

    property bool on: false
    property bool mixed: false
    property color fill: "transparent"
    property color checkColor: "white"
    property real checkWidth: 2

    width: 18
    height: 18
    radius: 2
    color: fill

    Behavior on color { ColorAnimation { duration: KitTokens.shortDuration } }

    KitCheckMark {
        anchors.fill: parent
        color: box.checkColor
        mixed: box.mixed
        lineWidth: box.checkWidth
        progress: box.on ? 1 : 0

        Behavior on progress { NumberAnimation { duration: KitTokens.shortDuration } }
    }
}
