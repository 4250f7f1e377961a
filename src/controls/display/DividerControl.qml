import QtQuick
import Harbolt

// "Divider": a horizontal line of "thickness" (divider theme, else 1) in the middle of a band of
// "height" (divider theme "space", else 16), indented at both ends; colored by KitStyles.dividerColor.
ContentBox {
    id: root

    property ControlWidget widget
    property real height_: -1
    property real thickness: -1
    property color color_
    property real leading_indent: -1
    property real trailing_indent: -1
    property var radius

    function themed(value, key, fallback) {
        if (value >= 0)
            return value;
        const v = widget ? KitStyles.component(widget, "divider_theme", key) : undefined;
        return v === undefined ? fallback : Number(v);
    }

    readonly property real __space: themed(height_, "space", 16)
    readonly property real __thickness: themed(thickness, "thickness", 1)

    fillWidth: true
    minHeight: __space

    Rectangle {
        x: root.themed(root.leading_indent, "leading_indent", 0)
        width: Math.max(0, root.width - x - root.themed(root.trailing_indent, "trailing_indent", 0))
        height: root.__thickness
        y: Math.round((root.height - height) / 2)
        radius: root.widget ? root.widget.cornerRadius(root.radius, 0) : 0
        color: root.color_.valid ? root.color_ : KitStyles.dividerColor(root.widget, root.widget ? root.widget.theme : null)
    }
}
