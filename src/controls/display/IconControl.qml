import QtQuick
import Harbolt

// "Icon": a glyph of the icon fonts by icon code, at "size" (icon theme, else 24) in "color"
// (icon theme, else on-surface). An unknown code draws an empty icon of the same size.
Item {
    id: root

    property ControlWidget widget
    property var icon
    property real size: 0
    property color color_
    property string semantics_label

    readonly property var __glyph: widget ? widget.icon(icon) : ({})
    readonly property real __size: size > 0 ? size : (widget ? Number(TextStyling.component(widget, "icon_theme", "size") || 24) : 24)

    implicitWidth: __size
    implicitHeight: __size
    opacity: widget && TextStyling.component(widget, "icon_theme", "opacity") !== undefined ? Number(TextStyling.component(widget, "icon_theme", "opacity")) : 1

    Accessible.role: Accessible.Graphic
    Accessible.name: semantics_label

    Text {
        anchors.fill: parent
        text: root.__glyph.text || ""
        font.family: root.__glyph.fontFamily || ""
        font.pixelSize: root.__size
        color: root.color_.valid ? root.color_ : (root.widget ? TextStyling.componentColor(root.widget, "icon_theme", "color", root.widget.theme.onSurface) : "black")
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
