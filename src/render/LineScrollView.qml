import QtQuick
import QtQuick.Templates as T
import Harbolt

// The viewport of a line that scrolls (scroll_wrapper.h): a Flickable whose content item holds
// the line's children, and a scrollbar on the side the control names. The wrapper sets every
// property; the thumb follows the theme.
Item {
    id: root

    property ControlWidget widget
    property bool vertical: true
    property bool thumbAlways: false
    property bool trackVisible: false
    property real thickness: 8
    property real barRadius: 4 // the top-left corner's; `barCorners` has all four
    property var barCorners: ({"top_left": 4, "top_right": 4, "bottom_left": 4, "bottom_right": 4})
    property bool barInteractive: true
    property bool barAtStart: false
    readonly property alias flickable: flick
    readonly property alias content: content

    Flickable {
        id: flick

        anchors.fill: parent
        clip: true
        // The content stops at the ends; the overshoot of drags and flicks beyond them is
        // measured only, and reported as "overscroll" (scroll_wrapper.h).
        boundsBehavior: Flickable.DragAndOvershootBounds
        boundsMovement: Flickable.StopAtBounds
        flickableDirection: root.vertical ? Flickable.VerticalFlick : Flickable.HorizontalFlick
        pixelAligned: true

        T.ScrollBar.vertical: root.vertical ? bar : null
        T.ScrollBar.horizontal: root.vertical ? null : bar

        ScrollContent {
            id: content
        }
    }

    T.ScrollBar {
        id: bar

        readonly property color ink: root.widget ? root.widget.theme.onSurface : "black"

        parent: root
        visible: root.thickness > 0 && size < 1
        orientation: root.vertical ? Qt.Vertical : Qt.Horizontal
        interactive: root.barInteractive
        policy: root.thumbAlways ? T.ScrollBar.AlwaysOn : T.ScrollBar.AsNeeded
        x: root.vertical ? (root.barAtStart ? 0 : root.width - width) : 0
        y: root.vertical ? 0 : (root.barAtStart ? 0 : root.height - height)
        width: root.vertical ? root.thickness : root.width
        height: root.vertical ? root.height : root.thickness
        padding: 0
        minimumSize: 0.05

        contentItem: Surface {
            shape: ({"_type": "roundedRectangle", "radius": root.barCorners})
            color: bar.ink
            opacity: bar.policy === T.ScrollBar.AlwaysOn || bar.active ? (bar.pressed ? 0.6 : bar.hovered ? 0.5 : 0.4) : 0

            Behavior on opacity {
                NumberAnimation {
                    duration: 200
                }
            }
        }

        background: Rectangle {
            visible: root.trackVisible
            color: KitTokens.withOpacity(bar.ink, KitTokens.hoverOpacity)
        }
    }
}
