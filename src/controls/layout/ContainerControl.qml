import QtQuick
import Harbolt

// "Container": the box (container_item.h) with its pointer handlers; a press starts the ink
// splash (ink_splash.h) when the container has one.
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
                if (root.ink && root.splash)
                    root.splash.start(Qt.point(point.position.x - root.boxRect.x, point.position.y - root.boxRect.y));
            }
        }
        onTapped: root.tap()
        onLongPressed: root.longPress()
    }
}
