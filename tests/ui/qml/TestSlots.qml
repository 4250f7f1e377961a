import QtQuick
import Harbolt

// "TestSlots": a test-only element with the kit's parts in a column: an icon slot ("icon": an
// icon code or a control, in "icon_color"), a text slot ("text": a text or a control, in the
// type-scale "role" with "text_style" over it) and a label ("label" in "role" with "text_style",
// tinted "tint").
Column {
    id: root

    property ControlWidget widget
    property var icon
    property var text
    property string label
    property string role: "bodyMedium"
    property var text_style
    property color icon_color
    property color tint

    IconSlot {
        objectName: "icon"
        widget: root.widget
        value: root.icon
        iconColor: root.icon_color
    }
    TextSlot {
        objectName: "text"
        widget: root.widget
        value: root.text
        role: root.role
        textStyle: root.text_style
    }
    KitLabel {
        objectName: "label"
        widget: root.widget
        text: root.label
        role: root.role
        textStyle: root.text_style
        tint: root.tint
    }
}
