import QtQuick
import Harbolt

// A plain text element: "value" in "color" at "size". The text controls replace it with the
// full element (spans, styles, selection, overflow).
Text {
    id: root

    property ControlWidget widget
    property string value
    property color color_
    property real size: 0
    property bool italic: false

    text: value
    color: color_.valid ? color_ : (widget ? widget.theme.onSurface : "black")
    font.pixelSize: size > 0 ? size : 14
    font.italic: italic
    wrapMode: Text.Wrap
}
