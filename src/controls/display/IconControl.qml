import QtQuick
import Harbolt

// "Icon": a glyph of the icon fonts by icon code, at "size" in "color". Without them, the icon
// takes the default look where it is (KitStyles.iconStyle): the icon color and size of an
// enclosing slot (a list tile's leading icon), else the theme's icon theme, else on-surface at 24.
// An unknown code draws an empty icon of the same size.
Item {
    id: root

    property ControlWidget widget
    property var icon
    property real size: 0
    property color color_
    property string semantics_label

    readonly property var __glyph: widget ? widget.icon(icon) : ({})
    readonly property var __default: KitStyles.iconStyle(widget, widget ? widget.theme : null)
    readonly property real __size: size > 0 ? size : __default.size

    implicitWidth: __size
    implicitHeight: __size
    opacity: __default.opacity

    Accessible.role: Accessible.Graphic
    Accessible.name: semantics_label

    Text {
        anchors.fill: parent
        text: root.__glyph.text || ""
        font.family: root.__glyph.fontFamily || ""
        font.pixelSize: root.__size
        color: root.color_.valid ? root.color_ : root.__default.color
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
