import QtQuick
import Harbolt

// "Probe": reads its control through the ControlWidget's functions, as elements written in QML
// do: a typed getter for its size, the theme, the page's platform and an icon.
Rectangle {
    property ControlWidget widget
    readonly property string platform: widget ? widget.page.platform : ""
    readonly property var glyph: widget ? widget.icon(widget.get("icon")) : ({})

    color: widget ? widget.theme.primary : "black"
    implicitWidth: widget ? widget.getDouble("side", 10) : 0
    implicitHeight: implicitWidth
}
