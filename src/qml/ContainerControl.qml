import QtQuick
import Harbolt

// "Container": the box (container_item.h) with its pointer handlers and the ink splash.
ContainerItem {
    id: root

    HoverHandler {
        enabled: root.interactive
        cursorShape: root.clickable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onHoveredChanged: if (root.hoverable) root.hover(hovered)
    }

    TapHandler {
        enabled: root.interactive
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onPressedChanged: {
            if (pressed) {
                root.tapDown(point.position, point.scenePosition);
                if (root.ink) {
                    splash.x = point.position.x - root.boxRect.x;
                    splash.y = point.position.y - root.boxRect.y;
                    splashAnimation.restart();
                }
            }
        }
        onTapped: root.tap()
        onLongPressed: root.longPress()
    }

    // The ink: a splash that grows from the press point, clipped to the box.
    Item {
        x: root.boxRect.x
        y: root.boxRect.y
        width: root.boxRect.width
        height: root.boxRect.height
        visible: root.ink && splashAnimation.running
        clip: true

        Rectangle {
            id: splash

            property real size: 0

            width: size
            height: size
            radius: size / 2
            transform: Translate {
                x: -splash.size / 2
                y: -splash.size / 2
            }
            color: root.inkColor
        }

        ParallelAnimation {
            id: splashAnimation

            NumberAnimation {
                target: splash
                property: "size"
                from: 0
                to: 2.5 * Math.max(root.boxRect.width, root.boxRect.height)
                duration: 350
                easing.type: Easing.OutCubic
            }
            NumberAnimation {
                target: splash
                property: "opacity"
                from: 1
                to: 0
                duration: 450
            }
        }
    }
}
