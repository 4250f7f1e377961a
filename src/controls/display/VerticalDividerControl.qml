import QtQuick
import Harbolt

// "VerticalDivider": a vertical line of "thickness" in the middle of a band of "width", indented
// at both ends; colored by KitStyles.dividerColor.
ContentBox {
    id: root

    property ControlWidget widget
    property real width_: -1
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

    fillHeight: true
    minWidth: themed(width_, "space", 16)

    Rectangle {
        y: root.themed(root.leading_indent, "leading_indent", 0)
        height: Math.max(0, root.height - y - root.themed(root.trailing_indent, "trailing_indent", 0))
        width: root.themed(root.thickness, "thickness", 1)
        x: Math.round((root.width - width) / 2)
        radius: root.widget ? root.widget.cornerRadius(root.radius, 0) : 0
        color: root.color_.valid ? root.color_ : KitStyles.dividerColor(root.widget, root.widget ? root.widget.theme : null)
    }
}
