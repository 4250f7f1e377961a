import QtQuick
import Harbolt

// "CircleAvatar": a circle of "radius" (20) in "bgcolor" (primary-container) with its content (a
// text in title-medium on-primary-container, or a control) in the middle; a background image
// (file or URL) fills the circle. A failed image sends "image_error".
ContentBox {
    id: root

    property ControlWidget widget
    property var content
    property color bgcolor
    property color color_
    property real radius: -1
    property real min_radius: -1
    property real max_radius: -1
    property string background_image_src
    property string foreground_image_src

    readonly property real __radius: radius >= 0 ? radius : (min_radius >= 0 ? Math.max(min_radius, 20) : max_radius >= 0 ? Math.min(max_radius, 20) : 20)

    minWidth: 2 * __radius
    minHeight: 2 * __radius

    function source(src) {
        if (src === "")
            return "";
        if (src.indexOf("://") > 0)
            return src;
        return src.startsWith("/") ? "file://" + src : src;
    }

    Rectangle {
        id: circle

        width: 2 * root.__radius
        height: width
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        radius: width / 2
        color: root.bgcolor.valid ? root.bgcolor : (root.widget ? root.widget.theme.primaryContainer : "#eaddff")
    }
    CircleImage {
        anchors.fill: circle
        source: root.source(root.background_image_src)
        onFailed: if (root.widget) root.widget.triggerEvent("image_error", "background")
    }
    CircleImage {
        anchors.fill: circle
        source: root.source(root.foreground_image_src)
        onFailed: if (root.widget) root.widget.triggerEvent("image_error", "foreground")
    }
    // The content, a text or any control, at its natural size in the middle of the circle; a Text
    // or Icon control there takes the avatar's text style and color as its defaults.
    TextSlot {
        anchors.centerIn: circle
        widget: root.widget
        value: root.content === undefined ? null : root.content
        role: "titleMedium"
        textStyle: ({"color": root.color_.valid ? root.color_.toString() : "onPrimaryContainer"})
        iconColor: root.color_.valid ? root.color_ : (root.widget ? root.widget.theme.onPrimaryContainer : "#21005d")
    }
}
