import QtQuick
import Harbolt

// KitLabel: a text in a role of the theme's type scale with an optional style over it
// (kit_label.h). One binding styles it whenever the role, the style, the tint, the line limit or
// the theme change.
Text {
    id: label

    property ControlWidget widget
    property string role: "bodyMedium"
    property var textStyle
    property color tint
    property int lineLimit: 0

    readonly property bool __styled: {
        role; textStyle; tint; lineLimit;
        KitStyles.styleLabel(label, widget ? widget.theme : null);
        return true;
    }

    wrapMode: Text.Wrap
}
